// Wind, runway-slope and engine anti-ice corrections of the flaps-0 dry
// takeoff field length, each on the distance the one before produced.
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {
namespace {

// Dry field-length corrections against the distance D (ft); pieces
// {c0, c1, c2, c3, c4}, a distance on a breakpoint takes the piece above, the
// end pieces extend without limit.
// headwind rate, ft per kt
constexpr double kBpRh[] = {4000, 8500, 12500};
constexpr Piece kPcRh[] = {
    {-7.9153, -0.0025088, 0, 0, 0},
    {-65.98118, 0.0347191874743, -8.89451967833e-06, 9.53414019669e-10, -3.75567596995e-14},
    {-1255.74379, 0.483290923262, -7.02647540307e-05, 4.49040180685e-09, -1.06778838878e-13},
    {1.4155, -0.002509, 0, 0, 0},
};

// tailwind rate, ft per kt
constexpr double kBpRt[] = {3500, 5500, 6000, 9000, 11500};
constexpr Piece kPcRt[] = {
    {-18.0919, -0.005159, 0, 0, 0},
    {-2986.26792, 2.732630019, -0.000937660934206, 1.41341714113e-07, -7.91513596768e-12},
    {-57.1022, 0.0016254, 0, 0, 0},
    {-792.51783, 0.439500210061, -9.46933475473e-05, 8.87402147387e-09, -3.08363678738e-13},
    {506.25208, -0.161578191499, 1.54876189816e-05, -5.0503122608e-10, 6.67055131543e-17},
    {-11.296, -0.00516, 0, 0, 0},
};

// uphill rate, the first percent, ft per percent
constexpr double kBpRu1[] = {4000, 4500, 10500};
constexpr Piece kPcRu1[] = {
    {0, 0, 0, 0, 0},
    {-997.88, 0.24947, 0, 0, 0},
    {-2165.70256, 0.968650521296, -0.000154354339841, 1.35918434297e-08, -4.37247772441e-13},
    {-1990.02, 0.32296, 0, 0, 0},
};

// uphill rate beyond +1 %, ft per percent
constexpr double kBpRu2[] = {3500, 4000, 7067.138};
constexpr Piece kPcRu2[] = {
    {0, 0, 0, 0, 0},
    {-1404.949, 0.401414, 0, 0, 0},
    {5914.71281, -3.66177138669, 0.000675587561233, -2.92754373132e-08, 0},
    {-9277.74592, 1.80000134762, 0, 0, 0},
};

// downhill rate, the first percent, ft per percent
constexpr double kBpRd1[] = {4000, 4500, 5000, 9000, 12500};
constexpr Piece kPcRd1[] = {
    {0, 0, 0, 0, 0},
    {-630.392, 0.157598, 0, 0, 0},
    {-1062.896, 0.25371, 0, 0, 0},
    {6509.83148, -3.95461114174, 0.000893907961748, -8.64638292224e-08, 3.0839114092e-12},
    {-39734.10676, 15.3715864632, -0.00220508719284, 1.4051986545e-07, -3.33960786344e-12},
    {-1113.74, 0.15194, 0, 0, 0},
};

// downhill rate beyond −1 %, ft per percent
constexpr double kBpRd2[] = {4000, 4421.2, 6168.2, 7559, 8932.9, 10323.7, 11714.5};
constexpr Piece kPcRd2[] = {
    {0, 0, 0, 0, 0},
    {-966.43875, 0.24160968661, 0, 0, 0},
    {106572.81239, -82.2408941206, 0.0236402325375, -2.99834742244e-06, 1.41741656423e-10},
    {-9855.29692, 4.09144835831, -0.000558266164813, 2.60483763239e-08, 0},
    {14720.14776, -5.56502774952, 0.000708760049043, -2.94680677502e-08, 0},
    {-50842.33773, 15.5351511934, -0.0015682393776, 5.29848313086e-08, 0},
    {86754.51697, -23.3132721276, 0.00209298389726, -6.22088050203e-08, 0},
    {865.02, 0, 0, 0, 0},
};

// distance with engine anti-ice on, ft
constexpr double kBpDai[] = {3500, 7000, 10500};
constexpr Piece kPcDai[] = {
    {-133.8, 1.0446, 0, 0, 0},
    {2532.16061, -1.3101334125, 0.000711772729354, -8.67797982483e-08, 3.85454546729e-12},
    {251.35349, 0.145586226225, 0.000285435172806, -2.91570665315e-08, 1.02878775958e-12},
    {-819.8, 1.2212, 0, 0, 0},
};
constexpr Curve kFunctions[] = {
    {kBpRh, kPcRh},   {kBpRt, kPcRt},   {kBpRu1, kPcRu1}, {kBpRu2, kPcRu2},
    {kBpRd1, kPcRd1}, {kBpRd2, kPcRd2}, {kBpDai, kPcDai},
};
static_assert(CurvesWellFormed(kFunctions));

double At(TOFLCorrection fn, double d) {
  return EvaluateCurve(kFunctions[static_cast<int>(fn)], d, SumOrder::HighFirst);
}

} // namespace

double TOFLCorrectionAt(TOFLCorrection fn, double distance_ft) { return At(fn, distance_ft); }

void CorrTOFLF00() {
  PerformanceState &s = State();
  double &d = s.ChartResult;
  d = s.TOFLDryFt;
  // Wind: the rates are negative, so a headwind shortens and a tailwind
  // lengthens the distance.
  CorrectForWind(
      s.HeadwindKt, [](double x) { return At(TOFLCorrection::Rh, x); },
      [](double x) { return At(TOFLCorrection::Rt, x); });
  CorrectForSlope(s.RunwaySlopePct, {[](double x) { return At(TOFLCorrection::Rd1, x); },
                                     [](double x) { return At(TOFLCorrection::Rd2, x); },
                                     [](double x) { return At(TOFLCorrection::Ru1, x); },
                                     [](double x) { return At(TOFLCorrection::Ru2, x); }});
  // Anti-ice replaces the distance by the anti-ice-on distance.
  if (s.EAIOn == 1)
    d = At(TOFLCorrection::Dai, d);
  s.TOFLDryFt = d;
}

} // namespace zarn
