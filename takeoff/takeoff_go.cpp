#include "takeoff/takeoff_go.h"

#include <cmath>

#include "core/air_data.h"
#include "core/chart.h"
#include "core/input_checks.h"
#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "core/settings_file.h"

namespace zarn {

namespace {

constexpr const char *kCrLf = "\r\n";

// Airport, runway and weather boxes.
void CheckAirportAndWeather(std::array<std::string, 14> &box, bool eai_on, FaultList &f) {
  PerformanceState &s = State();
  const auto val = [&](int i) { return BoxNumber(box[i]); };

  CheckFieldAndWind(box, f);
  if (s.HeadwindKt > 20)
    s.HeadwindKt = 20;
  s.RunwayLength[1] = val(3);
  if (val(3) < 2000 || val(3) > 18000)
    f.Add("Runway Length");
  if (val(4) < -2 || val(4) > 2)
    f.Add("Runway Slope");
  s.RunwaySlope[1] = val(4);
  s.EAIOn = eai_on ? 1 : 0;
  if (val(6) < -45 || val(6) > 55)
    f.Add("Temperature");
  if (val(6) > 10 && s.EAIOn == 1)
    f.Add("Temp > 10 Deg. With Anti-Ice On!");
  s.Temperature[1] = val(6);
  s.OATDegC = val(6);
  s.ISATempDegC = ISATemperatureDegC(s.PressAltFt);
  if (s.OATDegC > 54 - 0.0023571 * s.PressAltFt)
    f.Add("Temperature Too High");
  // Colder than ISA - 15 is computed at ISA - 15; the box keeps what was typed.
  if (s.OATDegC < s.ISATempDegC - 15)
    s.OATDegC = s.ISATempDegC - 15;
}

// Boxes 9 and 10: a SID gradient and altitude, or an obstacle.
void CheckClimbRequirement(std::array<std::string, 14> &box, FaultList &f) {
  PerformanceState &s = State();
  if (s.ObsSIDMode == kClimbSID) {
    s.SIDGradientFtPerNm = BoxNumber(box[9]);
    s.SIDAltitudeFt = BoxNumber(box[10]);
  } else if (s.ObsSIDMode == kClimbObstacle) {
    s.ObstacleHeightFt = BoxNumber(box[9]);
    s.ObstacleDistanceFt = BoxNumber(box[10]);
  }
  box[11] = "txt11";
  box[12] = "txt12";
  if (s.ObsSIDMode == kClimbSID) {
    // A gradient of 0 or less cannot be turned into a distance.
    if (s.SIDGradientFtPerNm > 1094 || s.SIDGradientFtPerNm <= 0)
      f.Add("SID Gradient");
    if (s.SIDAltitudeFt < s.FieldElevationFt)
      f.Add("SID Altitude");
    if (s.SIDAltitudeFt > 18000)
      f.Add("SID Altitude");
    // The SID as an obstacle: its height above the field at the distance
    // the gradient reaches it (6076.115 ft per nm).
    s.ObstacleHeightFt = s.SIDAltitudeFt - s.FieldElevationFt;
    if (s.SIDGradientFtPerNm > 0)
      s.ObstacleDistanceFt = s.ObstacleHeightFt * 6076.115 / s.SIDGradientFtPerNm;
  }
  if (s.ObsSIDMode == kClimbObstacle) {
    if (s.ObstacleHeightFt <= 0 || s.ObstacleHeightFt > 18000)
      f.Add("Obstacle Height");
    // Digits beyond the range of a double read as an infinite distance.
    if (s.ObstacleDistanceFt <= 0 || !std::isfinite(s.ObstacleDistanceFt))
      f.Add("Obstacle Distance");
  }
}

// Options, runway condition and proposed weight.
void CheckConfiguration(const std::string &weight_box, const TakeoffGoInput &in, FaultList &f) {
  PerformanceState &s = State();
  if (in.flaps >= 0 && in.flaps <= 2) // no flap option selected: FlapIndex stays
    s.FlapIndex = in.flaps;
  s.EAIOn = in.eai_on ? 1 : 0;
  s.SDIOn = in.sdi_on ? 1 : 0;
  s.TROperative = in.tr_operative ? 1 : 0;
  s.ASKOperative = in.ask_operative ? 1 : 0;
  s.ABOperative = in.ab_operative ? 1 : 0;
  s.TakeoffEAIOn = s.EAIOn;
  s.TakeoffSDIOn = s.SDIOn;
  s.TakeoffTROperative = s.TROperative;
  s.TakeoffABOperative = s.ABOperative;
  s.FieldElevationCopyFt = s.FieldElevationFt;
  // The contaminated-runway charts end at 10000 ft.
  if (Contaminated(s.RunwayCondition) && s.PressAltFt > 10000)
    f.Append(std::string("Contaminated Runway:") + kCrLf +
             "No Data For Pressure Altitudes Greater Than 10000 ft!" + kCrLf);
  s.UseProposedWeight = in.use_proposed_weight ? 1 : 0;
  const double weight = BoxNumber(weight_box);
  if (s.UseProposedWeight == 1 && weight < s.MinTakeoffWeightLb)
    f.Add("Weight");
  if (s.UseProposedWeight == 1 && weight > s.MaxTakeoffWeightLb)
    f.Add("Weight");
  s.ProposedWeightLb = weight;
  if (s.UseProposedWeight == 0) {
    s.GrossWeightLb = s.MaxTakeoffWeightLb;
    s.ProposedWeightLb = 0;
  } else {
    s.GrossWeightLb = s.ProposedWeightLb;
  }
}

} // namespace

std::string CheckTakeoffInputs(std::array<std::string, 14> &box, const TakeoffGoInput &in) {
  PerformanceState &s = State();
  for (int i = 1; i <= 11; ++i) // box 13 is not filled
    if (box[i].empty())
      box[i] = "0";
  // The run uses the condition the takeoff list shows, whatever a settings
  // load or the landing window left in RunwayCondition.
  s.RunwayCondition = NormaliseTakeoffCondition(s.TakeoffRunwayCondition);
  FaultList f;
  CheckAirportAndWeather(box, in.eai_on, f);
  CheckClimbRequirement(box, f);
  CheckConfiguration(box[13], in, f);
  return f.Text();
}

namespace {

// The run after every input was accepted: true when results were written,
// false when a chart value was not a number.
bool RunTakeoff(void (*driver)(), TakeoffGoOutput &out) {
  PerformanceState &s = State();
  s.PressAltFt = R0(s.PressAltFt);
  if (s.PressAltFt < 0)
    s.PressAltFt = 0;
  s.RunwayLengthFt = s.RunwayLength[1];
  s.RunwaySlopePct = s.RunwaySlope[1];
  // Without a proposed weight the driver starts from the lowest chart weight.
  s.GrossWeightLb = s.ProposedWeightLb < 21000 ? 21000 : s.ProposedWeightLb;
  s.OffChart = 0;
  const double press_alt = s.PressAltFt, oat = s.OATDegC;
  try {
    driver();
  } catch (const ChartArithmeticFault &) {
    // The field values may be the level-off ones the driver was using.
    s.PressAltFt = press_alt;
    s.OATDegC = oat;
    return false;
  }
  out.warning = "Weight Not Limited!";
  if (s.OffChart == -1) {
    out.warning = "Off the Takeoff Chart!";
    out.output_a = OffChartOutputA();
    out.output_b = OffChartOutputB();
    return true;
  }
  out.warning = TakeoffLimitMessage();
  RoundTakeoffResultsForDisplay();
  out.output_a = BuildTakeoffOutputA();
  out.output_b = BuildTakeoffOutputB();
  return true;
}

} // namespace

TakeoffGoOutput TakeoffGo(const TakeoffGoInput &in, void (*driver)()) {
  // The weight searches fill the same chart bands at every trial weight.
  const KeptChartFills fills;
  PerformanceState &s = State();
  TakeoffGoOutput out;
  out.box = in.box;
  const std::string faults = CheckTakeoffInputs(out.box, in);
  if (!faults.empty()) {
    out.faulted = true;
    out.output_a = faults;
    out.output_a_red = true;
  } else if (!RunTakeoff(driver, out)) {
    // Nothing is shown and nothing kept: the window says that the
    // calculation could not be completed.
    out.faulted = true;
    out.arithmetic_fault = true;
  }
  out.warning_green = out.warning == "Weight Not Limited!";
  s.TakeoffOutputA = out.output_a;
  s.TakeoffOutputB = out.output_b;
  return out;
}

} // namespace zarn
