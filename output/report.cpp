/*
 * Builds the takeoff, landing and weight-and-balance reports as plain text from the performance
 * state and a snapshot of what the window shows. The first two join fixed captions with values and
 * share their input, option and runway lines. The third sets its tables with PrintZoneLine, which
 * pads each item to a column. Numbers from the state go through ReportNumber, while station, fuel
 * and trim entries are copied as typed.
 */
#include "output/report.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/run_codes.h"

namespace zarn {

namespace {

constexpr const char *kCrLf = "\r\n";
// Zones start at columns 1, 15, 29, 43 and so on.
constexpr int kZoneWidth = 14;

/// Characters, not UTF-8 bytes.
int Chars(std::string_view s) {
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "º" counts once and
  // padding stays aligned.
  int n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++n;
  return n;
}

/// The column (from 1) where the next character of the last line goes.
int Column(std::string_view s) {
  // Without a line break the whole text is the last line; an empty text gives column 1.
  size_t start = s.rfind('\n');
  return Chars(s.substr(start == std::string_view::npos ? 0 : start + 1)) + 1;
}

std::string InputLines(const PerformanceState &s) {
  std::string r;
  r += "Field Elevation...... " + ReportNumber(s.FieldElevationFt) + " ft" + kCrLf;
  r += "Runway Heading.......  " + ReportNumber(s.RunwayHeading[1]) + " Deg" + kCrLf;
  r += "Runway Length........ " + ReportNumber(s.RunwayLength[1]) + " ft" + kCrLf;
  r += "Runway Slope......... " + ReportNumber(s.RunwaySlope[1]) + " %" + kCrLf;
  r += "Altimeter Setting.... " + ReportNumber(s.AltimeterSetting) + kCrLf;
  r += "Temperature..........  " + ReportNumber(s.Temperature[1]) + " \u00baC" + kCrLf;
  r += "Wind Direction.......  " + ReportNumber(s.WindDirection[1]) + " Deg" + kCrLf;
  r += "Wind Speed...........  " + ReportNumber(s.WindSpeed[1]) + " Kts" + kCrLf;
  return r;
}

/// The line of each selected option, in the order the groups are listed.
std::string ConfigurationLines(const std::vector<std::pair<bool, const char *>> &options) {
  std::string r;
  for (const auto &[selected, line] : options)
    if (selected)
      r += std::string(line) + kCrLf;
  return r;
}

// The code itself indexes the table, so the order of the lines must follow the run codes. A code
// outside the range adds no line at all.
std::string RunwayConditionLine(int condition) {
  static const char *const kLines[] = {
      "Runway Condition: Dry", "Runway Condition: Wet",
      "Runway Condition: Slush,Standing Water,Loose Snow", "Runway Condition: Compacted Snow",
      "Runway Condition: Wet Ice"};
  if (condition < kRunwayDry || condition > kRunwayWetIce)
    return "";
  return std::string(kLines[condition]) + kCrLf;
}

std::string WarningLine(const std::string &caption) { return "--- " + caption + " ----" + kCrLf; }

} // namespace

std::string ReportNumber(double x) {
  // Negative zero also equals 0 and takes this way.
  if (x == 0 || !std::isfinite(x))
    return NumberText(x);
  char buf[64];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3", not "0.30000000000000004". General
  // form turns to an exponent from 1e15 upwards and below 0.0001, which the check for 'e' catches.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  std::string s(buf, end);
  if (ec != std::errc() || s.find('e') != std::string::npos)
    return NumberText(x); // far outside anything a window stores: plain digits
  return s;
}

std::string TakeoffReport(const PerformanceState &s, const TakeoffWindowReport &w) {
  std::string r = "TAKEOFF, For  " + s.TailNumber + "   " + s.AircraftModel + kCrLf;
  r += s.OwnerNotice + kCrLf + kCrLf;
  r += InputLines(s);
  // Mode 1 lists the SID values and mode 2 the obstacle values; with any other mode neither pair
  // appears.
  if (s.ObsSIDMode == 1) {
    r += "Required SID Grd..... " + ReportNumber(s.SIDGradientFtPerNm) + " ft/Nm" + kCrLf;
    r += "SID Altitude......... " + ReportNumber(s.SIDAltitudeFt) + " ft" + kCrLf;
  } else if (s.ObsSIDMode == 2) {
    r += "Obstacle True Height. " + ReportNumber(s.ObstacleHeightFt) + " ft" + kCrLf;
    r += "Obstacle Distance.... " + ReportNumber(s.ObstacleDistanceFt) + " ft" + kCrLf;
  }
  r += ConfigurationLines({{w.flaps0, "Flaps 0 Deg."},
                           {w.flaps12, "Flaps 12 Deg."},
                           {w.flaps20, "Flaps 20 Deg."},
                           {w.anti_ice_off, "Anti-Ice Off"},
                           {w.anti_ice_on, "Anti-Ice On"},
                           {w.surface_deice_off, "Surface De-Ice Off"},
                           {w.surface_deice_on, "Surface De-Ice On"},
                           {w.reversers_inoperative, "Thrust Reversers Inoperative"},
                           {w.reversers_operative, "Thrust Reversers Operative"},
                           {w.anti_skid_inoperative, "Anti-Skid Inoperative"},
                           {w.anti_skid_operative, "Anti-Skid Operative"},
                           {w.ab_inoperative, "A/B Inoperative"},
                           {w.ab_operative, "A/B Operative"}});
  r += RunwayConditionLine(s.TakeoffRunwayCondition);
  // An empty line stands on both sides of the warning here; the landing report has only the one
  // before it.
  r += kCrLf + WarningLine(w.warning) + kCrLf;
  r += "Output:" + std::string(kCrLf);
  // The second output text ends the report, with no line break added.
  r += s.TakeoffOutputA + kCrLf + s.TakeoffOutputB;
  return r;
}

std::string LandingReport(const PerformanceState &s, const LandingWindowReport &w) {
  std::string r = "Landing - 1, For  " + s.TailNumber + "   " + s.AircraftModel + kCrLf;
  r += s.OwnerNotice + kCrLf + kCrLf;
  r += InputLines(s);
  r += ConfigurationLines({{w.anti_ice_off, "Anti-Ice Off"},
                           {w.anti_ice_on, "Anti-Ice On"},
                           {w.surface_deice_off, "Surface De-Ice Off"},
                           {w.surface_deice_on, "Surface De-Ice On"},
                           {w.anti_skid_inoperative, "Anti-Skid Inoperative"},
                           {w.anti_skid_operative, "Anti-Skid Operative"}});
  // Landing reads its own runway condition field, not the one the takeoff report uses.
  r += RunwayConditionLine(s.RunwayCondition);
  r += kCrLf + WarningLine(w.warning);
  r += "Output:" + std::string(kCrLf);
  r += s.LandingOutputA + kCrLf + s.LandingOutputB;
  return r;
}

// --- weight and balance ------------------------------------------------------------

void PrintZoneLine::NextZone() {
  // From column 5 the next zone is (4 / 14 + 1) * 14 + 1 = 15, so 10 blanks are added. From column
  // 15, already a zone start, it is 29: a full 14 blanks. That is how an empty item leaves a zone
  // blank.
  const int col = Column(line_);
  const int next = ((col - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  line_.append(static_cast<size_t>(next - col), ' ');
}

PrintZoneLine &PrintZoneLine::Text(const std::string &s) {
  // A flag is used instead of testing for an empty line, because an empty first item also takes up
  // the first zone.
  if (!first_)
    NextZone();
  first_ = false;
  line_ += s;
  return *this;
}

// 1250 becomes " 1250 " and -3.5 becomes "-3.5 ", so digits line up whatever the sign.
PrintZoneLine &PrintZoneLine::Number(double x) {
  const std::string n = ReportNumber(x);
  return Text((n[0] == '-' ? "" : " ") + n + " ");
}

// WBReport takes the state as const and prints the weights as they stand, so this has to run
// before it.
void RoundWBWeights(PerformanceState &s) {
  s.RampWeightLb = R0(s.RampWeightLb);
  s.ZFWLb = R0(s.ZFWLb);
  s.TOWLb = R0(s.TOWLb);
  s.LDWLb = R0(s.LDWLb);
}

namespace {

std::string Line(const std::string &text) { return text + kCrLf; }

// Name, weight, C.G. and forward limit start at columns 1, 15, 29 and 43. The empty zone then
// moves the aft limit from 57 to 71, under its heading.
std::string WeightLine(const char *name, double weight, double cg, double fwd, double aft) {
  return PrintZoneLine()
      .Text(name)
      .Number(weight)
      .Number(R1(cg))
      .Number(R1(fwd))
      .Empty()
      .Number(R1(aft))
      .End();
}

/// A station's name and its load: a short name leaves an empty zone between,
/// so the loads of short names line up in the third zone.
std::string StationLine(const NamedEntry &e) {
  PrintZoneLine l;
  l.Text(e.first);
  // A 5-character name is padded to column 15 by the empty item and its load starts at 29. Names
  // of 14 to 27 characters already end in the second zone and reach 29 without it; longer ones
  // push the load further right.
  if (Chars(e.first) < kZoneWidth)
    l.Empty();
  return l.Text(e.second).End();
}

} // namespace

std::string WBReport(const PerformanceState &s, const WBWindowReport &w, const std::string &date) {
  const std::string hyphens(35, '-');
  std::string r;
  // Line adds a CR LF of its own, so a text that already ends in one is followed by an empty line.
  r += Line("Weight & Balance, For  " + s.TailNumber + "   " + s.OwnerNotice + kCrLf);
  r += Line("Date: " + date + kCrLf);
  for (const char *field : {"Route: ", "Leg #: ", "PIC: ", "SIC: "})
    r += Line(std::string(field) + kCrLf);
  r += Line("Signature: ");
  r += Line(std::string(10, ' ') + std::string(30, '_'));
  r += Line(std::string(" ") + kCrLf);
  if (w.warning_visible)
    r += Line(std::string("- WARNING! MAX. WEIGHT AND/OR CG LIMITS EXCEEDED! -") + kCrLf);
  r += PrintZoneLine()
           .Text(" ")
           .Text("(Weight)")
           .Text("(C.G.)     (Fwd. CG Lim.)            (Aft CG Lim.)")
           .End();
  r += WeightLine("Ramp    ", s.RampWeightLb, s.RampCGPctMAC, s.RampFwdLimitPctMAC,
                  s.RampAftLimitPctMAC);
  r += WeightLine("Takeoff", s.TOWLb, s.TOWCGPctMAC, s.TOWFwdLimitPctMAC, s.TOWAftLimitPctMAC);
  r += WeightLine("Landing", s.LDWLb, s.LDWCGPctMAC, s.LDWFwdLimitPctMAC, s.LDWAftLimitPctMAC);
  r += WeightLine("Zero-Fuel", s.ZFWLb, s.ZFWCGPctMAC, s.ZFWFwdLimitPctMAC, s.ZFWAftLimitPctMAC);
  r += PrintZoneLine().Text("B.O.W.    ").Number(s.BOWLb).End();
  r += Line(" ");
  r += Line(hyphens);
  r += Line(s.WBSummaryText);
  r += Line(" ");
  r += Line(hyphens);
  r += Line("Seat Stations and Baggage Stations (lbs):");
  r += Line("    ");
  const std::string twelve(12, ' ');
  for (size_t i = 0; i < w.seats.size(); ++i) {
    r += StationLine(w.seats[i]);
    // i + 1 is the station number. A line of blanks follows stations 2, 7, 12 and 17, making a
    // group of two and then groups of five, even when that station is the last.
    if (i + 1 == 2 || i + 1 == 7 || i + 1 == 12 || i + 1 == 17)
      r += Line(twelve);
  }
  r += Line(hyphens);
  for (size_t i = 0; i < w.baggage.size(); ++i) {
    r += StationLine(w.baggage[i]);
    // Baggage stations are grouped in threes up to station 9; later ones run on without a gap.
    if (i + 1 == 3 || i + 1 == 6 || i + 1 == 9)
      r += Line(twelve);
  }
  r += Line("    ");
  // No empty item here, so the value takes the first zone start after the name.
  for (const NamedEntry &f : w.fuel)
    r += PrintZoneLine().Text(f.first).Text(f.second).End();
  r += Line("    ");
  r += Line("Takeoff Trim Setting:    ");
  for (const NamedEntry &t : w.trim)
    r += PrintZoneLine().Text(t.first).Text(t.second).End();
  return r;
}

} // namespace zarn
