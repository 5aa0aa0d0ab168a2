// Flaps-0 compacted-snow entries on the chart doubles (the charts' 15 degC
// rows), with the real corrections and Vmcg: the bands asked for, the chart
// chosen, the altitude interpolation, its arithmetic to the last bit, the fade
// to 0 above 10000 ft and the V1 that the distance leaves behind.
#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/contaminated_entries.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/compacted_snow_f00/compacted_snow_chart_doubles.h"
#include "tests/contaminated_takeoff/flaps0_entry_checks.h"

namespace zarn {
namespace {

const test::Flaps0Entries kEntries{3, CalcVRCntam3F00, CalcV1Cntam3F00, CalcTOFLCntam3F00,
                                   test::CompactedSnowChartCalls};

// At 30000 lb (slot 7) the rows give the distance 5960 (band 0), 6376 (1000),
// 6856 (2000), 7376 (3000), 8568 (5000), 9225 (6000, both charts), 9968
// (7000), 12589 ft (10000); V1 122, 124, 125, 127, 130, 132, 133, 136; VR 137,
// 137, 138, 138, 139, 140, 140, 141. No band above 10000 ft is held.
TEST(CompactedSnowEntries, InterpolateTheTwoBandsAroundThePressureAltitude) {
  const test::EntryFigures cases[] = {
      {"sea level: band 0", 0, 5960, 122, 137},
      {"2250 ft: a quarter of the way from band 2000 to 3000", 2250, 6986, 125.5, 138},
      {"5500 ft: the mean of the low chart's bands 5000 and 6000", 5500, 8896.5, 131, 139.5},
      {"5999.5 ft: the low chart's band 6000 almost", 5999.5, 9224.6715, 131.999, 139.9995},
      {"6000 ft: the high chart's band 6000", 6000, 9225, 132, 140},
      {"6500 ft: the mean of bands 6000 and 7000", 6500, 9596.5, 132.5, 140},
      {"10000 ft: band 10000, band 11000 weighs 0", 10000, 12589, 136, 141},
      {"10500 ft: half of band 10000", 10500, 6294.5, 68, 70.5},
      {"11000 ft: no band held", 11000, 0, 0, 0},
      {"14000 ft: no band held", 14000, 0, 0, 0},
  };
  test::ExpectEntryFigures(kEntries, 30000, cases);
}

TEST(CompactedSnowEntries, AreContinuousAt6000Ft) { test::ExpectContinuousAt6000Ft(kEntries); }

// F = ((P - B) + 1000) / 1000 with B = A + 1000, then R1 + (R2 - R1) x F: in
// band 0 the subtraction P - 1000 rounds, so the fraction taken as (P - A) /
// 1000, or the product taken before the division, ends in another last bit.
TEST(CompactedSnowEntries, TakeTheFractionFromTheUpperBand) {
  // V1 in bands 0 and 1000 at 30000 lb: 122 and 124 kt.
  const double p = 222.9554;
  ASSERT_NE(122 + (124 - 122) * (((p - 1000) + 1000) / 1000), 122 + (124 - 122) * p / 1000);
  test::ExpectTheFractionFromTheUpperBand(kEntries, CalcV1Cntam3F00, &PerformanceState::ContamV1Kt,
                                          p, 30000, 122, 124);
  // The distance there: 5960 and 6376 ft.
  test::ExpectTheFractionFromTheUpperBand(kEntries, CalcTOFLCntam3F00,
                                          &PerformanceState::TOFLContamFt, 119.4761, 30000, 5960,
                                          6376);
}

TEST(CompactedSnowEntries, AskTheLowerBandFirstThenTheBandAboveOfOneChart) {
  test::ExpectOneChartAskedLowerBandFirst(kEntries);
}

// 2000 ft, 25000 lb (slot 12): 5143 ft, V1 110 kt, below Vmcg + 5 there, so
// the compacted-snow second pass runs on the first pass's distance; at 30000
// lb (6856 ft) V1 125 kt stands and the first pass gives the distance. A
// tailwind of 5 kt on a 0.5 % uphill runway, so that each pass tells.
TEST(CompactedSnowEntries, CorrectTheDistanceWithTheSnowSecondPassBelowVmcgPlus5) {
  const test::SecondPassCase cases[] = {{25000, 5143, 110, true}, {30000, 6856, 125, false}};
  test::ExpectTheConditionsSecondPass(kEntries, 2000, cases, CorrTOFLVmcgCntam3, CorrTOFLVmcgCntam2);
}

} // namespace
} // namespace zarn
