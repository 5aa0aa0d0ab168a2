// Brake-energy-limited takeoff weight, flaps 0: the limit at OATDegC for each
// 1000-ft altitude row, interpolated at PressAltFt, corrected for runway slope
// and wind, capped at the maximum takeoff weight.
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

#include "takeoff_charts/mdl_to_flaps00/brake_energy_table.inc"

namespace zarn {
namespace {

// Brake-energy limit correction rates against the weight W (lb); pieces
// {c0, c1, c2, c3, c4}, a weight on a breakpoint takes the piece above.
// downhill, the first percent, lb per percent
constexpr double kBpBd1[] = {28500, 32000, 35000};
constexpr Piece kPcBd1[] = {
    {640.63, -0.02438, 0, 0, 0},
    {-1600506.84111, 210.482753956114, -0.0103723144985837, 2.27004307801705e-07,
     -1.86183084221511e-12},
    {4926337.09061, -588.733646282585, 0.0263765984840135, -5.25064311508346e-07,
     3.91836965545869e-12},
    {52.84, -0.00542, 0, 0, 0},
};

// downhill beyond −1 %, lb per percent
constexpr double kBpBd2[] = {28554.2, 29047.43, 29569.11, 31086.72, 32101.63, 34131.44, 35136.86};
constexpr Piece kPcBd2[] = {
    {-8.93251, -1.95240047644162e-05, 0, 0, 0},
    {-10.06892, 2.0274516959611e-05, 0, 0, 0},
    {518.92843, -0.018191228339218, 0, 0, 0},
    {-18.97, 0, 0, 0, 0},
    {562.09465, -0.018690737087918, 0, 0, 0},
    {109091303.92684, -13189.6875214798, 0.597913329888099, -1.204447205039e-05,
     9.09697462769051e-11},
    {90709.86099, -5.22259372148174, 7.51242052225004e-05, 0, 0},
    {615.8825, -0.0188776829583002, 0, 0, 0},
};

// uphill, the first percent, lb per percent
constexpr double kBpBu1[] = {28500, 32000, 35500};
constexpr Piece kPcBu1[] = {
    {1502.98, -0.0515, 0, 0, 0},
    {2234908.74872, -297.247971300957, 0.0148192372035556, -3.28171851689681e-07,
     2.72324240512791e-12},
    {571950.75125, -67.9173518873614, 0.00302726227004147, -6.00033119291058e-08,
     4.45882270490462e-13},
    {156.18, -0.0135599999999702, 0, 0, 0},
};

// uphill beyond +1 %, lb per percent
constexpr double kBpBu2[] = {28535.23, 31864.5, 35174.8};
constexpr Piece kPcBu2[] = {
    {284.55, 0, 0, 0, 0},
    {-3614503.16632, 479.57472220035, -0.0238433343856449, 5.26495989773405e-07,
     -4.35659769769066e-12},
    {2826489.35202, -339.027086803185, 0.0152429851845312, -3.04443455541683e-07,
     2.27916375920495e-12},
    {2389.3888, -0.0576821702285719, 0, 0, 0},
};

// headwind, lb per kt
constexpr double kBpBh[] = {28500, 29500, 30500, 31500, 32500, 33500, 34000};
constexpr Piece kPcBh[] = {
    {34.8985, 0.001205, 0, 0, 0},
    {2811.88149, -0.190368499607656, 3.30299999323546e-06, 0, 0},
    {83.61817, -0.000446499999998137, 0, 0, 0},
    {33.23217, 0.0012055, 0, 0, 0},
    {85.27017, -0.0004465, 0, 0, 0},
    {5453.18159, -0.326650505429269, 4.9550000822593e-06, 0, 0},
    {30.771, 0.001205, 0, 0, 0},
    {30.737, 0.00120600000000745, 0, 0, 0},
};

// tailwind, lb per kt
constexpr double kBpBt[] = {30500, 31500, 32500, 33500, 34500, 35500};
constexpr Piece kPcBt[] = {
    {-25.179, 0.0075, 0, 0, 0},
    {75.56267, 0.004197, 0, 0, 0},
    {3616.19397, -0.212342998266704, 3.30599997291725e-06, 0, 0},
    {-3580.28106, 0.22391200393451, -3.30400005961211e-06, 0, 0},
    {3943.88611, -0.221991006711877, 3.30200009870256e-06, 0, 0},
    {4174.20813, -0.228736007153857, 3.30400010219649e-06, 0, 0},
    {186.209, 0.000894, 0, 0, 0},
};
constexpr Curve kRates[] = {
    {kBpBd1, kPcBd1}, {kBpBd2, kPcBd2}, {kBpBu1, kPcBu1},
    {kBpBu2, kPcBu2}, {kBpBh, kPcBh},   {kBpBt, kPcBt},
};
static_assert(CurvesWellFormed(kRates));

double Rate(BrakeEnergyRate r, double w) {
  return EvaluateCurve(kRates[static_cast<int>(r)], w, SumOrder::HighFirst);
}

} // namespace

double BrakeEnergyRateAt(BrakeEnergyRate rate, double weight_lb) { return Rate(rate, weight_lb); }

std::span<const NamedCurve> BrakeEnergyRowCurves() { return kBrakeEnergyF00CurveIndex; }

void BrakeEnergyWtF00() {
  PerformanceState &s = State();
  FillAltitudeRows(kBrakeEnergyRows, kBrakeEnergyRowsOrder);
  InterpAltitude();
  CorrectForSlope(s.RunwaySlopePct, {[](double w) { return Rate(BrakeEnergyRate::Bd1, w); },
                                     [](double w) { return Rate(BrakeEnergyRate::Bd2, w); },
                                     [](double w) { return Rate(BrakeEnergyRate::Bu1, w); },
                                     [](double w) { return Rate(BrakeEnergyRate::Bu2, w); }});
  // Wind: a headwind raises the limit, a tailwind (negative) lowers it.
  CorrectForWind(
      s.HeadwindKt, [](double w) { return Rate(BrakeEnergyRate::Bh, w); },
      [](double w) { return Rate(BrakeEnergyRate::Bt, w); });
  CapAndStoreLimit(3);
}

} // namespace zarn
