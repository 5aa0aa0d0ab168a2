// The compacted-snow flaps-0 takeoff-distance tables as shipped: every
// statement of their catalogues through the real evaluator (the high chart's
// statements read the low chart's band 6000 too, and both compare with the
// dry flaps-0 tables), the pair alike at band 6000, and the entry at the
// stated 15 degC rows between bands and rows.
#include <gtest/gtest.h>

#include <span>

#include "contaminated_takeoff/compacted_snow_f00/compacted_snow_f00.h"
#include "contaminated_takeoff/compacted_snow_f00/tofl_curves.h"
#include "contaminated_takeoff/contaminated_entries.h"
#include "core/performance_state.h"
#include "tests/support/chart_catalogue.h"
#include "tests/support/telling_rows_chart.h"
#include "tests/takeoff_charts/mdl_to_flaps00/dry_tofl_proof.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

using test::TellingBand;
#include "tests/contaminated_takeoff/compacted_snow_f00/telling_rows.inc"

constexpr double kRowLb[17] = {35650, 35450, 35000, 34000, 33000, 32000, 31000, 30000, 29000,
                               28000, 27000, 26000, 25000, 24000, 23000, 22000, 21000};

test::ChartProof CompactedSnowProof() {
  test::ChartProof p = test::ProofBesideDryF00Tofl(ToflCntam3F00LoCurves(), ToflCntam3F00HiCurves());
  p.chart_procedures["ChartTOFLCntam3F00Lo"] = ChartTOFLCntam3F00Lo;
  p.chart_procedures["ChartTOFLCntam3F00Hi"] = ChartTOFLCntam3F00Hi;
  return p;
}

TEST(CompactedSnowToflCharts, EveryStatementOfTheLowChartHolds) {
  test::ProveCatalogue("tofl_cntam3_f00_lo", CompactedSnowProof());
}

TEST(CompactedSnowToflCharts, EveryStatementOfTheHighChartHolds) {
  test::ProveCatalogue("tofl_cntam3_f00_hi", CompactedSnowProof());
}

TEST(CompactedSnowToflCharts, BothHoldOneBand6000) {
  test::ExpectOneBand6000(ChartTOFLCntam3F00Lo, ChartTOFLCntam3F00Hi);
}

double DistanceAt15(double alt_ft, double weight_lb) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = weight_lb;
  CalcTOFLCntam3F00();
  EXPECT_EQ(s.ChartResult, s.TOFLContamFt);
  return s.TOFLContamFt;
}

// The stated 15 degC rows (whole feet) on every band and row; halfway between
// two bands and between two rows, the mean of the stated four. Below 6000 ft
// the entry reads the low chart, from there the high one.
TEST(CompactedSnowToflEntry, GivesTheStatedRowsBetweenBandsAndRows) {
  for (std::span<const TellingBand> rows : {std::span<const TellingBand>(kToflLo), std::span<const TellingBand>(kToflHi)})
    for (const TellingBand &b : rows)
      for (int k = 0; k < 17; ++k) {
        SCOPED_TRACE(testing::Message() << b.band_ft << " ft, " << kRowLb[k] << " lb");
        EXPECT_NEAR(DistanceAt15(b.band_ft, kRowLb[k]), b.row[k], 0.5);
      }
  const TellingBand *bands[] = {&kToflLo[0], &kToflLo[1], &kToflLo[2], &kToflLo[3], &kToflLo[4], &kToflLo[5],
                                &kToflHi[0], &kToflHi[1], &kToflHi[2], &kToflHi[3], &kToflHi[4]};
  for (size_t j = 0; j + 1 < std::size(bands); ++j)
    for (int k = 0; k + 1 < 17; ++k) {
      const TellingBand &lo = *bands[j], &hi = *bands[j + 1];
      const double alt = (lo.band_ft + hi.band_ft) / 2, w = (kRowLb[k] + kRowLb[k + 1]) / 2;
      SCOPED_TRACE(testing::Message() << alt << " ft, " << w << " lb");
      const double want = (lo.row[k] + lo.row[k + 1] + hi.row[k] + hi.row[k + 1]) / 4;
      EXPECT_NEAR(DistanceAt15(alt, w), want, 0.5);
    }
}

} // namespace
} // namespace zarn
