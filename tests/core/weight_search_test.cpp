// The step-down walk the weight-limit searches share.
#include "core/weight_search.h"

#include <vector>

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(StepDownSearch, WalksDownByTheStepUntilTheTrialDecides) {
  std::vector<double> trials;
  double step = 293;
  const TrialVerdict end = StepDownSearch(35650, step, [&](double w, int round) {
    trials.push_back(w);
    return round == 2 ? TrialVerdict::Found : TrialVerdict::NotYet;
  });
  EXPECT_EQ(end, TrialVerdict::Found);
  EXPECT_EQ(trials, (std::vector<double>{35357, 35064, 34771}));
}

// The landing bisection turns and halves the step from its trials.
TEST(StepDownSearch, TheTrialMayChangeTheStep) {
  std::vector<double> trials;
  double step = 5000;
  StepDownSearch(30000, step, [&](double w, int round) {
    trials.push_back(w);
    step = round % 2 == 0 ? -2500.0 / (1 << round) : 2500.0 / (1 << round);
    return round == 3 ? TrialVerdict::Found : TrialVerdict::NotYet;
  });
  EXPECT_EQ(trials, (std::vector<double>{25000, 27500, 26250, 26875}));
}

TEST(StepDownSearch, EndsOffTheChartWhenTheTrialSaysSoOrNeverDecides) {
  int rounds = 0;
  double step = 1;
  EXPECT_EQ(StepDownSearch(30000, step,
                           [&](double, int) {
                             ++rounds;
                             return rounds == 4 ? TrialVerdict::OffChart : TrialVerdict::NotYet;
                           }),
            TrialVerdict::OffChart);
  EXPECT_EQ(rounds, 4);
  // A trial that never decides (a result that is not a number, say) cannot
  // keep the search going.
  rounds = 0;
  step = 0;
  EXPECT_EQ(StepDownSearch(30000, step,
                           [&](double, int) {
                             ++rounds;
                             return TrialVerdict::NotYet;
                           }),
            TrialVerdict::OffChart);
  EXPECT_EQ(rounds, kMaxSearchTrials);
}

// The takeoff searches keep their bracket in the shared state.
TEST(StepDownSearch, TakeTrialWeightKeepsTheBracket) {
  ResetState();
  PerformanceState &s = State();
  s.GrossWeightLb = 35650;
  TakeTrialWeight(35357);
  EXPECT_EQ(s.SearchWeightLb, 35650);
  EXPECT_EQ(s.SearchNextWeightLb, 35357);
  EXPECT_EQ(s.GrossWeightLb, 35357);
}

} // namespace
} // namespace zarn
