// Runway-slope correction of the flaps-0 wet V1: an uphill slope raises V1, a
// downhill slope lowers it, each side in two stretches (the first percent,
// then the slope beyond it).
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/runway_corrections.h"

namespace zarn {
namespace {

// Wet V1 slope-correction rates, kt per percent of slope against V1 (kt);
// pieces {c0, c1, c2, c3, c4}, summed c0 + c1·V + … + c4·V⁴; a V1 on a
// breakpoint takes the piece above, the end pieces extend without limit.
// downhill, the first percent, kt per percent
constexpr double kBpVd1[] = {95, 115, 120, 132.5, 137.5, 147.5};
constexpr Piece kPcVd1[] = {
    {-1.7148, 0.0401599999999962, 0, 0, 0},
    {3161.93177, -120.075537225691, 1.7086145431032, -0.010790536921361, 2.55201464370508e-05},
    {-121.3935, 1.75741999543287, -0.00594399998056546, 0, 0},
    {-11595.44529, 354.510888117874, -4.05548910984716, 0.0205811883114267, -3.90972459182609e-05},
    {-97.5833, 1.55128000999807, -0.00595200003702829, 0, 0},
    {181235.69431, -5099.54359998591, 53.794859697132, -0.252142319852799, 0.000443051770946613},
    {8.5915, -0.0409200000000055, 0, 0, 0},
};
// downhill beyond -1 %, kt per percent, at V1 after the first percent
constexpr double kBpVd2[] = {95.5, 110.45, 121.23, 131.64, 144.94};
constexpr Piece kPcVd2[] = {
    {1.3383, 0, 0, 0, 0},
    {-6322.97151, 246.307036532628, -3.59389279995935, 0.0232860095214695, -5.65351751967969e-05},
    {-232603.21082, 8082.68528799103, -105.284504204119, 0.60928288639578, -0.0013216608498951},
    {36564.01922, -1169.61442641179, 14.0233312345382, -0.0746837623934641, 0.000149067024439006},
    {-114976.05047, 3317.92618263715, -35.8881732028866, 0.172447661273438, -0.000310595336455682},
    {7.91787, -0.0284674329501219, 0, 0, 0},
};
// uphill, the first percent, kt per percent
constexpr double kBpVu1[] = {92.5, 115, 120, 130, 135, 142.5};
constexpr Piece kPcVu1[] = {
    {1.003, 0.0111599999999999, 0, 0, 0},
    {1305.51274, -49.3191208031192, 0.697802507573567, -0.0043757990907324, 1.02612284689308e-05},
    {-221.7835, 3.31415999090839, -0.0119039999613124, 0, 0},
    {17155.26218, -567.288965021503, 7.03046195032152, -0.0386878501113453, 7.97543626396483e-05},
    {-92.3011, 1.51408000966711, -0.00595200003647803, 0, 0},
    {2178.39895, -46.5211609836952, 0.331976007091119, -0.000790400017035362, 0},
    {14.3084, -0.0780400000000009, 0, 0, 0},
};
// uphill beyond +1 %, kt per percent, at V1 after the first percent
constexpr double kBpVu2[] = {94.535, 112.082, 116.915, 126.877, 131.487, 138.625};
constexpr Piece kPcVu2[] = {
    {-2.95472, 0.0587816455695923, 0, 0, 0},
    {-3750.84761, 144.764023856959, -2.09287298322506, 0.0134398010779296, -3.2337166171508e-05},
    {-2382.91029, 40.4763830187328, -0.171179257107501, 0, 0},
    {-14955.08825, 367.868197079249, -3.01142159494957, 0.00820885149409274, 0},
    {-106.6381, 1.7879754554988, -0.00698283926604925, 0, 0},
    {247.84068, -3.49870992112761, 0.0127207650530722, 0, 0},
    {7.29232, -4.3402777770877e-05, 0, 0, 0},
};

constexpr Curve kVd1{kBpVd1, kPcVd1}, kVd2{kBpVd2, kPcVd2};
constexpr Curve kVu1{kBpVu1, kPcVu1}, kVu2{kBpVu2, kPcVu2};
constexpr Curve kAll[] = {kVd1, kVd2, kVu1, kVu2};
static_assert(CurvesWellFormed(kAll));

double Rate(const Curve &c, double v) { return EvaluateCurve(c, v, SumOrder::LowFirst); }

} // namespace

void CorrV1SlopeWetF00() {
  PerformanceState &s = State();
  s.ChartResult = s.V1Kt;
  CorrectForSlope(s.RunwaySlopePct,
                  {[](double v) { return Rate(kVd1, v); }, [](double v) { return Rate(kVd2, v); },
                   [](double v) { return Rate(kVu1, v); }, [](double v) { return Rate(kVu2, v); }});
  s.V1Kt = s.ChartResult;
}

} // namespace zarn
