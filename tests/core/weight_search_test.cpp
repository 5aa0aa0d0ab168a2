// The step-down walk the weight-limit searches share.
#include "core/weight_search.h"

#include <vector>

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(StepDownPass, FormsEachTrialFromTheLastAndStopsWhereTheTrialSays) {
  ResetState();
  PerformanceState &s = State();
  s.GrossWeightLb = 35650;
  std::vector<double> trials;
  const TrialVerdict end = StepDownPass(293, [&](int round) {
    trials.push_back(s.GrossWeightLb);
    EXPECT_EQ(s.SearchNextWeightLb, s.GrossWeightLb);
    EXPECT_EQ(s.SearchWeightLb, round == 0 ? 35650 : trials[trials.size() - 2]);
    return round == 2 ? TrialVerdict::Found : TrialVerdict::NotYet;
  });
  EXPECT_EQ(end, TrialVerdict::Found);
  EXPECT_EQ(trials, (std::vector<double>{35357, 35064, 34771}));
  EXPECT_EQ(s.SearchWeightLb, 35064);
}

TEST(StepDownPass, EndsOffTheChartWhenTheTrialSaysSoOrNeverFinds) {
  ResetState();
  State().GrossWeightLb = 30000;
  int rounds = 0;
  EXPECT_EQ(StepDownPass(1, [&](int) {
              ++rounds;
              return rounds == 4 ? TrialVerdict::OffChart : TrialVerdict::NotYet;
            }),
            TrialVerdict::OffChart);
  EXPECT_EQ(rounds, 4);
  // A trial that never decides (a result that is not a number, say) cannot
  // keep the search going.
  rounds = 0;
  EXPECT_EQ(StepDownPass(0, [&](int) {
              ++rounds;
              return TrialVerdict::NotYet;
            }),
            TrialVerdict::OffChart);
  EXPECT_EQ(rounds, kMaxSearchTrials);
}

} // namespace
} // namespace zarn
