// Runway-slope correction of the flaps-0 dry V1: an uphill slope raises V1, a
// downhill slope lowers it, each side in two stretches (the first percent,
// then the slope beyond it).
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {
namespace {

// Dry V1 slope-correction rates, kt per percent of slope against V1 (kt);
// pieces {c0, c1, c2, c3, c4}, a V1 on a breakpoint takes the piece above.
// downhill, the first percent, at the uncorrected V1
constexpr Piece kPcVd1[] = {{0.69828, 0.0107966431395, -3.58362507058e-05, 0, 0}};

// downhill, beyond −1 %, at V1 after the first percent
constexpr Piece kPcVd2[] = {{1.6394, -0.00127708342403, 0, 0, 0}};

// uphill, the first percent, at the uncorrected V1
constexpr double kBpVu1[] = {102.5, 115, 122.5, 147.5};
constexpr Piece kPcVu1[] = {
    {2.1853, -0.01108, 0, 0, 0},
    {17620.65438, -645.383363026, 8.85958737877, -0.0540217450962, 0.000123450807998},
    {35894.38681, -907.299220254, 7.63962400214, -0.021427200006, 0},
    {-3213.52025, 95.8087214285, -1.06821707548, 0.0052851468624, -9.79262712995e-06},
    {9.1411, -0.042, 0, 0, 0},
};

// uphill, beyond +1 %, at V1 after the first percent
constexpr double kBpVu2[] = {103.55, 105.94, 125.95, 150.45};
constexpr Piece kPcVu2[] = {
    {-3.46402, 0.0625506072875, 0, 0, 0},
    {-7.02995, 0.0969874476989, 0, 0, 0},
    {23824.6731, -830.860782195, 10.854077623, -0.0629409971781, 0.000136692558373},
    {2544.46773, -74.6150976552, 0.821513471097, -0.0040164062702, 7.34746124485e-06},
    {5.40052, -0.03230125523, 0, 0, 0},
};
constexpr Curve kRates[] = {
    {{}, kPcVd1},
    {{}, kPcVd2},
    {kBpVu1, kPcVu1},
    {kBpVu2, kPcVu2},
};
static_assert(CurvesWellFormed(kRates));

double Rate(V1SlopeRate r, double v) {
  // c4·V⁴ + c3·V³ + c2·V² + c1·V + c0, powers from std::pow
  return EvaluateCurve(kRates[static_cast<int>(r)], v, SumOrder::HighFirst);
}

} // namespace

double V1SlopeRateAt(V1SlopeRate rate, double v1_kt) { return Rate(rate, v1_kt); }

void CorrV1SlopeF00() {
  PerformanceState &s = State();
  s.ChartResult = s.V1Kt;
  CorrectForSlope(s.RunwaySlopePct, {[](double v) { return Rate(V1SlopeRate::Vd1, v); },
                                     [](double v) { return Rate(V1SlopeRate::Vd2, v); },
                                     [](double v) { return Rate(V1SlopeRate::Vu1, v); },
                                     [](double v) { return Rate(V1SlopeRate::Vu2, v); }});
  s.V1Kt = s.ChartResult;
}

} // namespace zarn
