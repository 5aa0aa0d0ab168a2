// Flaps-12 limit weights: the brake-energy and the climb limit from their
// tables as transcribed, at the figures the tables and rates give.
#include <cmath>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/flaps12_internal.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"

namespace zarn {
namespace {

// Slope is positive uphill and negative downhill, wind positive from ahead and negative from
// behind. Both default to 0, so {8000, 30} is a level runway in still air.
struct Conditions {
  double alt_ft, oat_c, slope_pct = 0, wind_kt = 0;
};

/// Runs the brake-energy limit; slots 0 and 16 are marked and must survive.
double BrakeEnergy(const Conditions &c) {
  ResetState();
  PerformanceState &s = State();
  // The marker differs from 0 because the limit itself writes 0 into slots 1 to 3; only a value
  // like -7 shows that a slot was left alone.
  s.ChartSlot.fill(-7);
  s.PressAltFt = c.alt_ft;
  s.OATDegC = c.oat_c;
  s.RunwaySlopePct = c.slope_pct;
  s.HeadwindKt = c.wind_kt;
  s.GrossWeightLb = 30000; // plays no part
  BrakeEnergyWtF12();
  EXPECT_EQ(s.ChartResult, s.TOWLimitLb[3]);
  EXPECT_EQ(s.ChartSlot[0], -7);
  EXPECT_EQ(s.ChartSlot[16], -7);
  return s.TOWLimitLb[3];
}

/// The brake-energy weight from 3000 ft up before the cap, with a maximum
/// takeoff weight out of reach.
double BrakeEnergyUncapped(const Conditions &c) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = c.alt_ft;
  s.OATDegC = c.oat_c;
  s.RunwaySlopePct = c.slope_pct;
  s.HeadwindKt = c.wind_kt;
  // Lifts the cap so that the weight under it can be read: 3000 ft at 15 degC gives 37243.267 lb
  // here and 35650 lb through BrakeEnergy.
  s.MaxTakeoffWeightLb = 1e9;
  BrakeEnergyWtF12();
  return s.TOWLimitLb[3];
}

// Slope is applied before wind, each stage reading its rate at the weight the stage before left.
// At 8000 ft, 30 degC, uphill 1.5 and tailwind 5: 33045.833 + 106.660 = 33152.493, plus half of
// 327.081 = 33316.033, less 5 x 202.081 gives 32305.627 lb.
TEST(BrakeEnergyWtF12, TableAndCorrectionsGiveTheStatedWeights) {
  const struct {
    const char *name;
    Conditions c;
    double expected_lb;
  } cases[] = {
      {"just below 3000 ft, hot", {2999, 55}, 35650},
      {"3000 ft, hot: the row itself", {3000, 55}, 34455.832},
      {"3000 ft, 15 degC: capped", {3000, 15}, 35650},
      {"below 3000 ft, tailwind", {2000, 15, 0, -5}, 34662.511},
      {"below 3000 ft, uphill 1", {2000, 15, 1, 0}, 35550.805},
      {"below 3000 ft, uphill 2: capped", {2000, 15, 2, 0}, 35650},
      {"below 3000 ft, downhill 2: capped", {2000, 15, -2, 0}, 35650},
      {"below 3000 ft, headwind: capped", {2000, 15, 0, 10}, 35650},
      {"8000 ft, 15 degC", {8000, 15}, 34107.194},
      {"11000 ft, 15 degC", {11000, 15}, 32169.340},
      {"14000 ft, 15 degC", {14000, 15}, 30360.087},
      {"14000 ft, 45 degC", {14000, 45}, 28665.334},
      {"5000 ft, 40 degC", {5000, 40}, 34244.978},
      {"8000 ft, 30 degC", {8000, 30}, 33045.833},
      {"downhill 0.5", {8000, 30, -0.5}, 33155.161},
      {"downhill 1", {8000, 30, -1}, 33264.489},
      {"downhill 1.5", {8000, 30, -1.5}, 33302.512},
      {"downhill 2", {8000, 30, -2}, 33340.536},
      {"uphill 0.5", {8000, 30, 0.5}, 33099.163},
      {"uphill 1", {8000, 30, 1}, 33152.493},
      {"uphill 1.5", {8000, 30, 1.5}, 33316.033},
      {"uphill 2", {8000, 30, 2}, 33479.574},
      {"headwind 10", {8000, 30, 0, 10}, 33801.203},
      {"tailwind 5", {8000, 30, 0, -5}, 32033.149},
      {"uphill 1.5, tailwind 5", {8000, 30, 1.5, -5}, 32305.627},
      {"14000 ft, 45 degC, downhill 2, tailwind 10", {14000, 45, -2, -10}, 26703.281},
      {"12500 ft, 35 degC, uphill 2, headwind 20", {12500, 35, 2, 20}, 32289.516},
      {"5000 ft, 0 degC, tailwind 10", {5000, 0, 0, -10}, 34680.388},
      {"5500 ft, 0 degC, tailwind 10", {5500, 0, 0, -10}, 34891.809},
      {"6000 ft, 0 degC, tailwind 10", {6000, 0, 0, -10}, 35103.231},
      {"cold: capped", {8500, -30}, 35650},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(BrakeEnergy(c.c), c.expected_lb, 5e-4);
  }
}

TEST(BrakeEnergyWtF12, WeightsBeforeTheCap) {
  const struct {
    Conditions c;
    double expected_lb;
  } cases[] = {
      {{3000, 15}, 37243.267},
      {{8500, -30}, 36468.811},
  };
  for (const auto &c : cases)
    EXPECT_NEAR(BrakeEnergyUncapped(c.c), c.expected_lb, 5e-4);
  // Below 3000 ft the corrections start from 35650: 35883.746 uphill 2 %,
  // 35955.978 downhill 2 %, each above the cap.
  const double w1 = 35650 + BrakeEnergyRateF12At(BrakeEnergyRateF12::Uphill, 35650);
  // The second percent reads its rate at w1, not at 35650. The first percent lowers the weight to
  // 35550.805 lb and the second raises it past the cap, which is why uphill 1 is below the cap at
  // 2000 ft and uphill 2 is not.
  EXPECT_NEAR(w1 + BrakeEnergyRateF12At(BrakeEnergyRateF12::FurtherUphill, w1), 35883.746, 5e-4);
  // Downhill rates are subtracted where uphill rates are added, so a negative downhill rate raises
  // the weight.
  const double d1 = 35650 - BrakeEnergyRateF12At(BrakeEnergyRateF12::Downhill, 35650);
  EXPECT_NEAR(d1 - BrakeEnergyRateF12At(BrakeEnergyRateF12::FurtherDownhill, d1), 35955.978, 5e-4);
}

TEST(BrakeEnergyWtF12, RowsAndRatesAsStated) {
  // The rows at 15 degC in slots 4..15 (3000 .. 14000 ft); 1..3 hold 0.
  const double rows[] = {37243.267, 36320.296, 35753.584, 35467.976, 34784.285, 34107.194,
                         33452.230, 32775.740, 32169.340, 31553.968, 30949.676, 30360.087};
  // Called for the slots it leaves in the state; the returned weight is not needed. Slot k belongs
  // to (k - 1) x 1000 ft, and all rows up to 14000 ft are filled although the altitude is 3000 ft.
  BrakeEnergy({3000, 15});
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(State().ChartSlot[k], 0) << k;
  for (int k = 4; k <= 15; ++k)
    EXPECT_NEAR(State().ChartSlot[k], rows[k - 4], 5e-4) << k;
  // A temperature on a breakpoint takes the piece above: 12000 ft at -17.2.
  BrakeEnergy({3000, -17.2});
  EXPECT_NEAR(State().ChartSlot[13], 33991.456, 5e-4);
  // The nearest double below the breakpoint, -100 giving only the direction. It falls in the piece
  // below, which ends about 3.2 lb lower, so a comparison that put the breakpoint on the wrong
  // side would show.
  BrakeEnergy({3000, std::nextafter(-17.2, -100)});
  EXPECT_NEAR(State().ChartSlot[13], 33988.210, 5e-4);
  // Below 3000 ft no slot is written.
  BrakeEnergy({2999, 15});
  // BrakeEnergy resets the state and marks the slots anew, so rows from the calls above cannot
  // linger here.
  for (int k = 0; k < 17; ++k)
    EXPECT_EQ(State().ChartSlot[k], -7) << k;

  // The signs matter, as some rates change sign with weight: the further downhill rate runs from
  // 181.4 at 21000 lb through 0 at 25715.9 lb to -129.3 at 38000 lb.
  const struct {
    BrakeEnergyRateF12 rate;
    double weight_lb, value;
  } rates[] = {
      {BrakeEnergyRateF12::Downhill, 33045.833, -218.656},
      {BrakeEnergyRateF12::FurtherDownhill, 33264.489, -76.047},
      {BrakeEnergyRateF12::Uphill, 33045.833, 106.660},
      {BrakeEnergyRateF12::FurtherUphill, 33152.493, 327.081},
      {BrakeEnergyRateF12::Tailwind, 33316.033, 202.081},
      {BrakeEnergyRateF12::Downhill, 21000, -242.6},
      {BrakeEnergyRateF12::FurtherDownhill, 21000, 181.4},
      {BrakeEnergyRateF12::FurtherDownhill, 38000, -129.3},
      {BrakeEnergyRateF12::Uphill, 21000, 500.5},
      {BrakeEnergyRateF12::Uphill, 38000, -298.7},
      {BrakeEnergyRateF12::Uphill, 34470.5, 0},
      {BrakeEnergyRateF12::FurtherUphill, 38000, 344.08},
      {BrakeEnergyRateF12::FurtherDownhill, 25715.9, 0},
  };
  for (const auto &r : rates) {
    SCOPED_TRACE(r.weight_lb);
    // Wide enough for rates stated to one decimal, but too wide to tell 133.8155 from 133.811,
    // hence the much tighter check of the headwind piece after the loop.
    EXPECT_NEAR(BrakeEnergyRateF12At(r.rate, r.weight_lb), r.value, 0.06);
  }
  // The last headwind piece starts at 133.8155, not the first piece's 133.811.
  EXPECT_DOUBLE_EQ(BrakeEnergyRateF12At(BrakeEnergyRateF12::Headwind, 40000), 133.8155 - 0.001751 * 40000);
}

/// Runs the climb limit; slots 0 and 16 are marked and must survive.
double Climb(int eai, double alt_ft, double oat_c, double max_lb = 35650) {
  ResetState();
  PerformanceState &s = State();
  s.ChartSlot.fill(-7);
  // For this limit any value but 0 counts as on, unlike the distance correction CorrTOFLF12, which
  // adds its anti-ice step only at 1.
  s.EAIOn = eai;
  s.PressAltFt = alt_ft;
  s.OATDegC = oat_c;
  s.MaxTakeoffWeightLb = max_lb;
  ClimbWtF12();
  EXPECT_EQ(s.ChartResult, s.TOWLimitLb[2]);
  EXPECT_EQ(s.ChartSlot[0], -7);
  EXPECT_EQ(s.ChartSlot[16], -7);
  return s.TOWLimitLb[2];
}

TEST(ClimbWtF12, RowsAtTheStatedTemperatures) {
  // Row weights before the cap (lb, two decimals): off 15, off 30, on 0,
  // on 15, on 30 degC, 0 .. 14000 ft.
  const double rows[15][5] = {
      {39428.02, 36777.84, 36000.00, 36000.00, 36000.00},
      {37169.78, 35768.17, 36000.00, 36000.00, 36000.00},
      {39186.93, 35432.56, 36000.00, 36000.00, 36000.00},
      {37840.43, 34320.92, 36000.00, 36000.00, 36000.00},
      {36765.18, 33138.61, 36000.00, 36000.00, 36000.00},
      {35955.51, 32011.33, 36493.90, 33421.07, 30348.24},
      {35417.57, 30961.97, 35493.50, 32072.67, 28232.15},
      {34273.29, 29894.12, 34714.90, 30985.41, 27235.91},
      {33142.43, 28795.85, 33546.40, 29845.15, 26143.90},
      {32056.13, 27784.49, 32395.00, 28817.61, 25252.71},
      {30829.63, 26694.49, 31181.40, 27691.40, 24196.09},
      {29557.01, 25493.39, 29863.60, 26524.52, 23167.93},
      {28357.57, 24363.60, 28665.60, 25460.65, 22252.70},
      {27197.91, 23239.72, 27427.50, 24669.93, 22271.96},
      {26079.16, 22207.31, 26130.10, 23538.83, 20961.25},
  };
  // The order must match the columns of rows, since col indexes both.
  const struct {
    int eai;
    double oat_c;
  } columns[] = {{0, 15}, {0, 30}, {1, 0}, {1, 15}, {1, 30}};
  for (int col = 0; col < 5; ++col) {
    for (int k = 0; k < 15; ++k) {
      SCOPED_TRACE(testing::Message() << "column " << col << ", " << k * 1000 << " ft");
      // At a row's own altitude the limit is the row, capped.
      EXPECT_NEAR(Climb(columns[col].eai, k * 1000, columns[col].oat_c, 1e9), rows[k][col], 0.005);
      // Reads the slots left by the run just above, with the cap out of reach. Slot k + 1 holds
      // the row of k x 1000 ft.
      EXPECT_NEAR(State().ChartSlot[k + 1], rows[k][col], 0.005);
      // The same point again under the default maximum of 35650 lb: anti-ice off at 15 degC,
      // 39428.02 lb at 0 ft is cut to 35650, while 26079.16 lb at 14000 ft passes unchanged.
      EXPECT_NEAR(Climb(columns[col].eai, k * 1000, columns[col].oat_c),
                  std::min(35650.0, rows[k][col]), 0.005);
    }
  }
}

// The rows are interpolated first and the result capped afterwards. With anti-ice on at 4200 ft
// and 15 degC, 36000 + 0.2 x (33421.07 - 36000) = 35484.21 lb; capping the 36000 row first would
// give about 35204 lb.
TEST(ClimbWtF12, LimitsBetweenRowsAndAtTheEdges) {
  const struct {
    const char *name;
    int eai;
    double alt_ft, oat_c, expected_lb;
  } cases[] = {
      {"off, between rows", 0, 7500, 15, 33707.86},
      {"on, from the 36000 row", 1, 4200, 15, 35484.21},
      {"on, 4500 ft", 1, 4500, 15, 34710.54},
      {"on, 4500 ft at 5 degC: capped", 1, 4500, 5, 35650},
      {"off, 0 ft at 40 degC", 0, 0, 40, 34982.20},
      {"off, 0 ft at 36 degC: capped", 0, 0, 36, 35650},
      {"any anti-ice value but 0 is on", -1, 10000, 15, 27691.40},
      {"on, 14000 ft, -50 degC: first piece", 1, 14000, -50, 35163.34},
      {"off, 14000 ft, 45 degC: last piece", 0, 14000, 45, 18335.47},
      {"on, 30 degC, 12000 ft", 1, 12000, 30, 22252.70},
      {"on, 30 degC, 12500 ft: rises with altitude", 1, 12500, 30, 22262.33},
      {"on, 30 degC, 13000 ft", 1, 13000, 30, 22271.96},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Climb(c.eai, c.alt_ft, c.oat_c), c.expected_lb, 0.005);
  }
  // On a breakpoint the piece above: 0 ft at 39.66 degC, 35076.33 before the
  // cap (the piece below would give 35071.12).
  EXPECT_NEAR(Climb(0, 0, 39.66), 35076.33, 0.005);
  // The nearest double below 39.66 still belongs to the lower piece. Both figures lie under 35650
  // lb, so the cap does not hide the step of 5.21 lb between them.
  EXPECT_NEAR(Climb(0, 0, std::nextafter(39.66, 0)), 35071.12, 0.005);
}

} // namespace
} // namespace zarn
