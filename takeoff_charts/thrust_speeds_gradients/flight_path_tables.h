#pragma once
// Curves of the flight path: temperature factor, segment ends, required
// gradients and the equivalent heights of the final segment.

#include <span>

#include "core/chart.h"

namespace zarn::flight_path {

/// One piece of an equivalent-height transform: h = a·L − c.
struct EquivalentHeightPiece {
  double a, c;
};

/// A piecewise-linear transform of the level-off height L (ascending
/// breakpoints, strict less-than): pieces.size() == bp.size() + 1.
struct EquivalentHeightCurve {
  std::span<const double> bp;
  std::span<const EquivalentHeightPiece> pieces;
};

/// Value of the transform at L.
double EvaluateEquivalentHeight(const EquivalentHeightCurve &curve, double L);

/// Temperature factor f(d) of the level-off height, by ISA deviation (written c0 first).
extern const Curve kTempFactor;
/// Distance break B(H) of the near chart (written c0 first).
extern const Curve kDistanceBreak;
/// Short-distance gradient p(r) of the near chart (written c0 first).
extern const Curve kNearSlope;

/// Segment-end curves by obstacle height, index 0..3 = I (flaps 12/20, 20 kt),
/// II (flaps 12/20, calm), III (flaps 0, 20 kt), IV (flaps 0, calm).
extern const Curve kSecondSegmentEnd[4];
extern const Curve kLevelAccelerationEnd[4];

/// Near chart long-distance curves: distance curves 13 % down to 9 % by height,
/// height curves 9 % down to 2 % by distance.
extern const Curve kNearDistance[5];
extern const Curve kNearHeight[8];
/// Mid chart: distance curves 13 % down to 5 %, height curves 5 % down to 2 %.
extern const Curve kMidDistance[9];
extern const Curve kMidHeight[4];
/// Far chart: height curves 13 % down to 2 %.
extern const Curve kFarHeight[12];

/// Equivalent heights of the final segment: flaps 0 and flaps 12/20, calm and 20-kt curve.
extern const EquivalentHeightCurve kEquivalentHeightF00Calm, kEquivalentHeightF00Wind;
extern const EquivalentHeightCurve kEquivalentHeightF12Calm, kEquivalentHeightF12Wind;

} // namespace zarn::flight_path
