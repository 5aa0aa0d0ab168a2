// Takeoff routers on chart doubles: which module each router reaches by flap
// setting and runway condition, and how the takeoff distance is combined.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff/takeoff_routers.h"
#include "tests/takeoff/chart_doubles.h"

namespace zarn {
namespace {

using test::Doubles;

using Calls = std::vector<std::string>;

// Routers read the flap index and runway condition from the shared State(), so a test writes
// those, runs one router, and then looks at the call names the doubles recorded or at the result
// left in State(). The first test checks only which modules are reached and in what order. The
// others give the doubles chosen results and check what the router makes of them.
class Routers : public ::testing::Test {
protected:
  // Runs once per test, so tests that go through several cases reset the doubles again themselves.
  void SetUp() override { test::ResetDoubles(); }
  // The reset comes first so that the list holds this router's calls alone; it is returned by
  // value and outlives the next reset.
  static std::vector<std::string> CallsOf(void (*router)(), int flaps, int condition) {
    test::ResetDoubles();
    State().FlapIndex = flaps;
    State().RunwayCondition = condition;
    router();
    return Doubles().calls;
  }
};

TEST_F(Routers, ByFlapsAndCondition) {
  const struct {
    const char *router;
    // Takes no arguments, which is why RouteSecondSegGrad has a test of its own.
    void (*proc)();
    int flaps, condition;
    // Compared in order: for takeoff distance the dry chart must come before the wet or
    // contaminated one. An empty list means no module may be reached.
    Calls calls;
  } cases[] = {
      {"V1 dry", RouteV1, 0, 0, {"CalcV1F00"}},
      {"V1 wet", RouteV1, 1, 1, {"CalcV1WetF12"}},
      {"V1 slush", RouteV1, 2, 2, {"RouteV1Cntam"}},
      {"VR dry", RouteVR, 2, 0, {"CalcVRF20"}},
      {"VR wet", RouteVR, 0, 1, {"CalcVRWetF00"}},
      {"VR wet ice", RouteVR, 1, 4, {"RouteVRCntam"}},
      {"V2 wet: the dry V2", RouteV2, 1, 1, {"CalcV2F12"}},
      {"V2 compacted snow", RouteV2, 0, 3, {"RouteV2Cntam"}},
      {"TOFL wet", RouteTOFL, 2, 1, {"CalcTOFLF20", "CalcTOFLWetF20"}},
      {"TOFL wet ice", RouteTOFL, 0, 4, {"CalcTOFLF00", "RouteTOFLCntam4"}},
      {"TOFL compacted snow", RouteTOFL, 1, 3, {"CalcTOFLF12", "RouteTOFLCntam3"}},
      {"climb dry", RouteClimbWt, 2, 0, {"ClimbWtF20"}},
      {"climb slush", RouteClimbWt, 1, 2, {"ClimbWtF12", "ClimbWtCntam"}},
      {"brake energy flaps 12", RouteBrakeEnergyWt, 1, 3, {"BrakeEnergyWtF12"}},
      {"brake energy flaps 20: no chart", RouteBrakeEnergyWt, 2, 0, {}},
      {"unknown flap setting", RouteV1, 3, 0, {}},
      {"unknown runway condition", RouteVR, 0, -1, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.router);
    EXPECT_EQ(CallsOf(c.proc, c.flaps, c.condition), c.calls);
  }
}

TEST_F(Routers, ResultsByCondition) {
  Doubles().v1 = 111;
  State().RunwayCondition = 3;
  State().V1Kt = 1;
  RouteV1();
  EXPECT_EQ(State().V1Kt, Doubles().contam_v1); // the contaminated V1 is copied

  // No brake-energy module is called with flap index 2, so the router itself must replace the 1
  // with 35650.
  test::ResetDoubles();
  State().FlapIndex = 2;
  State().TOWLimitLb[3] = 1;
  RouteBrakeEnergyWt();
  EXPECT_EQ(State().TOWLimitLb[3], 35650);

  // On slush both climb modules run; the second one's 30000 must stand, not the first one's 34000.
  test::ResetDoubles();
  Doubles().climb_wt = 34000;
  Doubles().climb_cntam = 30000;
  State().RunwayCondition = 2;
  RouteClimbWt();
  EXPECT_EQ(State().TOWLimitLb[2], 30000); // the contaminated limit alone

  test::ResetDoubles();
  State().V1Kt = 42;
  State().FlapIndex = 5;
  RouteV1();
  EXPECT_EQ(State().V1Kt, 42); // nothing called, the value kept
}

// The state holds 1000 and 15, unlike the arguments, so the recorded pair shows which of them
// reached the chart.
TEST_F(Routers, SecondSegmentGradientTakesItsArguments) {
  State().FlapIndex = 1;
  State().PressAltFt = 1000;
  State().OATDegC = 15;
  RouteSecondSegGrad(2500, -3.5);
  EXPECT_EQ(Doubles().calls, Calls{"CalcSecondSegGradF12"});
  ASSERT_EQ(Doubles().gradient_at.size(), 1u);
  EXPECT_EQ(Doubles().gradient_at[0], std::pair(2500.0, -3.5));
}

// Inoperative A/B, ASK and TR cost 1.1, 1.5 and, on a dry runway, 1.05. Wet takes the longer
// distance and factors that: 5000 against 4800 gives 5000 x 1.1 = 5500. Contaminated is factored
// before comparing: 5000 x 1.1 x 1.5 = 8250 is below the dry 9000, so 9000 stands without factors.
TEST_F(Routers, TakeoffDistanceFactors) {
  const struct {
    const char *name;
    int condition, ab, ask, tr;
    double dry, wet, contam, tofl, contam_after;
  } cases[] = {
      {"dry, all operative", 0, 1, 1, 1, 5000, 0, 0, 5000, 0},
      {"dry, A/B and reversers inoperative", 0, 0, 1, 0, 5000, 0, 0, 5000 * 1.1 * 1.05, 0},
      {"dry, all inoperative", 0, 0, 0, 0, 4000, 0, 0, 4000 * 1.1 * 1.5 * 1.05, 0},
      {"wet longer than dry", 1, 1, 0, 1, 5000, 5600, 0, 5600 * 1.5, 0},
      {"wet shorter than dry: dry", 1, 0, 1, 1, 5000, 4800, 0, 5000 * 1.1, 0},
      {"slush, reversers inoperative: no 1.05", 2, 0, 1, 0, 5000, 0, 6000, 6000 * 1.1, 6000 * 1.1},
      {"wet ice, factored shorter than dry: dry unfactored", 4, 0, 0, 1, 9000, 0, 5000, 9000,
       5000 * 1.1 * 1.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetDoubles();
    Doubles().tofl_dry = [&](double) { return c.dry; };
    Doubles().tofl_wet = [&](double) { return c.wet; };
    Doubles().tofl_contam = [&](double) { return c.contam; };
    State().RunwayCondition = c.condition;
    State().ABOperative = c.ab;
    State().ASKOperative = c.ask;
    State().TROperative = c.tr;
    RouteTOFL();
    // The factored products may differ in their last bits with the order of multiplication; the
    // dry distance is not multiplied, so it is compared exactly.
    EXPECT_DOUBLE_EQ(State().TOFLFt, c.tofl);
    EXPECT_EQ(State().TOFLDryFt, c.dry); // never changed by the factors
    // In the dry and wet rows contam_after is only a filler 0 and is not checked.
    if (c.condition > 1) {
      EXPECT_DOUBLE_EQ(State().TOFLContamFt, c.contam_after);
    }
  }
}

} // namespace
} // namespace zarn
