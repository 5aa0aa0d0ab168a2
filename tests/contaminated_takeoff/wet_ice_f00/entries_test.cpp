// Flaps-0 wet-ice entries on the chart doubles (the charts' 15 degC rows),
// with the real corrections and Vmcg: the bands asked for, the chart chosen,
// the altitude interpolation, its arithmetic to the last bit, the fade to 0
// above 10000 ft, the V1 that the distance leaves behind and the wet-ice
// second pass.
#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/contaminated_entries.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/flaps0_entry_checks.h"
#include "tests/contaminated_takeoff/wet_ice_f00/wet_ice_chart_doubles.h"

namespace zarn {
namespace {

const test::Flaps0Entries kEntries{4, CalcVRCntam4F00, CalcV1Cntam4F00, CalcTOFLCntam4F00,
                                   test::WetIceChartCalls};

// At 30000 lb (slot 7) the rows give the distance 9412 (band 0), 9591 (1000),
// 9769 (2000), 9951 (3000), 10912 (5000), 11760 (6000, both charts), 12720
// (7000), 16079 ft (10000); V1 114, 112, 110, 108, 109, 112, 115, 124; VR
// 137, 137, 138, 138, 139, 140, 140, 141. No band above 10000 ft is held.
// V1 lies below Vmcg + 5 in most of these, so the second pass runs, and on a
// level runway without wind it changes nothing.
TEST(WetIceEntries, InterpolateTheTwoBandsAroundThePressureAltitude) {
  const test::EntryFigures cases[] = {
      {"sea level: band 0", 0, 9412, 114, 137},
      {"2250 ft: a quarter of the way from band 2000 to 3000", 2250, 9814.5, 109.5, 138},
      {"5500 ft: the mean of the low chart's bands 5000 and 6000", 5500, 11336, 110.5, 139.5},
      {"5999.5 ft: the low chart's band 6000 almost", 5999.5, 11759.576, 111.9985, 139.9995},
      {"6000 ft: the high chart's band 6000", 6000, 11760, 112, 140},
      {"6500 ft: the mean of bands 6000 and 7000", 6500, 12240, 113.5, 140},
      {"10000 ft: band 10000, band 11000 weighs 0", 10000, 16079, 124, 141},
      {"10500 ft: half of band 10000", 10500, 8039.5, 62, 70.5},
      {"11000 ft: no band held", 11000, 0, 0, 0},
      {"14000 ft: no band held", 14000, 0, 0, 0},
  };
  test::ExpectEntryFigures(kEntries, 30000, cases);
}

// The rows of the two distance charts' band 6000 agree at 15 degC, the 26000-lb
// row too (both charts' pieces give 9832 ft there).
TEST(WetIceEntries, AreContinuousAt6000Ft) { test::ExpectContinuousAt6000Ft(kEntries); }

// F = ((P - B) + 1000) / 1000 with B = A + 1000, then R1 + (R2 - R1) x F: in
// band 0 the subtraction P - 1000 rounds, so the fraction taken as (P - A) /
// 1000, or the product taken before the division, ends in another last bit.
TEST(WetIceEntries, TakeTheFractionFromTheUpperBand) {
  // V1 in bands 0 and 1000 at 30000 lb: 114 and 112 kt.
  const double p = 222.9554;
  ASSERT_NE(114 + (112 - 114) * (((p - 1000) + 1000) / 1000), 114 + (112 - 114) * p / 1000);
  test::ExpectTheFractionFromTheUpperBand(kEntries, CalcV1Cntam4F00, &PerformanceState::ContamV1Kt,
                                          p, 30000, 114, 112);
  // The distance there: 9412 and 9591 ft.
  test::ExpectTheFractionFromTheUpperBand(kEntries, CalcTOFLCntam4F00,
                                          &PerformanceState::TOFLContamFt, 366.1561, 30000, 9412,
                                          9591);
}

TEST(WetIceEntries, AskTheLowerBandFirstThenTheBandAboveOfOneChart) {
  test::ExpectOneChartAskedLowerBandFirst(kEntries);
}

// 2000 ft, 25000 lb (slot 12): 8924 ft, V1 110 kt, below Vmcg + 5 there, so
// the wet-ice second pass runs on the first pass's distance; at 34000 lb
// (11429 ft) V1 119 kt stands and the first pass gives the distance. A
// tailwind of 5 kt on a 0.5 % uphill runway, so that each pass tells.
TEST(WetIceEntries, CorrectTheDistanceWithTheIceSecondPassBelowVmcgPlus5) {
  const test::SecondPassCase cases[] = {{25000, 8924, 110, true}, {34000, 11429, 119, false}};
  test::ExpectTheConditionsSecondPass(kEntries, 2000, cases, CorrTOFLVmcgCntam4, CorrTOFLVmcgCntam3);
}

} // namespace
} // namespace zarn
