// Flight-path geometry and the required-gradient charts: the read-offs each
// chart must show, its shape, and the edge cases of the segment choice.
#include <cmath>

#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "takeoff/flight_path.h"
#include "takeoff_charts/thrust_speeds_gradients/flight_path_tables.h"

namespace zarn {
namespace {

using namespace flight_path;

// Gives each test a fresh state. Loops inside a test share it, so a case must set every input that
// an earlier case changed.
class FlightPath : public ::testing::Test {
protected:
  void SetUp() override { ResetState(); }
  // Places the obstacle in flight-path coordinates: feet beyond the end of the takeoff distance
  // and feet of height. Some procedures overwrite these fields, so it is called again before each
  // new case.
  static void Obstacle(double D, double H) {
    State().ObstaclePathDistanceFt = D;
    State().ObstaclePathHeightFt = H;
  }
};

TEST_F(FlightPath, LevelOffHeightHasItsMinimum) {
  Obstacle(20000, 300);
  CalcLevelOffHeight();
  // 300 + 35 + 0.008 × 20000 = 495 ft. The second obstacle gives 100 + 35 + 40 = 175 ft, which is
  // raised to the 400 ft minimum.
  EXPECT_DOUBLE_EQ(State().LevelOffHeightFt, 495);
  Obstacle(5000, 100);
  CalcLevelOffHeight();
  EXPECT_EQ(State().LevelOffHeightFt, 400);
}

TEST_F(FlightPath, TemperatureFactor) {
  const struct {
    double deviation, factor;
  } cases[] = {{-50, 1.2099}, {-40, 1.1612}, {-20, 1.0752}, {0, 1}, {20, 0.9354}, {40, 0.8777}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.deviation);
    State().LevelOffHeightFt = 1000;
    State().ISADeviationDegC = c.deviation;
    TempCorrLevelOffHt();
    // The tolerance is half a unit of the fourth decimal, the precision of the factors in the
    // table. With a level-off height of 1000 ft the quotient is the factor itself.
    EXPECT_NEAR(State().TrueLevelOffHeightFt / 1000, c.factor, 5e-5);
  }
  State().LevelOffHeightFt = 1234.5;
  State().ISADeviationDegC = 0;
  TempCorrLevelOffHt();
  EXPECT_EQ(State().TrueLevelOffHeightFt, 1234.5); // exactly L at standard temperature
}

// Height in feet, headwind in knots, and the two expected distances in whole feet. A level of 0
// means that the level-acceleration end is not compared.
struct SegmentEndCase {
  double H;
  int flaps;
  double wind, second, level;
};

TEST_F(FlightPath, SegmentEndReadOffs) {
  const SegmentEndCase cases[] = {
      {0, 0, 0, 17883, 56609},     {500, 0, 0, 26391, 57262},   {1000, 0, 0, 34885, 57915},
      {2000, 0, 0, 51662, 59115},  {0, 0, 20, 16367, 53170},    {500, 0, 20, 23992, 53720},
      {1000, 0, 20, 32077, 54270}, {2000, 0, 20, 47818, 55334}, {0, 1, 0, 15658, 52041},
      {500, 1, 0, 22147, 52385},   {1000, 2, 0, 28613, 52728},  {2000, 2, 0, 41484, 53520},
      {0, 1, 20, 13976, 47787},    {500, 1, 20, 20533, 48275},  {1000, 2, 20, 27052, 48782},
      {2000, 2, 20, 39085, 49592}, {1646.61, 0, 0, 45733, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "H " << c.H << " flaps " << c.flaps << " wind " << c.wind);
    ResetState();
    Obstacle(0, c.H);
    State().FlapIndex = c.flaps;
    State().HeadwindKt = c.wind;
    Segment2EndDist();
    // Runs second, because both procedures leave their answer in ChartResult and the check below
    // expects the level-acceleration distance there.
    Segment3EndDist();
    // For 500 ft, flaps 0, calm: 17.016417 × 500 + 17882.733 = 26390.9, read off as 26391. The
    // level-acceleration end is 1.30592 × 500 + 56608.978 = 57261.9, or 57262.
    EXPECT_EQ(R0(State().Segment2EndDistanceFt), c.second);
    EXPECT_EQ(State().ChartResult, State().Segment3EndDistanceFt);
    if (c.level != 0) {
      EXPECT_EQ(R0(State().Segment3EndDistanceFt), c.level);
    }
  }
}

TEST_F(FlightPath, SegmentEndWind) {
  for (int flaps : {0, 1}) {
    SCOPED_TRACE(flaps);
    State().FlapIndex = flaps;
    Obstacle(0, 800);
    // Returns both end distances for one wind, leaving flaps and obstacle as the loop set them.
    auto ends = [](double wind) {
      State().HeadwindKt = wind;
      Segment2EndDist();
      Segment3EndDist();
      return std::pair{State().Segment2EndDistanceFt, State().Segment3EndDistanceFt};
    };
    const auto calm = ends(0), tail = ends(-5), half = ends(10), full = ends(20);
    // A tailwind counts as calm, to the bit. Headwind is interpolated linearly between the calm
    // and 20 kt curves, so 10 kt gives the mean of the two, apart from rounding.
    EXPECT_EQ(tail, calm);
    EXPECT_NEAR(half.first, (calm.first + full.first) / 2, 1e-9);
    EXPECT_NEAR(half.second, (calm.second + full.second) / 2, 1e-9);
  }
}

TEST_F(FlightPath, SegmentChoice) {
  // Distance alone does not decide. At 12000 ft the heights 1469 and 1169 give level-off at 1600
  // and 1300 ft and different segments, while 9000 ft stays in segment 0 with level-off at 1907
  // ft. The SID point gives 1646.61 + 35 + 318.39 = 2000 ft, and 70000 ft lies past the 57262 ft
  // calm flaps 0 read-off for 500 ft.
  const struct {
    const char *name;
    double D, H;
    int segment;
  } cases[] = {
      {"near, high level-off: second segment", 9000, 1800, 0},
      {"far, level-off 1600 ft: level acceleration", 12000, 1600 - 96 - 35, 2},
      {"far, level-off 1300 ft: second segment", 12000, 1300 - 96 - 35, 1},
      {"SID 300 ft/nm to 2000 ft above the field", 39798.55, 1646.61, 2},
      {"past the level acceleration", 70000, 500, 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Obstacle(c.D, c.H);
    SelectPathSegment();
    EXPECT_EQ(State().FlightPathSegment, c.segment);
  }
  // Left by the last case: 500 + 35 + 560 = 1095. The choice therefore also stores the level-off
  // height, without a separate call.
  EXPECT_EQ(R0(State().LevelOffHeightFt), 1095);
}

TEST_F(FlightPath, RequiredGradientReadOffs) {
  // The router rows repeat a near and a mid point, so equal gradients show that the router reached
  // the matching chart.
  const struct {
    const char *chart;
    void (*proc)();
    double D, H, pct;
  } cases[] = {
      {"near", ReqGradientNear, 3000, 35, 1.95},
      {"near", ReqGradientNear, 2000, 200, 11.68},
      {"near", ReqGradientNear, 5000, 300, 7.84},
      {"near", ReqGradientNear, 8000, 500, 7.70},
      {"mid", ReqGradientMid, 15000, 500, 4.45},
      {"mid", ReqGradientMid, 20000, 1000, 6.03},
      {"mid", ReqGradientMid, 30000, 200, 1.43},
      {"far", ReqGradientFar, 20000, 500, 3.53},
      {"far", ReqGradientFar, 30000, 1000, 4.28},
      {"far", ReqGradientFar, 50000, 2000, 4.89},
      {"router", ReqGradientRouter, 8000, 500, 7.70},
      {"router", ReqGradientRouter, 15000, 500, 4.45},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.chart << " " << c.D << " / " << c.H);
    Obstacle(c.D, c.H);
    c.proc();
    // Half a unit of the second decimal, as far as the charts are read. The next check also
    // demands the same figure after rounding.
    EXPECT_NEAR(State().RequiredGradientPct, c.pct, 0.005);
    EXPECT_EQ(R2(State().RequiredGradientPct), R2(c.pct));
  }
}

TEST_F(FlightPath, NearChartShortDistances) {
  const struct {
    double H, B;
  } breaks[] = {{40, 4000},    {100, 3981.6}, {200, 3761.8},
                {300, 3357.2}, {400, 2449.9}, {500, 1261.6}};
  for (const auto &b : breaks) {
    SCOPED_TRACE(b.H);
    // A distance of 100 ft is short of every break in the table. The break moves inwards as the
    // obstacle gets higher, from 4000 ft at 40 ft to 1261.6 ft at 500 ft.
    Obstacle(100, b.H);
    ReqGradientNear();
    EXPECT_NEAR(State().GradientDistanceBreakFt, b.B, 0.05);
  }
  // The short-distance gradient joins without steps at its breakpoints.
  const double p_at_bounds[] = {3, 5, 7, 9, 11, 12};
  // Evaluates the pieces on either side of each breakpoint, one double step below it and at it.
  // p_at_bounds is indexed alongside, so it needs an entry for every breakpoint.
  for (size_t i = 0; i < kNearSlope.bp.size(); ++i) {
    const double r = kNearSlope.bp[i];
    const double below = EvaluateCurve(kNearSlope, std::nextafter(r, 0.0), SumOrder::LowFirst);
    const double at = EvaluateCurve(kNearSlope, r, SumOrder::LowFirst);
    EXPECT_NEAR(below, p_at_bounds[i], 1e-4) << r;
    EXPECT_NEAR(at, p_at_bounds[i], 1e-4) << r;
  }
  Obstacle(3000, 20); // below the screen height
  ReqGradientNear();
  EXPECT_LT(State().RequiredGradientPct, 1.95);
  Obstacle(4000, 35); // at the break: the long-distance curves
  ReqGradientNear();
  // 433.83 + 566.28 = 1000.1 ft, the 9 % distance curve at 35 ft. Finding it in ChartResult proves
  // that a distance equal to the break takes the long-distance branch.
  EXPECT_EQ(State().ChartResult, 12.395045 * 35 + 566.27559);
  // The short-distance branch gives 1.95 at 35 ft, so a different gradient confirms the branch as
  // well.
  EXPECT_NE(R2(State().RequiredGradientPct), 1.95);
}

TEST_F(FlightPath, ObstacleAtTheEndOfTheTakeoffDistance) {
  Obstacle(0, 200); // no defined slope: a gradient no aircraft reaches
  ReqGradientNear();
  // Also fails on a NaN, which compares false, so the zero distance must produce a real, large
  // number or infinity.
  EXPECT_GT(State().RequiredGradientPct, 100);
  Obstacle(0, 30);
  ReqGradientNear();
  // An obstacle below the 35 ft screen height at zero distance gets the chart's 35 ft value, in
  // place of a division by zero.
  EXPECT_DOUBLE_EQ(State().RequiredGradientPct, 1.95);
}

TEST_F(FlightPath, NearCurvesNeverMeet) {
  // Strict order gives each point one pair of neighbouring curves with a gap between them that is
  // not zero. At a fixed distance the height falls with the index, towards shallower gradients; at
  // a fixed height the distance grows, from the steepest curve to 9 % at index 4.
  for (double D = 3000; D <= 10000; D += 25)
    for (int i = 0; i + 1 < 8; ++i)
      ASSERT_GT(EvaluateCurve(kNearHeight[i], D), EvaluateCurve(kNearHeight[i + 1], D)) << D;
  for (double H = 100; H <= 1500; H += 5)
    for (int i = 0; i + 1 < 5; ++i)
      ASSERT_LT(EvaluateCurve(kNearDistance[i], H), EvaluateCurve(kNearDistance[i + 1], H)) << H;
  // The 9 % curve read both ways is one curve.
  for (double H = 100; H <= 1000; H += 50)
    EXPECT_NEAR(EvaluateCurve(kNearHeight[0], EvaluateCurve(kNearDistance[4], H)), H, 0.01);
}

TEST_F(FlightPath, FinalSegmentGeometry) {
  // Winds of 25 and −10 kt expect the figures of 20 kt and calm: the wind is held between 0 and 20
  // kt. Flap indices 1 and 2 are mixed because they read the same curves.
  const struct {
    int flaps;
    double L, wind, D, H;
  } cases[] = {{0, 1500, 0, 58007, 1001},  {0, 1500, 20, 54380, 1030}, {0, 3500, 0, 60419, 2982},
               {0, 3500, 20, 56517, 3013}, {1, 1500, 0, 52806, 1043},  {2, 1500, 20, 48917, 1074},
               {1, 3500, 0, 54590, 3028},  {2, 3500, 20, 50548, 3061}, {0, 1500, 25, 54380, 1030},
               {1, 3500, -10, 54590, 3028}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "flaps " << c.flaps << " L " << c.L << " wind " << c.wind);
    ResetState();
    State().FlapIndex = c.flaps;
    State().HeadwindKt = c.wind;
    // 0.8 % of 10000 ft is 80 ft, so this height plus 80 plus 35 gives exactly the wanted
    // level-off height.
    Obstacle(10000, c.L - 80 - 35);
    // Replaces the obstacle by an equivalent point further out. For the first case 1001 + 35 +
    // 0.008 × 58007 = 1500 ft, so the level-off height is kept.
    FinalSegGeometry();
    EXPECT_NEAR(State().LevelOffHeightFt, c.L, 1e-9);
    EXPECT_EQ(R0(State().ObstaclePathDistanceFt), c.D);
    EXPECT_EQ(R0(State().ObstaclePathHeightFt), c.H);
    // The new point lies on the same level-off height: a second call keeps it.
    const double D = State().ObstaclePathDistanceFt, H = State().ObstaclePathHeightFt;
    // Reads the point that the first call wrote, so D and H had to be copied before it.
    FinalSegGeometry();
    EXPECT_NEAR(State().ObstaclePathDistanceFt, D, 1e-6);
    EXPECT_NEAR(State().ObstaclePathHeightFt, H, 1e-6);
  }
}

// Reads constant tables and no state, so it needs no fixture. It pins the number, degree and key
// coefficients of the pieces, so that an edit to a table fails here by name.
TEST(FlightPathCurves, ShapeOfTheMadeCurves) {
  // Breakpoints and degrees of the segment-end curves, I..IV.
  const std::vector<int> second_degrees[4] = {{1, 1, 1}, {1, 1, 1}, {1, 2, 2, 2, 1}, {1, 1, 1}};
  const std::vector<int> level_degrees[4] = {{1, 2, 2, 2, 2, 2, 2, 2, 1},
                                             {1, 2, 2, 2, 2, 1, 1},
                                             {1, 1, 2, 2, 2, 2, 1, 1},
                                             {1, 2, 2, 2, 2, 2, 1, 1}};
  // A piece counts as quadratic when its c2 is not zero, and as straight otherwise. The length of
  // the list checks the number of pieces at the same time.
  auto degrees = [](const Curve &c) {
    std::vector<int> d;
    for (const Piece &p : c.pieces)
      d.push_back(p.c2 != 0 ? 2 : 1);
    return d;
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(degrees(kSecondSegmentEnd[i]), second_degrees[i]) << i;
    EXPECT_EQ(degrees(kLevelAccelerationEnd[i]), level_degrees[i]) << i;
  }
  EXPECT_EQ(kLevelAccelerationEnd[3].bp[0], 1211.5);
  EXPECT_EQ(kSecondSegmentEnd[2].bp[3], 1050);
  // The pieces the charts show in full.
  EXPECT_EQ(kSecondSegmentEnd[3].pieces[0].c1, 17.016417);
  // Compared exactly because the tables should hold these very decimals. Index 3 is the flaps 0
  // calm curve: at zero height it gives 17882.733, the 17883 ft of the read-off test.
  EXPECT_EQ(kSecondSegmentEnd[3].pieces[0].c0, 17882.733);
  EXPECT_EQ(kLevelAccelerationEnd[3].pieces[0].c1, 1.30592);
  EXPECT_EQ(kLevelAccelerationEnd[3].pieces[0].c0, 56608.978);
  EXPECT_EQ(kNearDistance[4].pieces[0].c1, 12.395045);
  EXPECT_EQ(kNearDistance[4].pieces[0].c0, 566.27559);
  EXPECT_EQ(kNearHeight[7].pieces[0].c1, 0.013038);
  EXPECT_EQ(kNearHeight[7].pieces[0].c0, -19.72981);
  EXPECT_EQ(kEquivalentHeightF00Calm.pieces[0].a, 0.989618);
  EXPECT_EQ(kEquivalentHeightF00Calm.pieces[0].c, 413.552);
  // Near long-distance curves: three straight pieces each.
  for (const Curve &c : kNearDistance)
    EXPECT_EQ(degrees(c), std::vector<int>(3, 1));
  for (const Curve &c : kNearHeight)
    EXPECT_EQ(degrees(c), std::vector<int>(3, 1));
  // Equivalent heights: 8, 8, 7 and 9 pieces, a within 0.98..1.02, c within 345..542.
  const EquivalentHeightCurve *eqh[] = {&kEquivalentHeightF00Calm, &kEquivalentHeightF00Wind,
                                        &kEquivalentHeightF12Calm, &kEquivalentHeightF12Wind};
  // Follows the order of eqh. Both arrays are indexed by the same i.
  const size_t counts[] = {8, 8, 7, 9};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(eqh[i]->pieces.size(), counts[i]);
    for (const auto &p : eqh[i]->pieces) {
      EXPECT_GE(p.a, 0.98);
      EXPECT_LE(p.a, 1.02);
      EXPECT_GE(p.c, 345);
      EXPECT_LE(p.c, 542);
    }
  }
}

} // namespace
} // namespace zarn
