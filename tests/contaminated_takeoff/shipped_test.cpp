// Contaminated takeoff as shipped, until the chart factory makes the
// contaminated tables: the flaps-0 slush-group takeoff distance and V1 are
// made, and the flaps-0 compacted-snow VR; the other charts hold the
// off-chart marks and every entry without
// charts gives them, so that no wind or slope brings the distance down to a
// length a runway has and every contaminated takeoff ends off the chart,
// showing no figures.
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_routers.h"
#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "core/performance_state.h"
#include "takeoff/takeoff_calc.h"

namespace zarn {
namespace {

// The longest runway length the takeoff form accepts.
constexpr double kLongestRunwayFt = 18000;

// V2 at 15 degC and 21000 lb as the flaps-0 contaminated V2 charts state it:
// 134 kt at 0 ft, 130 and 129 kt at 5000 and 6000 ft, 128 kt at 10000 ft.
const std::map<double, double> kV2At15DegC21000Lb = {
    {0, 134}, {5500, 129.5}, {6000, 129}, {10000, 128}};
// VR likewise from the slush-group VR charts, and the same from the
// compacted-snow and the wet-ice ones: 114 kt at 0 ft, 113 kt at 5000, 6000
// and 10000 ft (to 0.0001 kt, a curved piece may be in force).
const std::map<double, double> kVRAt15DegC21000Lb = {
    {0, 114}, {5500, 113}, {6000, 113}, {10000, 113}};

void Set(int condition, int flaps, double alt_ft) {
  ResetState();
  PerformanceState &s = State();
  s.RunwayCondition = condition;
  s.FlapIndex = flaps;
  s.PressAltFt = alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = 21000;
  s.ABOperative = s.ASKOperative = s.TROperative = 1;
}

TEST(ContaminatedTakeoffAsShipped, GivesNoDistanceOrSpeeds) {
  for (int condition : {2, 3, 4})
    for (int flaps : {0, 1, 2})
      for (double alt : {0.0, 5500.0, 6000.0, 10000.0})
        for (double wind : {-10.0, 0.0, 20.0})
          for (double slope : {-2.0, 0.0, 2.0}) {
            SCOPED_TRACE(testing::Message()
                         << "condition " << condition << ", flaps " << flaps << ", " << alt
                         << " ft, wind " << wind << " kt, slope " << slope << " %");
            Set(condition, flaps, alt);
            PerformanceState &s = State();
            s.HeadwindKt = wind;
            s.RunwaySlopePct = slope;
            if (condition == 2)
              RouteTOFLCntam2();
            if (condition == 3)
              RouteTOFLCntam3();
            if (condition == 4)
              RouteTOFLCntam4();
            if (condition == 2 && flaps == 0) // the made table: a distance a runway can have
              EXPECT_LT(s.TOFLContamFt, kLongestRunwayFt);
            else
              EXPECT_GT(s.TOFLContamFt, kLongestRunwayFt);
            RouteV1Cntam();
            if (condition == 2 && flaps == 0) { // the made tables: a speed inside the chart's range
              EXPECT_GT(s.ContamV1Kt, 91);
              EXPECT_LT(s.ContamV1Kt, 183);
            } else
              EXPECT_EQ(s.ContamV1Kt, 9999);
            RouteVRCntam();
            if (flaps == 0) // the made slush-group, compacted-snow and wet-ice VR charts
              EXPECT_NEAR(s.VRKt, kVRAt15DegC21000Lb.at(alt), 1e-4);
            else
              EXPECT_EQ(s.VRKt, 9999);
            RouteV2Cntam();
            // The flaps-0 V2 charts, which serve every contaminant, are made.
            EXPECT_EQ(s.V2Kt, flaps == 0 ? kV2At15DegC21000Lb.at(alt) : 9999);
          }
}

TEST(ContaminatedTakeoffAsShipped, EndsOffTheChartButOnSlushWithFlaps0) {
  for (int condition : {2, 3, 4})
    for (int flaps : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "condition " << condition << ", flaps " << flaps);
      Set(condition, flaps, 0);
      State().RunwayLengthFt = kLongestRunwayFt;
      TakeoffCalc();
      const PerformanceState &s = State();
      if (condition == 2 && flaps == 0) {
        // Every slush-group flaps-0 chart is made: the run ends on the chart,
        // its distance limits the weight and the speeds come in their order.
        EXPECT_EQ(s.OffChart, 0);
        EXPECT_EQ(s.TOWLimitLb[1], s.MaxTakeoffWeightLb);
        EXPECT_GT(s.V1Kt, 90);
        EXPECT_LE(s.V1Kt, s.VRKt);
        EXPECT_LE(s.VRKt, s.V2Kt);
        EXPECT_LE(s.TOFLFt, kLongestRunwayFt);
      } else {
        EXPECT_EQ(s.OffChart, -1);
        EXPECT_EQ(s.TOWLimitLb[1], 0);
      }
    }
}

// The chart factory fills these tables in place; each chart already holds
// exactly its bands: the low charts 0 .. 6000 ft, the high charts 6000 ..
// 10000 ft, and every other band gives 0 without writing a slot. A made
// band (up to `made_ft`; the high chart's band 6000 is the low table's)
// gives a figure of its own between `least` and `most`, the others the mark.
TEST(SlushFlaps0ChartsAsShipped, HoldTheirBands) {
  const struct {
    const char *name;
    void (*chart)(double);
    double first_ft, last_ft, mark, made_ft = -1, least = 0, most = 0;
  } cases[] = {
      {"distance, low", ChartTOFLCntam2F00Lo, 0, 6000, 0, 6000, 5000, 30000},
      {"distance, high", ChartTOFLCntam2F00Hi, 6000, 10000, 0, 10000, 5000, 30000},
      {"V1, low", ChartV1Cntam2F00Lo, 0, 6000, 0, 6000, 91, 183},
      {"V1, high", ChartV1Cntam2F00Hi, 6000, 10000, 0, 10000, 91, 183},
  };
  for (const auto &c : cases) {
    for (double band = -1000; band <= 11000; band += 500) {
      SCOPED_TRACE(testing::Message() << c.name << ", band " << band);
      Set(2, 0, 0);
      PerformanceState &s = State();
      s.ChartSlot.fill(-7);
      s.ChartResult = -7;
      c.chart(band);
      const bool held = band >= c.first_ft && band <= c.last_ft && std::fmod(band, 1000) == 0;
      if (held && band <= c.made_ft) {
        EXPECT_GT(s.ChartResult, c.least);
        EXPECT_LT(s.ChartResult, c.most);
        EXPECT_GT(s.ChartSlot[16], c.least);
        continue;
      }
      EXPECT_EQ(s.ChartResult, held ? c.mark : 0);
      EXPECT_EQ(s.ChartSlot[16], held ? c.mark : -7);
    }
  }
}

} // namespace
} // namespace zarn
