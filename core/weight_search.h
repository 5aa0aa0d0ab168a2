#pragma once
// The step-down walk over trial weights that every weight-limit search
// shares: the takeoff field-length and obstacle searches and the landing
// bisections. Each search brings its own step, its own test of a trial
// weight, and its own stop rule.

#include "core/performance_state.h"

namespace zarn {

/// What a trial weight told the search.
enum class TrialVerdict {
  Found,    ///< the weight sought; the walk ends
  NotYet,   ///< walk on, one step further
  OffChart, ///< no weight down to the minimum will do; the search ends
};

/// Far more trials than any search needs (about 50 in a takeoff pass, 14
/// in a landing bisection); a walk that reaches it ends off the chart, so
/// that no result can keep a search going.
inline constexpr int kMaxSearchTrials = 1000;

/// Trial weights from `from` down: w = from − step, then w − step, and so
/// on, each judged by trial(w, round), round 0 being the first. The trial
/// may change `step` for the rounds after it (the landing bisection halves
/// it, and turns it negative to walk up). Returns Found or OffChart; after
/// kMaxSearchTrials rounds, OffChart. A trial whose result is not a number
/// must not say Found.
template <class Trial> TrialVerdict StepDownSearch(double from, double &step, Trial &&trial) {
  double w = from;
  for (int round = 0; round < kMaxSearchTrials; ++round) {
    w = w - step;
    const TrialVerdict v = trial(w, round);
    if (v != TrialVerdict::NotYet)
      return v;
  }
  return TrialVerdict::OffChart;
}

/// The takeoff searches keep their bracket in the shared state: the weight
/// that was too heavy in SearchWeightLb, the trial in SearchNextWeightLb and
/// GrossWeightLb.
inline void TakeTrialWeight(double w) {
  PerformanceState &s = State();
  s.SearchWeightLb = s.GrossWeightLb;
  s.SearchNextWeightLb = w;
  s.GrossWeightLb = w;
}

} // namespace zarn
