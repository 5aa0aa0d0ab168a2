// Required gross climb gradient of an obstacle, from charts of constant
// gradient curves: the point (D, H) lies in the band between two curves and
// the gradient is the lower curve's plus the fraction of the band.
#include <cstddef>

#include "core/performance_state.h"
#include "takeoff/flight_path.h"
#include "takeoff_charts/thrust_speeds_gradients/flight_path_tables.h"

namespace zarn {

using namespace flight_path;

namespace {

constexpr double kScreenHeightFt = 35;
/// A gradient no aircraft reaches: an obstacle above the screen height at
/// or before the end of the takeoff distance.
constexpr double kUnreachablePct = 999;

/// Evaluates curves (steepest first, one whole percent apart) at x into
/// slots 1..n.
void FillCurves(const Curve *curves, size_t n, double x) {
  FillSlots({curves, n}, 1, x, SumOrder::HighFirst);
}

/// Band rule on height curves in slots 1..n (gradient `top` down to
/// top − n + 1): the first curve from the second-steepest down that the
/// point is above, else the lowest band; the outer bands extrapolate.
double HeightBands(size_t n, double top, double H) {
  const auto &v = State().ChartSlot;
  size_t i = 2;
  while (i < n && !(H > v[i]))
    ++i;
  return top - static_cast<double>(i - 1) + (H - v[i]) / (v[i - 1] - v[i]);
}

/// Band rule on distance curves in slots 1..n: the first curve from the
/// second-steepest down that the point is short of, else the lowest band.
double DistanceBands(size_t n, double top, double D) {
  const auto &v = State().ChartSlot;
  size_t i = 2;
  while (i < n && !(D < v[i]))
    ++i;
  return top - static_cast<double>(i - 1) + (v[i] - D) / (v[i] - v[i - 1]);
}

/// A chart of distance curves (steep gradients) and height curves (shallow
/// ones): its `split` distance curve, evaluated into ChartResult, tells
/// which set holds the point.
struct TwoSetChart {
  const Curve *distance;
  size_t distance_count;
  double distance_top;
  const Curve *height;
  size_t height_count;
  double height_top;
};

double ReadTwoSetChart(const TwoSetChart &chart, double D, double H) {
  PerformanceState &s = State();
  s.ChartResult = EvaluateCurve(chart.distance[chart.distance_count - 1], H);
  if (D < s.ChartResult) {
    FillCurves(chart.distance, chart.distance_count, H);
    return DistanceBands(chart.distance_count, chart.distance_top, D);
  }
  FillCurves(chart.height, chart.height_count, D);
  return HeightBands(chart.height_count, chart.height_top, H);
}

} // namespace

void ReqGradientRouter() {
  if (State().ObstaclePathDistanceFt > 10000)
    ReqGradientMid();
  else
    ReqGradientNear();
}

void ReqGradientNear() {
  PerformanceState &s = State();
  const double D = s.ObstaclePathDistanceFt;
  const double H = s.ObstaclePathHeightFt;
  s.GradientDistanceBreakFt = EvaluateCurve(kDistanceBreak, H, SumOrder::LowFirst);
  if (D < s.GradientDistanceBreakFt) {
    // Short distances: the geometric slope from the screen height, less 0.05.
    // An obstacle at or before the end of the takeoff distance (D <= 0) is
    // cleared only when it is not above the screen height.
    if (!(D > 0)) {
      s.RequiredGradientPct = H > kScreenHeightFt
                                  ? kUnreachablePct
                                  : EvaluateCurve(kNearSlope, 0, SumOrder::LowFirst) - 0.05;
      return;
    }
    const double r = (H - kScreenHeightFt) / D;
    s.RequiredGradientPct = EvaluateCurve(kNearSlope, r, SumOrder::LowFirst) - 0.05;
    return;
  }
  // Long distances: the 9 % distance curve parts the 13..9 % distance curves
  // from the 9..2 % height curves; no deduction here.
  s.RequiredGradientPct = ReadTwoSetChart({kNearDistance, 5, 13, kNearHeight, 8, 9}, D, H);
}

void ReqGradientMid() {
  PerformanceState &s = State();
  const double D = s.ObstaclePathDistanceFt;
  const double H = s.ObstaclePathHeightFt;
  // The 5 % distance curve parts the 13..5 % distance curves from the 5..2 % height curves.
  s.RequiredGradientPct = ReadTwoSetChart({kMidDistance, 9, 13, kMidHeight, 4, 5}, D, H);
}

void ReqGradientFar() {
  PerformanceState &s = State();
  FillCurves(kFarHeight, 12, s.ObstaclePathDistanceFt);
  s.RequiredGradientPct = HeightBands(12, 13, s.ObstaclePathHeightFt);
}

} // namespace zarn
