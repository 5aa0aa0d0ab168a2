// Wind, runway-slope and engine anti-ice corrections of the flaps-0 wet
// takeoff distance, each on the distance the one before produced.
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/runway_corrections.h"

namespace zarn {
namespace {

// Wet field-length corrections against the distance D (ft); pieces
// {c0, c1, c2, c3, c4}, summed c0 + c1·D + … + c4·D⁴; a distance on a
// breakpoint takes the piece above, the end pieces extend without limit.
// headwind rate, ft per kt
constexpr double kBpRh[] = {4000, 4500, 8000, 12000, 12500};
constexpr Piece kPcRh[] = {
    {-10.30365, -0.00217500000000023, 0, 0, 0},
    {-19.63565, 0.000157999999999767, 0, 0, 0},
    {-431.89653, 0.289338367593833, -7.40369490860605e-05, 8.20620185302082e-09,
     -3.35788639771445e-13},
    {427.0935, -0.197474884334767, 3.22123117441047e-05, -2.33284053315756e-09,
     6.25435722776642e-14},
    {1.951, -0.003342, 0, 0, 0},
    {1.9385, -0.003341, 0, 0, 0},
};
// tailwind rate, ft per kt, times the (negative) wind
constexpr double kBpRt[] = {3500, 7500, 11500};
constexpr Piece kPcRt[] = {
    {-27.2178, -0.00731459999999963, 0, 0, 0},
    {-243.00498, 0.155646281960296, -4.51240470780998e-05, 5.48560975657789e-09,
     -2.44703963525757e-13},
    {-1073.61432, 0.406722875543338, -5.98709016325691e-05, 3.77361658781627e-09,
     -8.6902545349513e-14},
    {69.605, -0.014314, 0, 0, 0},
};
// downhill rate, the first percent, ft per percent
constexpr double kBpRd1[] = {5500, 6000, 10500, 12500};
constexpr Piece kPcRd1[] = {
    {0, 0, 0, 0, 0},
    {-775.214, 0.140948, 0, 0, 0},
    {2104.01938, -1.222305532405, 0.000236125713023604, -1.77455664117978e-08,
     4.89407924741306e-13},
    {69585.76344, -18.3192979644937, 0.00160995282085553, -4.66653322816485e-08, 0},
    {-1287.06, 0.18348, 0, 0, 0},
};
// downhill rate beyond -1 %, ft per percent, at the distance after the first percent
constexpr double kBpRd2[] = {5000, 5500, 8064.156, 9358.931, 10642.04, 11493.56};
constexpr Piece kPcRd2[] = {
    {0, 0, 0, 0, 0},
    {350, -0.07, 0, 0, 0},
    {11940.27284, -7.33176851339451, 0.00162531159486577, -1.55524929396031e-07,
     5.53017144969772e-12},
    {-969.42935, 0.162162525368787, 0, 0, 0},
    {32462.27199, -10.1350894765135, 0.00105669501237132, -3.61282044554021e-08, 0},
    {5541.42013, -0.9966917998148, 5.12152798492453e-05, 0, 0},
    {-790.33671, 0.142850144515728, 0, 0, 0},
};
// uphill rate, the first percent, ft per percent
constexpr double kBpRu1[] = {5000, 9500, 11000};
constexpr Piece kPcRu1[] = {
    {0, 0, 0, 0, 0},
    {2577.66031, -1.77711110565438, 0.000409796333004432, -3.80875359368186e-08,
     1.32203029636506e-12},
    {181402.30775, -53.4402989430964, 0.00524946022244117, -1.71093340566828e-07, 0},
    {-1325.85, 0.21312, 0, 0, 0},
};
// uphill rate beyond +1 %, ft per percent, at the distance after the first percent
constexpr double kBpRu2[] = {5000, 6151.154, 9090.644};
constexpr Piece kPcRu2[] = {
    {0, 0, 0, 0, 0},
    {3393.98033, -1.39529266120043, 0.000143299319016068, 0, 0},
    {-70901.15075, 38.5911077307687, -0.00786036084319321, 7.05739176654182e-07,
     -2.3113731803232e-11},
    {-11232.13997, 1.52941265462744, 0, 0, 0},
};
// distance with engine anti-ice on, ft, from 3500 ft
constexpr double kBpDai[] = {5500, 8000, 10500};
constexpr Piece kPcDai[] = {
    {-2731.35429, 2.98122381008116, -0.000474528571554099, 3.75333333426255e-08, 0},
    {-1314.76762, 1.24978285714286, 0, 0, 0},
    {252685.41046, -109.501140097699, 0.0180376989546095, -1.30059521520767e-06,
     3.50333040833103e-11},
    {-1173.7, 1.2364, 0, 0, 0},
};

constexpr Curve kRh{kBpRh, kPcRh}, kRt{kBpRt, kPcRt};
constexpr Curve kRd1{kBpRd1, kPcRd1}, kRd2{kBpRd2, kPcRd2};
constexpr Curve kRu1{kBpRu1, kPcRu1}, kRu2{kBpRu2, kPcRu2};
constexpr Curve kDai{kBpDai, kPcDai};
constexpr Curve kAll[] = {kRh, kRt, kRd1, kRd2, kRu1, kRu2, kDai};
static_assert(CurvesWellFormed(kAll));

// The anti-ice distance is defined from this distance up; a shorter distance
// is left as it is.
constexpr double kAntiIceFromFt = 3500;

double At(const Curve &c, double d) { return EvaluateCurve(c, d, SumOrder::LowFirst); }

} // namespace

void CorrTOFLWetF00() {
  PerformanceState &s = State();
  double &d = s.ChartResult;
  d = s.TOFLWetFt;
  // Wind: the headwind rates are negative, so a headwind shortens and a
  // tailwind (a negative wind times a negative rate) lengthens the distance.
  CorrectForWind(
      s.HeadwindKt, [](double x) { return At(kRh, x); }, [](double x) { return At(kRt, x); });
  CorrectForSlope(s.RunwaySlopePct,
                  {[](double x) { return At(kRd1, x); }, [](double x) { return At(kRd2, x); },
                   [](double x) { return At(kRu1, x); }, [](double x) { return At(kRu2, x); }});
  // Anti-ice replaces the distance by the anti-ice-on distance; only 1 is on.
  if (s.EAIOn == 1 && d >= kAntiIceFromFt)
    d = At(kDai, d);
  s.TOFLWetFt = d;
}

} // namespace zarn
