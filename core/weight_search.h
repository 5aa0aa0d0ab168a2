#pragma once
// The step-down walk over trial weights that the weight-limit searches
// share. Each search brings its own step, its own test of a trial weight and
// its own stop at the minimum weight.

#include "core/performance_state.h"

namespace zarn {

/// What a trial weight told the search.
enum class TrialVerdict {
  Found,    ///< the weight sought; the pass ends
  NotYet,   ///< too heavy: the next weight is one step lower
  OffChart, ///< no weight down to the minimum will do; the search ends
};

/// Far more trials than a pass of any search needs (about 50); a pass that
/// reaches it ends off the chart, so that no result can keep a search going.
inline constexpr int kMaxSearchTrials = 1000;

/// One pass of a step-down search, from the weight in GrossWeightLb (the
/// last that was too heavy). Each round forms the next trial weight,
/// SearchWeightLb = GrossWeightLb and SearchNextWeightLb = GrossWeightLb =
/// SearchWeightLb − step, then calls trial(round), round 0 being the first.
/// Returns Found or OffChart; after kMaxSearchTrials rounds, OffChart.
/// A trial whose result is not a number must not say Found.
template <class Trial> TrialVerdict StepDownPass(double step, Trial &&trial) {
  PerformanceState &s = State();
  for (int round = 0; round < kMaxSearchTrials; ++round) {
    s.SearchWeightLb = s.GrossWeightLb;
    s.SearchNextWeightLb = s.SearchWeightLb - step;
    s.GrossWeightLb = s.SearchNextWeightLb;
    const TrialVerdict v = trial(round);
    if (v != TrialVerdict::NotYet)
      return v;
  }
  return TrialVerdict::OffChart;
}

} // namespace zarn
