// Contaminated takeoff routing on entry doubles: each runway condition and
// flap setting reaches its own entries, VR and V2 are copied into the result,
// and a value outside the chains calls nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_routers.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/entry_doubles.h"

namespace zarn {
namespace {

using test::Entries;

// Runs one router on a fresh log and returns the names of the entries it called, in order. The
// reset has to come before each run: the callers compare the whole list, so a call left from the
// run before would fail them. The list is returned by value, so a later reset leaves it unchanged.
std::vector<std::string> CallsOf(void (*router)(), int condition, int flaps) {
  test::ResetEntryDoubles();
  State().RunwayCondition = condition;
  State().FlapIndex = flaps;
  router();
  return Entries().calls;
}

using Calls = std::vector<std::string>;

TEST(ContaminatedRouting, EachContaminantAndFlapSettingReachesItsEntries) {
  const struct {
    int condition, flaps;
    void (*tofl_router)();
    const char *tofl, *v1, *vr, *v2;
  } cases[] = {
      {2, 0, RouteTOFLCntam2, "CalcTOFLCntam2F00", "CalcV1Cntam2F00", "CalcVRCntam2F00",
       "CalcV2Cntam2F00"},
      {2, 1, RouteTOFLCntam2, "CalcTOFLCntam2F12", "CalcV1Cntam2F12", "CalcVRCntam2F12",
       "CalcV2Cntam2F12"},
      {2, 2, RouteTOFLCntam2, "CalcTOFLCntam2F20", "CalcV1Cntam2F20", "CalcVRCntam2F20",
       "CalcV2Cntam2F20"},
      // Compacted snow and wet ice have no V2 of their own: the slush group's serves.
      {3, 0, RouteTOFLCntam3, "CalcTOFLCntam3F00", "CalcV1Cntam3F00", "CalcVRCntam3F00",
       "CalcV2Cntam2F00"},
      {3, 1, RouteTOFLCntam3, "CalcTOFLCntam3F12", "CalcV1Cntam3F12", "CalcVRCntam3F12",
       "CalcV2Cntam2F12"},
      {3, 2, RouteTOFLCntam3, "CalcTOFLCntam3F20", "CalcV1Cntam3F20", "CalcVRCntam3F20",
       "CalcV2Cntam2F20"},
      {4, 0, RouteTOFLCntam4, "CalcTOFLCntam4F00", "CalcV1Cntam4F00", "CalcVRCntam4F00",
       "CalcV2Cntam2F00"},
      {4, 1, RouteTOFLCntam4, "CalcTOFLCntam4F12", "CalcV1Cntam4F12", "CalcVRCntam4F12",
       "CalcV2Cntam2F12"},
      {4, 2, RouteTOFLCntam4, "CalcTOFLCntam4F20", "CalcV1Cntam4F20", "CalcVRCntam4F20",
       "CalcV2Cntam2F20"},
  };
  // Each row drives four routers, each in a run of its own. Comparing with a one-name list also
  // fails a router that calls a second entry or the right one twice.
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << c.condition << ", flaps " << c.flaps);
    EXPECT_EQ(CallsOf(c.tofl_router, c.condition, c.flaps), Calls{c.tofl});
    EXPECT_EQ(CallsOf(RouteV1Cntam, c.condition, c.flaps), Calls{c.v1});
    EXPECT_EQ(CallsOf(RouteVRCntam, c.condition, c.flaps), Calls{c.vr});
    // The expected V2 entry changes with the flaps alone: condition 4 with flaps 1 still expects
    // CalcV2Cntam2F12, as conditions 2 and 3 do.
    EXPECT_EQ(CallsOf(RouteV2Cntam, c.condition, c.flaps), Calls{c.v2});
  }
}

TEST(ContaminatedRouting, TheDistanceRoutersSelectOnFlapsOnly) {
  // RouteTOFL calls the router of the condition; the router itself looks at
  // the flap setting alone.
  EXPECT_EQ(CallsOf(RouteTOFLCntam3, 2, 1), Calls{"CalcTOFLCntam3F12"});
  // Condition 0 would stop the V1 and VR routers, yet the distance router still reaches its
  // flaps-2 entry.
  EXPECT_EQ(CallsOf(RouteTOFLCntam2, 0, 2), Calls{"CalcTOFLCntam2F20"});
}

TEST(ContaminatedRouting, ResultsReachTheirVariables) {
  test::ResetEntryDoubles();
  PerformanceState &s = State();
  s.RunwayCondition = 3;
  s.FlapIndex = 0;
  // Four different figures, so that one landing in another's variable shows.
  Entries().v1_kt = 111;
  Entries().vr_kt = 122;
  Entries().v2_kt = 133;
  Entries().tofl_ft = 7777;
  // -1 is none of the entries' figures: a copy that was not made, or one made too early, can be
  // told from the preset.
  s.V1Kt = s.VRKt = s.V2Kt = -1;
  RouteV1Cntam();
  EXPECT_EQ(s.ContamV1Kt, 111);
  EXPECT_EQ(s.V1Kt, -1); // taken on by the takeoff router
  RouteVRCntam();
  EXPECT_EQ(s.ContamVRKt, 122);
  EXPECT_EQ(s.VRKt, 122);
  RouteV2Cntam();
  EXPECT_EQ(s.ContamV2Kt, 133);
  EXPECT_EQ(s.V2Kt, 133);
  RouteTOFLCntam3();
  EXPECT_EQ(s.TOFLContamFt, 7777);
}

// The rows leave the chains in two ways. With a condition of 0, 1 or 5 and valid flaps, only the
// V1 and VR routers call nothing; with flaps of 3 or -1 none of the six calls an entry.
TEST(ContaminatedRouting, AValueOutsideTheChainsCallsNothingButVRAndV2AreStillCopied) {
  const struct {
    const char *name;
    int condition, flaps;
    bool v2_runs; // V2 does not look at the runway condition
  } cases[] = {
      {"dry", 0, 0, true},      {"wet", 1, 1, true},        {"condition 5", 5, 2, true},
      {"flaps 3", 2, 3, false}, {"flaps -1", 4, -1, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (void (*router)() : {RouteV1Cntam, RouteVRCntam, RouteTOFLCntam2, RouteTOFLCntam3,
                             RouteTOFLCntam4, RouteV2Cntam}) {
      test::ResetEntryDoubles();
      PerformanceState &s = State();
      s.RunwayCondition = c.condition;
      s.FlapIndex = c.flaps;
      // Presets stand in for figures left by an earlier run. They differ from each other and from
      // the 0 in VRKt and V2Kt, so both an overwrite and a copy show.
      s.ContamV1Kt = 101;
      s.ContamVRKt = 102;
      s.ContamV2Kt = 103;
      s.TOFLContamFt = 104;
      s.VRKt = s.V2Kt = 0;
      router();
      const bool tofl =
          router == RouteTOFLCntam2 || router == RouteTOFLCntam3 || router == RouteTOFLCntam4;
      // Example: for "dry" (condition 0, flaps 0) V2 and the three distance routers run, while V1
      // and VR do not.
      const bool runs =
          (router == RouteV2Cntam && c.v2_runs) || (tofl && c.flaps >= 0 && c.flaps <= 2);
      EXPECT_EQ(Entries().calls.size(), runs ? 1u : 0u);
      // An entry that runs may write its own figure, so the presets are checked only where none
      // ran.
      if (!runs) {
        EXPECT_EQ(s.ContamV1Kt, 101);
        EXPECT_EQ(s.ContamVRKt, 102);
        EXPECT_EQ(s.ContamV2Kt, 103);
        EXPECT_EQ(s.TOFLContamFt, 104);
      }
      // No row here lets VR reach an entry, so the copy takes the preset 102: the result shows
      // whatever ContamVRKt held before.
      if (router == RouteVRCntam) {
        EXPECT_EQ(s.VRKt, 102);
      }
      // V2 is copied on both paths: the double's figure when the entry ran, otherwise the preset
      // 103.
      if (router == RouteV2Cntam) {
        EXPECT_EQ(s.V2Kt, runs ? Entries().v2_kt : 103);
      }
    }
  }
}

} // namespace
} // namespace zarn
