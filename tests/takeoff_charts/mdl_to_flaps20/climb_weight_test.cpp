// Flaps-20 climb limit: every statement of its catalogue against the shipped
// table and procedure, the rows the chart gives in full, the choice of curve
// set, the altitude interpolation and the cap.
#include <cmath>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/climb_curves.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

double Limit(double press_alt_ft, double oat_degc, int eai) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = press_alt_ft;
  s.OATDegC = oat_degc;
  s.EAIOn = eai;
  s.ChartSlot[0] = 11;
  s.ChartSlot[16] = 17;
  ClimbWtF20();
  // Slots 0 and 16 are not the limit's; the result is in both places.
  EXPECT_EQ(s.ChartSlot[0], 11);
  EXPECT_EQ(s.ChartSlot[16], 17);
  EXPECT_EQ(s.ChartResult, s.TOWLimitLb[2]);
  return s.TOWLimitLb[2];
}

TEST(ClimbLimitF20, EveryCatalogueStatementHolds) {
  test::ChartProof p{ClimbWeightF20Curves(), {}, {}};
  p.entries["ClimbWtF20"] = [](const nlohmann::json &in, const std::string &) {
    return Limit(test::Num(in["PressAltFt"]), test::Num(in["OATDegC"]),
                 static_cast<int>(test::Num(in["EAIOn"])));
  };
  test::ProveCatalogue("climb_weight_f20", p);
}

TEST(ClimbLimitF20, RowsGiveTheChartsValues) {
  // Row values (lb, to 0.1) as the chart states them; slot 1 holds the
  // sea-level row, slot 15 the 14000-ft row, slot 4 the 3000-ft row.
  const struct {
    int eai, slot;
    double oat_degc, want_lb;
  } cases[] = {
      {0, 1, -40, 59258.3},  {0, 1, -20, 52626.6}, {0, 1, 0, 45995.0},    {0, 1, 15, 41021.3},
      {0, 1, 30, 36047.5},   {0, 1, 45, 31604.3},  {0, 15, -40, 32364.0}, {0, 15, -20, 30567.6},
      {0, 15, 0, 27216.4},   {0, 15, 15, 24414.7}, {0, 15, 30, 20814.2},  {0, 15, 45, 17209.7},
      {0, 15, -50, 32478.3}, {1, 1, -40, 36000},   {1, 2, 0, 36000},      {1, 3, 10, 36000},
      {1, 4, -40, 44788.1},  {1, 4, -20, 40911.8}, {1, 4, 0, 37035.5},    {1, 4, 10, 35097.4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "anti-ice " << c.eai << ", slot " << c.slot << ", " << c.oat_degc << " degC");
    Limit(0, c.oat_degc, c.eai);
    EXPECT_NEAR(State().ChartSlot[c.slot], c.want_lb, 0.05);
  }
}

TEST(ClimbLimitF20, InterpolatesInAltitudeAndCapsAtTheMaximum) {
  const struct {
    const char *name;
    double press_alt_ft, oat_degc;
    int eai;
    double want_lb, tolerance;
  } cases[] = {
      {"sea level, 30 degC: 36047.5 lb is capped", 0, 30, 0, 35650, 0},
      {"sea level, 45 degC: below the maximum", 0, 45, 0, 31604.3, 0.05},
      {"14000 ft, 45 degC: below the minimum, kept", 14000, 45, 0, 17209.7, 0.05},
      {"anti-ice on, 2500 ft, 10 degC", 2500, 10, 1, 35548.67855, 1e-5},
      {"any anti-ice value but 0 is on", 2500, 10, 2, 35548.67855, 1e-5},
      {"anti-ice on, 1000 ft: 36000 lb rows capped", 1000, 0, 1, 35650, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Limit(c.press_alt_ft, c.oat_degc, c.eai), c.want_lb, c.tolerance);
  }
}

TEST(ClimbLimitF20, TemperatureOnABreakpointTakesThePieceAbove) {
  const double t = 32.93;
  Limit(0, t, 0);
  EXPECT_EQ(State().ChartSlot[1], std::pow(t, 2) * 7.479722 + t * -832.92002 + 54393.1);
  Limit(0, std::nextafter(t, 0.0), 0);
  EXPECT_NEAR(State().ChartSlot[1], t * -331.58192 + 45995.0, 1e-6);
}

TEST(ClimbLimitF20, EveryRowAboveSeaLevelGivesATakeoffWeight) {
  // Between the rows given in full the limit is a weight a takeoff can meet:
  // it falls with altitude from the maximum toward the 14000-ft row's figure.
  for (int eai : {0, 1}) {
    double last = 1e9;
    for (double alt = 500; alt < 14000; alt += 500) {
      SCOPED_TRACE(testing::Message() << alt << " ft, anti-ice " << eai);
      const double w = Limit(alt, 15, eai);
      EXPECT_GT(w, State().MinTakeoffWeightLb);
      EXPECT_LE(w, last);
      last = w;
    }
  }
}

} // namespace
} // namespace zarn
