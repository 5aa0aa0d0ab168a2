#include "takeoff/field_length_limits.h"

#include <cmath>

#include "core/performance_state.h"
#include "core/weight_search.h"
#include "takeoff/takeoff_routers.h"

namespace zarn {

namespace {

/// The distance fits the runway. Written "fits" so that a distance that is
/// not a number never fits.
bool Fits() {
  const PerformanceState &s = State();
  return s.TOFLFt <= s.RunwayLengthFt;
}

void FieldLengthOffChart() {
  PerformanceState &s = State();
  s.TOWLimitLb[1] = 0;
  s.OffChart = -1;
}

/// Stop at the minimum weight: the trial's whole-pound part at or below the
/// minimum's (dry and wet), or below it (contaminated). Only a weight formed
/// after a distance that was too long is tested, and it is not evaluated.
bool AtMinimum(double weight, bool or_equal) {
  const double w = std::floor(weight);
  const double min = std::floor(State().MinTakeoffWeightLb);
  return or_equal ? w <= min : w < min;
}

/// One stage from the too-long weight in GrossWeightLb down to the first
/// weight that fits. `long_ft` follows the last too-long distance and
/// `short_ft` the latest one when given. Returns false when the search ended
/// off the chart.
bool Stage(double step, bool or_equal, double *long_ft, double *short_ft) {
  PerformanceState &s = State();
  const TrialVerdict end = StepDownSearch(s.GrossWeightLb, step, [&](double w, int round) {
    TakeTrialWeight(w);
    if (round > 0 && AtMinimum(w, or_equal))
      return TrialVerdict::OffChart;
    RouteTOFL();
    if (short_ft)
      *short_ft = s.TOFLFt;
    if (Fits())
      return TrialVerdict::Found;
    if (long_ft)
      *long_ft = s.TOFLFt;
    return TrialVerdict::NotYet;
  });
  if (end == TrialVerdict::Found)
    return true;
  FieldLengthOffChart();
  return false;
}

void FindWtLimDryWet(double first_divisor, double second_divisor) {
  PerformanceState &s = State();
  s.GrossWeightLb = s.MaxTakeoffWeightLb;
  RouteTOFL();
  s.TOFLFt = std::floor(s.TOFLFt + 0.5);
  const bool fits_at_max = Fits();
  double step = (s.GrossWeightLb - s.MinTakeoffWeightLb) / first_divisor;
  if (fits_at_max) {
    // A fit at the maximum (rounded) skips the coarse stage.
    s.SearchWeightLb = s.GrossWeightLb;
    s.SearchNextWeightLb = s.SearchWeightLb - step;
  } else if (!Stage(step, true, nullptr, nullptr)) {
    return;
  }
  step /= second_divisor;
  s.GrossWeightLb = s.SearchWeightLb;
  RouteTOFL();
  double long_ft = s.TOFLFt;
  double short_ft = s.TOFLFt;
  if (!Stage(step, true, &long_ft, &short_ft))
    return;
  // The weight at which the straight line through (SearchWeightLb, long) and
  // (SearchNextWeightLb, short) reaches the runway length. When the long
  // distance fits already there is no bracket: the upper weight is the limit.
  double limit = s.SearchWeightLb;
  if (!(long_ft <= s.RunwayLengthFt)) {
    limit = s.SearchWeightLb - (s.SearchWeightLb - s.SearchNextWeightLb) *
                                   (long_ft - s.RunwayLengthFt) / (long_ft - short_ft);
    if (!std::isfinite(limit))
      limit = s.SearchNextWeightLb; // the weight that fitted
  }
  if (limit > s.MaxTakeoffWeightLb)
    limit = s.MaxTakeoffWeightLb;
  s.TOWLimitLb[1] = limit;
  s.GrossWeightLb = limit;
}

} // namespace

void FindWtLimTOFLDry() { FindWtLimDryWet(50, 20); }

void FindWtLimTOFLWet() { FindWtLimDryWet(20, 10); }

void FindWtLimTOFLContam() {
  PerformanceState &s = State();
  // The distance compared is TOFLFt as the router leaves it: the contaminated
  // distance with its factors, never shorter than the dry distance.
  s.GrossWeightLb = s.MaxTakeoffWeightLb;
  RouteTOFL();
  if (Fits()) {
    s.TOWLimitLb[1] = s.GrossWeightLb;
    return;
  }
  double step = (s.GrossWeightLb - s.MinTakeoffWeightLb) / 50;
  const double divisors[3] = {1, 50, 16};
  for (int stage = 0; stage < 3; ++stage) {
    if (stage > 0) {
      // No distance is evaluated at SearchWeightLb: the first trial is one step below.
      step /= divisors[stage];
      s.GrossWeightLb = s.SearchWeightLb;
    }
    if (!Stage(step, false, nullptr, nullptr))
      return;
  }
  s.TOWLimitLb[1] = s.GrossWeightLb;
}

} // namespace zarn
