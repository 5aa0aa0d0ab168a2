// The takeoff window's limit label and result texts, from the shared results.

#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "takeoff/takeoff_go.h"

namespace zarn {

namespace {

constexpr const char *kCrLf = "\r\n";

/// Label, value, unit and line break; a second break when `then_empty`.
void Line(std::string &out, const char *label, double value, const char *unit,
          bool then_empty = false) {
  out += label;
  out += NumberText(value);
  out += unit;
  out += kCrLf;
  if (then_empty)
    out += kCrLf;
}

/// A label one dot shorter when the value takes one more digit.
const char *Fit(double value, double large, const char *normal, const char *shorter) {
  // A value equal to `large` already takes the shorter label: with 100 as the limit, 99 keeps the
  // normal one and 100 gives up a dot.
  return value >= large ? shorter : normal;
}

} // namespace

// Finds the limit by comparing the gross weight with the four weight limits, so those must be
// computed before the call. It also writes rounded weights back to the shared state, unless the
// first test returns.
std::string TakeoffLimitMessage() {
  PerformanceState &s = State();
  const char *message = "Weight Not Limited!";
  if (s.GrossWeightLb == s.MaxTakeoffWeightLb)
    return message;
  // The tests below use == on doubles, so both sides must pass through the same rounding; without
  // it a tiny difference from the calculation would hide the limit.
  s.GrossWeightLb = R1(s.GrossWeightLb);
  for (int i = 1; i <= 4; ++i)
    s.TOWLimitLb[i] = R1(s.TOWLimitLb[i]);
  // Repeated after rounding, because a weight just under the maximum can round up to it.
  if (s.GrossWeightLb >= s.MaxTakeoffWeightLb)
    return message;
  // Every test that holds replaces the message: the last one wins.
  const double w = s.GrossWeightLb;
  // Strictly less: when the takeoff distance equals the runway length, a match with limit 1 stays
  // a field length limit. With runway to spare, the last two tests put it down to the SID or
  // obstacle, even over a climb match.
  const bool runway_left = s.TOFLFt < s.RunwayLengthFt;
  if (w == s.TOWLimitLb[1])
    message = "Field Length Limited!";
  if (w == s.TOWLimitLb[2])
    message = "Climb Limited!";
  if (w == s.TOWLimitLb[3])
    message = "Brake Energy Limited!";
  // Element 4 serves both the SID and the obstacle case; ObsSIDMode decides which name it gets.
  if (w == s.TOWLimitLb[4] && s.ObsSIDMode == kClimbSID)
    message = "SID Limited!";
  if (w == s.TOWLimitLb[4] && s.ObsSIDMode == kClimbObstacle)
    message = "Obstacle Limited!";
  if (w == s.TOWLimitLb[1] && runway_left && s.ObsSIDMode == kClimbSID)
    message = "SID Limited!";
  if (w == s.TOWLimitLb[1] && runway_left && s.ObsSIDMode == kClimbObstacle)
    message = "Obstacle Limited!";
  // A weight below the maximum that passes none of the tests still leaves the opening message.
  return message;
}

// Overwrites the shared results, so the unrounded values are gone afterwards. The limits and the
// gross weight get the same rounding, which keeps the equality test in BuildTakeoffOutputA valid.
void RoundTakeoffResultsForDisplay() {
  PerformanceState &s = State();
  for (int i = 1; i <= 4; ++i)
    s.TOWLimitLb[i] = R0(s.TOWLimitLb[i]);
  s.PressAltFt = R0(s.PressAltFt);
  s.GrossWeightLb = R0(s.GrossWeightLb);
  s.TOFLFt = R0(s.TOFLFt);
  for (double *pct :
       {&s.RequiredGradientPct, &s.SecondSegmentGradientPct, &s.FinalSegmentGradientPct,
        &s.AvgSecondSegmentGradientPct, &s.TakeoffN1Pct, &s.FinalSegmentN1Pct})
    *pct = R1(*pct);
  for (double *whole :
       {&s.V1Kt, &s.VRKt, &s.V2Kt, &s.VenrKt, &s.VftoKt, &s.VrefKt, &s.LevelOffHeightFt})
    *whole = R0(*whole);
}

std::string BuildTakeoffOutputA() {
  PerformanceState &s = State();
  std::string a;
  Line(a, Fit(s.GrossWeightLb, 10000, "Max TOW Allowed ......... ", "Max TOW Allowed ........ "),
       s.GrossWeightLb, " (lb)");
  Line(a, Fit(s.TOFLFt, 10000, "Takeoff Distance .......  ", "Takeoff Distance ......  "), s.TOFLFt,
       " (ft)");
  Line(a, "Gross 2nd. Seg. Gradient...", s.SecondSegmentGradientPct, " (%)");
  Line(a, Fit(s.TakeoffN1Pct, 100, "Takeoff Thrust .......... ", "Takeoff Thrust ......... "),
       s.TakeoffN1Pct, " (%)");
  Line(a, Fit(s.FinalSegmentN1Pct, 100, "Final Segment Thrust .... ", "Final Segment Thrust ... "),
       s.FinalSegmentN1Pct, " (%)");
  Line(a, "Gross Final Seg. Gradient..", s.FinalSegmentGradientPct, " (%)", true);
  // An obstacle that limits the weight: its climb to the level-off altitude.
  if (s.ObsSIDMode == kClimbObstacle && s.GrossWeightLb == s.TOWLimitLb[4] &&
      s.GrossWeightLb < s.MaxTakeoffWeightLb) {
    Line(a, "Average Gross 2nd Seg. Gradient ", s.AvgSecondSegmentGradientPct, " (%)");
    Line(a, "Gross Leveloff Pressure Alt.  ", s.LevelOffPressAltFt, " (ft)", true);
  }
  Line(a, "Pressure Alt.= ", R0(s.PressAltFt), " ft");
  // Rounded before the sign test so that label and number agree; zero counts as headwind, and -7
  // prints as 7 Kts Tailwind.
  s.HeadwindKt = R0(s.HeadwindKt);
  if (s.HeadwindKt >= 0)
    Line(a, "", s.HeadwindKt, " Kts Headwind");
  else
    Line(a, "", -s.HeadwindKt, " Kts Tailwind");
  return a;
}

std::string BuildTakeoffOutputB() {
  const PerformanceState &s = State();
  std::string b;
  Line(b, Fit(s.V1Kt, 100, " V1 ........... ", " V1 .......... "), s.V1Kt, " (Kts)");
  Line(b, Fit(s.VRKt, 100, " VR ........... ", " VR .......... "), s.VRKt, " (Kts)");
  Line(b, Fit(s.V2Kt, 100, " V2 ........... ", " V2 .......... "), s.V2Kt, " (Kts)");
  Line(b, " Vfto......... ", s.VftoKt, " (Kts)");
  Line(b, " Venr......... ", s.VenrKt, " (Kts)", true);
  Line(b, " Flaps-Retr. Vfr..... ", s.VfrKt, " (Kts)");
  Line(b, " Slats-Retr. Vsr..... ", s.VsrKt, " (Kts)", true);
  Line(b, " Vmcg......... ", s.VmcgKt, " (Kts)");
  Line(b, " Vmca......... ", s.VmcaKt, " (Kts)", true);
  Line(b, " Return Vref.. ", s.VrefKt, " (Kts)");
  return b;
}

std::string OffChartOutputA() {
  const PerformanceState &s = State();
  return "TAKEOFF - 1, For  " + s.TailNumber + "   " + kCrLf + s.OwnerNotice + kCrLf + kCrLf +
         "    No Data!";
}

// The explicit std::string is needed because + cannot join two character pointers.
std::string OffChartOutputB() { return std::string(kCrLf) + "    No Data!"; }

} // namespace zarn
