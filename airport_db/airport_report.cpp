/*
 * Turns the result of an airport search into the report text and the per-end numbers handed on
 * with it. BuildAirportReport stops at a fixed message when the airport was not found; otherwise
 * AirportPart writes the heading block and RunwayBlock runs once per runway, calling EndPart for
 * both ends. These parts append to one ReportWriter, so call order is report order, and EndPart
 * also fills RunwayEnds. ObojiID comes last because it searches the finished text. Field numbers
 * index the search arrays directly, counting from 1.
 */
#include "airport_db/airport_report.h"

#include <cmath>
#include <string_view>

#include "core/numbers.h"

namespace zarn {
namespace {

constexpr const char *kNotFound = "Database does not contain this item!";

// Cuts the first occurrence of `code` out of `text`; whether it was there.
bool CutOut(std::string &text, std::string_view code) {
  const size_t at = text.find(code);
  if (at == std::string::npos)
    return false;
  text.erase(at, code.size());
  return true;
}

// A runway field as a number: the number at the start of the text.
double FieldNumber(const std::string &s) { return BoxNumber(s); }

// A `base` of 1 picks the base end's field, any other value the reciprocal end's. The reference
// points into `s` and lives no longer than it.
const std::string &EndField(const AirportSearch &s, int k, int base, int base_field,
                            int recip_field) {
  const auto n = static_cast<size_t>(base == 1 ? base_field : recip_field);
  return s.RwyField[static_cast<size_t>(k)][n];
}

// A slope of exactly 0 gives an empty text, so its report line shows the label alone.
std::string SlopeText(double slope) {
  if (slope > 0)
    return NumberText(slope) + " % (Up)";
  if (slope < 0)
    return NumberText(slope) + " % (Down)";
  return "";
}

std::string Repeat(const char *utf8, int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += utf8;
  return s;
}

class ReportWriter {
public:
  void Line(const std::string &s) { text += s + "\r\n"; }
  std::string text;
};

void AirportPart(const AirportSearch &s, ReportWriter &w) {
  auto f = [&s](int n) -> const std::string & { return s.AirportRec[static_cast<size_t>(n)]; };
  w.Line(" Airport Location:  (" + f(3) + ")     " + f(8));
  w.Line(" Effective Date:    " + f(4));
  w.Line(" City, State:       " + f(7) + ", " + f(5));
  w.Line("");
  w.Line(" Airp. Elevation:   " + f(13) + " ft");
  w.Line(" Mag. Variation:    " + f(14) + " (" + f(15) + ")");
  w.Line(" Airp. Latitude, (Lat. sec.):    " + f(9) + ",  (" + f(10) + ")");
  w.Line(" Airp. Longitude, (Long. sec.):  " + f(11) + ", (" + f(12) + ")");
  if (!f(16).empty())
    w.Line(" Traffic Pattern Altitude:       " + f(16) + " ft");
  if (s.NumRunways == 1) {
    w.Line("");
    w.Line(" --1 Runway-- ");
  } else if (s.NumRunways == 0) {
    w.Line(" No Runway Information");
  } else {
    w.Line("");
    w.Line("   --" + std::to_string(s.NumRunways) + " Runways-- ");
  }
  w.Line("");
  // ReadFuel cuts what it finds out of its argument, so it works on a copy and the search result
  // stays whole.
  std::string fuel = f(19);
  w.Line(" Fuel Available:    " + ReadFuel(fuel));
  w.Line(" Bottled Oxygen Type: " + f(20));
  w.Line(" Bulk Oxygen Type:    " + f(21));
  w.Line("");
  // Three characters are taken for whole megahertz: "123" prints as "123.00", while "122.8" stays
  // as it is.
  auto frequency = [](const std::string &v) { return v.size() == 3 ? v + ".00" : v; };
  if (!f(18).empty())
    w.Line(" NOTAM Service:     " + f(18));
  if (!f(17).empty())
    w.Line(" NOTAM Facility ID: " + f(17));
  if (!f(22).empty())
    w.Line(" UNICOM Frequency:  " + frequency(f(22)));
  if (!f(23).empty())
    w.Line(" CTAF Frequency:    " + frequency(f(23)));
  w.Line(std::string(70, '-'));
}

// One end of runway k: its identifier, heading, slope and declared distances.
void EndPart(const AirportSearch &s, int k, int base, ReportWriter &w, RunwayEnds &ends) {
  const auto &rwy = s.RwyField[static_cast<size_t>(k)];
  // Runway 1 fills elements 1 and 2, runway 10 fills 19 and 20; element 0 stays unused.
  const size_t e = static_cast<size_t>(base == 1 ? 2 * k - 1 : 2 * k);
  w.Line("     Runway " + rwy[base == 1 ? 5 : 12]);
  const int mag = FindMagHeading(s, k, base);
  if (mag != -9999) {
    // A known magnetic heading means this field passed the 0..360 test in FindMagHeading, so the
    // cast to int fits. Rounding the same way as there keeps the two printed headings consistent.
    const double true_hdg = std::nearbyint(FieldNumber(EndField(s, k, base, 6, 13)));
    w.Line("        Magn./True Heading:  " + std::to_string(mag) + " / " +
           std::to_string(static_cast<int>(true_hdg)));
  }
  // FindMagHeading reports an unknown heading as -9999, but RunwayEnds marks it with +9999.
  ends.EndMagHdg[e] = mag == -9999 ? 9999 : mag;
  const double slope = CalcSlopePct(s, k, base);
  ends.EndSlope[e] = slope;
  // An unknown slope has no line, as an unknown heading has none.
  if (slope != kUnknownSlopePct)
    w.Line("        Runway Slope: " + SlopeText(slope));
  // Each end has three consecutive distance fields: 20 to 22 for the base end, 24 to 26 for the
  // reciprocal end.
  const int first = base == 1 ? 20 : 24;
  const char *labels[] = {"            TORA:  ", "            TODA:  ", "            ASDA:  "};
  for (int i = 0; i < 3; ++i) {
    const std::string &v = rwy[static_cast<size_t>(first + i)];
    if (v.empty())
      continue;
    w.Line(labels[i] + v);
    // The blank line belongs to the ASDA line, so an end without that distance gets none.
    if (i == 2)
      w.Line("");
  }
}

void RunwayBlock(const AirportSearch &s, int k, ReportWriter &w, RunwayEnds &ends) {
  const auto &rwy = s.RwyField[static_cast<size_t>(k)];
  w.Line("Runway " + Repeat("\xC2\xBB", 12) + " " + rwy[5] + "/" + rwy[12] + " " +
         Repeat("\xC2\xAB", 12));
  w.Line("       Length: " + rwy[2]);
  w.Line("       Width:  " + rwy[3]);
  std::string surface = rwy[4];
  w.Line("    Surface  Type(Condition): " + FindRWYsurface(surface));
  w.Line("");
  EndPart(s, k, 1, w, ends);
  EndPart(s, k, 0, w, ends);
}

// Characters of a UTF-8 text as the report box counts them.
int CharCount(std::string_view s) {
  // Bytes of the form 10xxxxxx continue a character and are skipped: the two bytes C2 BB count as
  // one.
  int n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++n;
  return n;
}

} // namespace

std::string ReadFuel(std::string &codes) {
  struct Code {
    const char *code, *first, *later;
  };
  static const Code kCodes[] = {
      {"100LL", "", ""},        {"A1+", "Jet ", ", Jet "}, {"A1", "Jet ", ", Jet "},
      {"B+", "Jet ", ", Jet "}, {"B", "Jet ", ", Jet "},   {"100", "", ", "},
      {"115", "", ", "},        {"80", "", ", "},          {"MOGAS", "", ", "},
      {"A", "Jet ", ", Jet "},
  };
  std::string text;
  // The result follows the table's order, not the field's, and lists each code at most once.
  // "A100LL" loses "100LL" first and leaves "A", giving "100LL, Jet A"; were "A1" sought earlier,
  // it would match across the two codes.
  for (const Code &c : kCodes)
    if (CutOut(codes, c.code))
      text += (text.empty() ? c.first : c.later) + std::string(c.code);
  return text;
}

std::string FindRWYsurface(std::string &code) {
  static const std::pair<const char *, const char *> kSurfaces[] = {
      {"CONC", "CONCRETE"}, {"ASPH", "ASPHALT"}, {"TURF", "TURF"}, {"DIRT", "DIRT"}};
  static const std::pair<const char *, const char *> kConditions[] = {{"-E", "(Excellent) "},
                                                                      {"-G", "(Good) "},
                                                                      {"-F", "(Fair) "},
                                                                      {"-P", "(Poor) "},
                                                                      {"-L", "(Failed) "}};
  std::string text;
  for (const auto &[mark, name] : kSurfaces)
    if (CutOut(code, mark))
      text += (text.empty() ? "" : ", ") + std::string(name);
  std::string condition;
  // Surfaces are joined with commas, but a condition replaces the one before it, so the last match
  // in table order stays. "ASPH-G" gives "ASPHALT(Good) ".
  for (const auto &[mark, name] : kConditions)
    if (CutOut(code, mark))
      condition = name;
  return text + condition;
}

int MagVarOf(const std::string &field14) {
  std::string digits;
  int sign = 1;
  for (char c : field14) {
    // Without a letter the variation counts as west: "14W" and "14" give 14, "05E" gives -5. The
    // limit of three digits also keeps std::stoi within range.
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c == 'E')
      sign = -1;
    else if (c == 'W')
      sign = 1;
  }
  // A variation beyond 180 degrees is no variation: read as none.
  if (digits.empty() || digits.size() > 3)
    return 0;
  const int v = std::stoi(digits);
  return v > 180 ? 0 : sign * v;
}

int FindMagHeading(const AirportSearch &s, int k, int base) {
  const std::string &field = EndField(s, k, base, 6, 13);
  const double true_hdg = FieldNumber(field);
  // The negated range test also rejects a NaN, for which both comparisons are false.
  if (field.empty() || !(true_hdg >= 0 && true_hdg <= 360))
    return -9999;
  int mag = static_cast<int>(std::nearbyint(true_hdg)) + MagVarOf(s.AirportRec[14]);
  // The sum lies within -180..540, so one turn either way is enough. True 355 with 14W makes 369
  // and becomes 9; true 3 with 05E makes -2 and becomes 358.
  if (mag > 360)
    mag -= 360;
  if (mag < 0)
    mag += 360;
  return mag;
}

double CalcSlopePct(const AirportSearch &s, int k, int base) {
  const auto &rwy = s.RwyField[static_cast<size_t>(k)];
  const double length = FieldNumber(rwy[2]);
  if (length == 0 || rwy[7].empty() || rwy[14].empty())
    return 0;
  const double here = FieldNumber(base == 1 ? rwy[7] : rwy[14]);
  const double far = FieldNumber(base == 1 ? rwy[14] : rwy[7]);
  // Adding 0.5 before floor rounds halves upward for both signs, so the two ends can differ in
  // size: a 10 ft rise over 8000 ft is 0.125 and gives 0.13, while the other end gives -0.12.
  const double slope = std::floor(100 * ((far - here) * 100 / length) + 0.5) / 100;
  if (!std::isfinite(slope))
    return kUnknownSlopePct;
  // The limit applies to the rounded value, so 0.01 becomes 0 and 0.02 stays. It also turns a
  // negative zero into a plain 0.
  return std::fabs(slope) < 0.02 ? 0 : slope;
}

void ObojiID(const AirportSearch &s, AirportReport &report) {
  if (s.ArptNotFound != 0)
    return;
  const std::string &id = s.AirportRec[3];
  const size_t at = report.text.find("(" + id + ")");
  if (at == std::string::npos)
    return;
  // Position and length count characters, not bytes, from 0. The `at + 1` steps over the bracket:
  // the first line puts 21 characters before the identifier, so id_start is 21.
  report.id_start = CharCount(std::string_view(report.text).substr(0, at + 1));
  report.id_length = CharCount(id);
}

AirportReport BuildAirportReport(const AirportSearch &s) {
  AirportReport report;
  // This path leaves `ends` at its zeros and the identifier position at -1.
  if (s.ArptNotFound != 0) {
    report.text = kNotFound;
    return report;
  }
  ReportWriter w;
  AirportPart(s, w);
  for (int k = 1; k <= s.NumRunways; ++k)
    RunwayBlock(s, k, w, report.ends);
  // The text must be in the report before ObojiID runs, since that searches report.text.
  report.text = std::move(w.text);
  ObojiID(s, report);
  return report;
}

} // namespace zarn
