// Landing distance on a contaminated runway: routing by runway condition, the
// two-band entries and the slope, wind and anti-skid corrections of each
// contaminant.
#include "landing/contaminated_landing.h"

#include <span>

#include "core/chart.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing/mdl_ld_cntam.h"

namespace zarn {
namespace {

/// One row of a slope table: the distance a reference distance becomes at
/// slope S (percent) is c2·S² + c1·S + c0, with the downhill pair for S < 0
/// and the uphill pair for S > 0.
struct SlopeRow {
  double c2_down, c1_down, c2_up, c1_up, c0;
};

} // namespace
} // namespace zarn

#include "landing/contaminated_corrections_table.inc"

namespace zarn {

namespace {

// Reference distances of the slope tables, in slot order.
constexpr double kSlopeRefsFt[10] = {2500, 3500, 4500, 5500, 6500, 7500, 8500, 9500, 10500, 11500};

enum class SlopeSum {
  RefFirst, ///< R + c2·S² + c1·S (slush group, compacted snow)
  RefLast,  ///< c2·S² + c1·S + c0 (wet ice)
};

void WriteSlopeTable(std::span<const SlopeRow> rows, int first_slot, SlopeSum sum) {
  PerformanceState &s = State();
  const double S = s.RunwaySlopePct;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SlopeRow &r = rows[i];
    const double c2 = S < 0 ? r.c2_down : r.c2_up;
    const double c1 = S < 0 ? r.c1_down : r.c1_up;
    const double v =
        sum == SlopeSum::RefFirst ? r.c0 + c2 * (S * S) + c1 * S : c2 * (S * S) + c1 * S + r.c0;
    StoreSlot(first_slot + static_cast<int>(i), v);
  }
}

struct CorrectionTables {
  std::span<const SlopeRow> slope;
  int first_slot;
  SlopeSum sum;
  void (*interpolate_slope)();
  const Curve &tail, &head, &ask;
};

// Slope (not at exactly 0), then tailwind or headwind, then anti-skid
// inoperative, each on the distance the step before left in ChartResult.
void Correct(const CorrectionTables &t) {
  PerformanceState &s = State();
  if (s.RunwaySlopePct != 0) {
    WriteSlopeTable(t.slope, t.first_slot, t.sum);
    t.interpolate_slope();
  }
  const double wind = s.HeadwindKt;
  if (wind < 0)
    s.ChartResult = s.ChartResult + wind * EvaluateCurve(t.tail, s.ChartResult, SumOrder::LowFirst);
  if (wind > 0)
    s.ChartResult = s.ChartResult + wind * EvaluateCurve(t.head, s.ChartResult, SumOrder::LowFirst);
  if (s.LandingASKOperative == 0)
    s.ChartResult = EvaluateCurve(t.ask, s.ChartResult, SumOrder::LowFirst);
}

void Entry(void (*chart_lo)(double), void (*chart_hi)(double), void (*correct)(),
           void (*two_bands)(void (*)(double), void (*)(double))) {
  PerformanceState &s = State();
  two_bands(chart_lo, chart_hi);
  s.ContamLandingDistanceFt = s.ChartResult;
  if (s.ChartResult >= kLandDistOffChartFt)
    return;
  correct();
  s.ContamLandingDistanceFt = s.ChartResult;
}

// L + (U − L)·(H − A)/1000 (slush group, compacted snow).
void FromLowerBand(void (*lo)(double), void (*hi)(double)) { EntryTwoBandsLoHi(lo, hi); }
// D0 + f·(D1 − D0), f from the upper band (wet ice).
void FromUpperBand(void (*lo)(double), void (*hi)(double)) { EntryTwoBandsLoHiFromUpper(lo, hi); }

} // namespace

void InterpSlopeLandDistCntam() {
  PerformanceState &s = State();
  s.ChartResult = InterpolateRows(
      {kSlopeRefsFt, 1, RowOrder::Ascending, RowEnds::Extend, RowArithmetic::FromLowerRow},
      s.ChartResult);
}

void InterpSlopeLandDistCntam4() {
  PerformanceState &s = State();
  s.ChartResult = InterpolateRows({std::span(kSlopeRefsFt).subspan(2), 3, RowOrder::Ascending,
                                   RowEnds::Extend, RowArithmetic::ProductFirst},
                                  s.ChartResult);
}

void CorrLandDistCntam2() {
  Correct({kSlopeCntam2, 1, SlopeSum::RefFirst, InterpSlopeLandDistCntam, kTailCntam2, kHeadCntam2,
           kAskCntam2});
}

void CorrLandDistCntam3() {
  Correct({kSlopeCntam3, 1, SlopeSum::RefFirst, InterpSlopeLandDistCntam, kTailCntam3, kHeadCntam3,
           kAskCntam3});
}

void CorrLandDistCntam4() {
  Correct({kSlopeCntam4, 3, SlopeSum::RefLast, InterpSlopeLandDistCntam4, kTailCntam4, kHeadCntam4,
           kAskCntam4});
}

void CalcLandDistCntam2() {
  Entry(ChartLandDistCntam2Lo, ChartLandDistCntam2Hi, CorrLandDistCntam2, FromLowerBand);
}

void CalcLandDistCntam3() {
  Entry(ChartLandDistCntam3Lo, ChartLandDistCntam3Hi, CorrLandDistCntam3, FromLowerBand);
}

void CalcLandDistCntam4() {
  Entry(ChartLandDistCntam4Lo, ChartLandDistCntam4Hi, CorrLandDistCntam4, FromUpperBand);
}

void RouteLandDistCntam() {
  PerformanceState &s = State();
  // Three separate tests; any other condition leaves the distance as it was.
  if (s.RunwayCondition == kRunwaySlushGroup)
    CalcLandDistCntam2();
  if (s.RunwayCondition == kRunwayCompactedSnow)
    CalcLandDistCntam3();
  if (s.RunwayCondition == kRunwayWetIce)
    CalcLandDistCntam4();
  if (s.EAIOn == 1 || s.SDIOn == 1)
    s.ContamLandingDistanceFt = s.ContamLandingDistanceFt * 1.2;
}

} // namespace zarn
