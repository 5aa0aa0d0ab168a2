// The landing window's warning label and result texts, from the shared results.
#include <cmath>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing/landing_go.h"

namespace zarn {

namespace {

constexpr const char *kCrLf = "\r\n";

/// Label, value, unit and line break.
void Line(std::string &out, const std::string &label, double value, const char *unit) {
  out += label;
  out += NumberText(value);
  out += unit;
  out += kCrLf;
}

/// Of a label pair, the one for a value that takes one more digit.
const char *Fit(double value, double large, const char *normal, const char *shorter) {
  // The shorter label offsets the extra digit so the units stay in one column: at 10000, 9999
  // takes the normal label and 10000 the one with one character less.
  return value >= large ? shorter : normal;
}

} // namespace

std::string LandingHeaderLine() {
  const PerformanceState &s = State();
  return "(" + s.TailNumber + ") " + s.OwnerNotice;
}

void SetLandingWarning(LandingGoOutput &out) {
  PerformanceState &s = State();
  // Only the text and colour are reset here; font size and boldness keep what the caller put in
  // `out` unless a branch below sets them.
  out.warning.clear();
  out.warning_red = false;
  // Each warning that holds replaces an earlier one: the last one shows.
  if (s.GrossWeightLb > s.MaxLandingWeightLb) {
    out.warning = "Weight > " + NumberText(s.MaxLandingWeightLb) + " lb!";
    out.warning_red = true;
  }
  // Rounding comes first so that the field length follows from the distance as shown: 3000.4
  // becomes 3000, and 3000 / 0.6 gives 5000. Both tests below then compare these whole numbers
  // with the runway.
  s.LandingDistanceFt = R0(s.LandingDistanceFt);
  s.LandingFieldLengthFt = std::floor(s.LandingDistanceFt / 0.6 + 0.5);
  if (s.LandingFieldLengthFt > s.RunwayLengthFt) {
    out.warning = "Lnding Field Length > Runway Length!";
    out.warning_red = true;
  }
  // A positive distance beyond the runway also fails the field-length test, since that length is
  // the distance divided by 0.6. Testing it last lets the graver message win.
  if (s.LandingDistanceFt > s.RunwayLengthFt) {
    out.warning = "Landing Distance > Runway Length!";
    out.warning_red = true;
    if (s.FormSizeMode == 10 || s.FormSizeMode == 11)
      out.warning_bold = 1;
    if (s.FormSizeMode == 12)
      out.warning_bold = 0;
    if (s.FormSizeMode == 3)
      out.warning_font_pt = 16;
  }
}

void RoundLandingResultsForDisplay() {
  PerformanceState &s = State();
  // The loop goes through pointers so that the rounded values replace the stored ones; later
  // readers of the state no longer see the fractions.
  for (double *whole :
       {&s.PressAltFt, &s.GrossWeightLb, &s.LDWLimitClimbLb, &s.LandingDistanceFt,
        &s.DryLandingDistanceFt, &s.LandingFieldLengthFt, &s.DryLandingFieldLengthFt,
        &s.LDWLimitDistanceLb, &s.LDWLimitFieldLengthLb})
    *whole = R0(*whole);
  s.ApproachClimbGradientPct = R1(s.ApproachClimbGradientPct);
  s.LandingClimbGradientPct = R1(s.LandingClimbGradientPct);
  s.VrefKt = R0(s.VrefKt);
  s.ApproachClimbSpeedKt = R0(s.ApproachClimbSpeedKt);
}

// Reads the state as it stands, so RoundLandingResultsForDisplay belongs before it: an unrounded
// 9999.6 would still pick the label meant for four digits.
std::string BuildLandingOutputA() {
  const PerformanceState &s = State();
  std::string a;
  Line(a, "Landing Weight ....... ", s.GrossWeightLb, " (lb)");
  a += std::string("Weight Limited By:") + kCrLf;
  Line(a,
       Fit(s.LDWLimitClimbLb, 10000, " By Climb Requirements.....  ",
           " By Climb Requirements..... "),
       s.LDWLimitClimbLb, " (lb)");
  Line(a,
       Fit(s.LDWLimitDistanceLb, 10000, " By Landing Distance........ ",
           " By Landing Distance....... "),
       s.LDWLimitDistanceLb, " (lb)");
  Line(a,
       Fit(s.LDWLimitFieldLengthLb, 10000, " By Landing Field Length.... ",
           " By Landing Field Length... "),
       s.LDWLimitFieldLengthLb, " (lb)");
  a += kCrLf;
  Line(a, Fit(s.LandingDistanceFt, 10000, "Landing Distance ......  ", "Landing Distance .....  "),
       s.LandingDistanceFt, " (ft)");
  Line(a,
       Fit(s.LandingFieldLengthFt, 10000, "Land. Field Length ....  ", "Land. Field Length ...  "),
       s.LandingFieldLengthFt, " (ft)");
  a += kCrLf;
  Line(a, "Land. Climb Gradient: ", s.LandingClimbGradientPct, " (%)");
  Line(a, "Appr. Climb Gradient: ", s.ApproachClimbGradientPct, " (%)");
  return a;
}

std::string BuildLandingOutputB() {
  PerformanceState &s = State();
  std::string b;
  // Rounded for this line only, halves upward; PressAltFt itself is not changed here.
  Line(b, " (Pr. Alt.=  ", std::floor(s.PressAltFt + 0.5), " ft)");
  // Rounding precedes the sign test, so a wind of -0.3 kt counts as zero and gets the headwind
  // wording. A tailwind is stored negative and printed with its sign turned.
  s.HeadwindKt = R0(s.HeadwindKt);
  if (s.HeadwindKt >= 0)
    Line(b, " (", s.HeadwindKt, " kts, Headwind)");
  else
    Line(b, " (", -s.HeadwindKt, " kts, Tailwind)");
  b += kCrLf;
  Line(b, Fit(s.VrefKt, 100, "Landing Speed Vref....  ", "Landing Speed Vref.... "), s.VrefKt,
       " (Kts)");
  Line(b, "Approach Climb Speed.. ", s.ApproachClimbSpeedKt, " (Kts)");
  // The dry figures are added for comparison only when the condition code is above kRunwayDry;
  // otherwise the text ends after the speeds.
  if (s.RunwayCondition > kRunwayDry) {
    b += std::string(26, '-') + kCrLf;
    b += std::string("Dry Runway Landing") + kCrLf;
    Line(b, Fit(s.DryLandingDistanceFt, 10000, "Distance ...  ", "Distance ..  "),
         s.DryLandingDistanceFt, " (ft)");
    Line(b, Fit(s.DryLandingFieldLengthFt, 10000, "Field Length. ", "Field Length "),
         s.DryLandingFieldLengthFt, " (ft)");
    b += kCrLf;
  }
  return b;
}

} // namespace zarn
