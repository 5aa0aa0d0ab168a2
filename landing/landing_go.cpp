#include "landing/landing_go.h"

#include <cmath>

#include "core/air_data.h"
#include "core/chart.h"
#include "core/input_checks.h"
#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing/landing_calc.h"

namespace zarn {

namespace {

constexpr const char *kCrLf = "\r\n";

// Airport, runway and weather boxes.
void CheckAirportAndWind(std::array<std::string, 10> &box, FaultList &f) {
  PerformanceState &s = State();
  CheckFieldAndWind(box, f);
  const auto val = [&](int i) { return BoxNumber(box[static_cast<size_t>(i)]); };
  s.RunwayLength[1] = val(3);
  if (s.RunwayLength[1] < 2000 || s.RunwayLength[1] > 16500)
    f.Add("Runway Length");
  if (val(4) < -2 || val(4) > 2)
    f.Add("Runway Slope");
  s.RunwaySlope[1] = val(4);
}

// Options, runway condition, temperature and landing weight.
void CheckConfiguration(std::array<std::string, 10> &box, const LandingGoInput &in, FaultList &f) {
  PerformanceState &s = State();
  s.EAIOn = s.LandingEAIOn = in.eai_on ? 1 : 0;
  s.SDIOn = s.LandingSDIOn = in.sdi_on ? 1 : 0;
  s.ASKOperative = s.LandingASKOperative = in.ask_operative ? 1 : 0;
  s.RunwayCondition = s.LandingRunwayCondition;
  // The contaminated-runway data end at 10000 ft: the takeoff window's
  // entry, appended as it appends it (no heading of its own).
  if (Contaminated(s.RunwayCondition) && s.PressAltFt > 10000)
    f.Append(std::string("Contaminated Runway:") + kCrLf +
             "No Data For Pressure Altitudes Greater Than 10000 ft!" + kCrLf);
  const double typed = BoxNumber(box[6]);
  s.Temperature[1] = typed;
  s.OATDegC = typed;
  s.ISATempDegC = ISATemperatureDegC(s.PressAltFt);
  if (s.OATDegC > s.ISATempDegC + 40)
    f.Add("Temperature Too High");
  // Digits beyond the range of a double: no cold limit would catch them.
  if (!std::isfinite(typed))
    f.Add("Temperature");
  // Colder than ISA − 15 is computed at ISA − 15; the box keeps what was typed.
  if (s.ISATempDegC - 15 > s.OATDegC)
    s.OATDegC = s.ISATempDegC - 15;
  if (typed > 10 && s.EAIOn == 1)
    f.Add("Temp > 10 Deg. With Anti-Ice On!");
  s.FieldElevationCopyFt = s.FieldElevationFt;
  s.AltimeterSettingCopy = s.AltimeterSetting;
  const double weight = BoxNumber(box[9]);
  // Digits beyond the range of a double are no weight.
  if ((weight > 0 && weight < s.MinLandingWeightLb) || !std::isfinite(weight))
    f.Add("Weight");
  if (weight > s.MaxTakeoffWeightLb)
    f.Add("Weight");
  // An empty box reads 0 and lands at the maximum landing weight.
  s.ProposedWeightLb = weight == 0 ? s.MaxLandingWeightLb : weight;
}

} // namespace

std::string CheckLandingInputs(std::array<std::string, 10> &box, const LandingGoInput &in) {
  for (int i = 1; i <= State().LandingInputCount && i <= 9; ++i)
    if (box[static_cast<size_t>(i)].empty())
      box[static_cast<size_t>(i)] = "0";
  FaultList f;
  CheckAirportAndWind(box, f);
  CheckConfiguration(box, in, f);
  return f.Text();
}

namespace {

/// The driver's run after every input was accepted. False when a chart
/// value was not a number: the shared state is then as the checks left it.
bool RunLanding() {
  PerformanceState &s = State();
  s.RunwayLengthFt = s.RunwayLength[1];
  s.RunwaySlopePct = s.RunwaySlope[1];
  s.GrossWeightLb = s.ProposedWeightLb;
  if (s.PressAltFt < 0)
    s.PressAltFt = 0;
  // A headwind is credited up to 20 kt; a tailwind is used as computed.
  if (s.HeadwindKt > 20)
    s.HeadwindKt = 20;
  s.OffChart = 0;
  const PerformanceState before = s;
  try {
    LandingCalc();
  } catch (const ChartArithmeticFault &) {
    s = before;
    return false;
  }
  return true;
}

void ShowResults(LandingGoOutput &out) {
  PerformanceState &s = State();
  const std::string header = LandingHeaderLine() + kCrLf;
  if (s.OffChart == -1) {
    out.off_chart = true;
    out.warning = "Off the Landing Chart!";
    out.warning_red = true;
    out.output_a = header + kCrLf + "    No Data!";
    out.output_b = std::string(kCrLf) + "    No Data!";
    // No report may pair these inputs with an earlier request's results.
    s.LandingOutputA.clear();
    s.LandingOutputB.clear();
    return;
  }
  SetLandingWarning(out);
  RoundLandingResultsForDisplay();
  s.LandingOutputA = BuildLandingOutputA();
  s.LandingOutputB = BuildLandingOutputB();
  out.output_a = header + kCrLf + s.LandingOutputA;
  out.output_b = s.LandingOutputB;
}

} // namespace

LandingGoOutput LandingGo(const LandingGoInput &in) {
  // The weight searches fill the same chart bands at every trial weight.
  const KeptChartFills fills;
  PerformanceState &s = State();
  LandingGoOutput out;
  out.box = in.box;
  const std::string faults = CheckLandingInputs(out.box, in);
  const int size_mode = s.FormSizeMode;
  out.warning_font_pt = size_mode == 2 || size_mode == 12   ? 14
                        : size_mode == 3 || size_mode == 13 ? 18
                                                            : 12;
  if (!faults.empty()) {
    // The list replaces every result; the label is cleared with it.
    out.faulted = true;
    out.output_a = faults;
    out.output_a_red = true;
    s.LandingOutputA = faults;
    s.LandingOutputB.clear();
    return out;
  }
  if (!RunLanding()) {
    // Nothing is shown and nothing kept: the window says that the
    // calculation could not be completed.
    out.faulted = true;
    out.arithmetic_fault = true;
    s.LandingOutputA.clear();
    s.LandingOutputB.clear();
    return out;
  }
  ShowResults(out);
  return out;
}

} // namespace zarn
