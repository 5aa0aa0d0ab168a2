// Flight-path curves. The temperature factor, the distance break and the
// short-distance gradient of the near chart, the mid and the far chart are
// the aircraft's curves as drawn, transcribed with their own coefficients and
// breakpoints; the others are generated (see flight_path_curves_table.inc).
#include "takeoff_charts/thrust_speeds_gradients/flight_path_tables.h"

#include <iterator>

namespace zarn::flight_path {

namespace {

// Compares each neighbouring pair strictly, so two equal breakpoints fail as well as a swapped
// pair; a single breakpoint passes because the loop never runs.
template <size_t N> constexpr bool Ascending(const double (&bp)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (!(bp[i - 1] < bp[i]))
      return false;
  return true;
}

// Pastes the name into its Bp and Pieces arrays and stops the build on a mismatch. N breakpoints
// separate N + 1 pieces: the temperature factor has 5 and 6.
#define ZARN_CHECK_CURVE(name)                                                                     \
  static_assert(Ascending(k##name##Bp));                                                           \
  static_assert(std::size(k##name##Pieces) == std::size(k##name##Bp) + 1)

// temperature factor of the level-off height, by ISA deviation (c0 + c1·d + c2·d²)
constexpr double kTempFactorBp[] = {-50, -30, -10, 10, 30};
// The piece around d = 0 has c0 = 1, so a standard day leaves the height unscaled. At d = 20 the
// fifth piece gives 1 - 0.06854 + 0.003932 = 0.935392. The outermost pieces have no square term
// and run on as straight lines.
constexpr Piece kTempFactorPieces[] = {
    {0.945, -0.005299, 0},      {1.004, -0.003175, 0.00001886}, {1.001, -0.003413, 0.00001495},
    {1, -0.003496, 0.00001266}, {1, -0.003427, 0.00000983},     {0.988, -0.002757, 0},
};
// distance break of the near chart, by obstacle height (c0 + c1·H + c2·H²)
constexpr double kDistanceBreakBp[] = {40.2, 119.3, 189.4, 245.8, 290.5, 337.3};
// Constant at 4000 below the first breakpoint. At H = 100 the second piece gives 3987.078 +
// 57.4592 - 62.9735, about 3981.6.
constexpr Piece kDistanceBreakPieces[] = {
    {4000, 0, 0},
    {3987.078, 0.574592, -0.00629735},
    {4152.381, -1.054758, -0.00425425},
    {4492.793, -3.654725, 0},
    {2931.327, 8.630436, -0.02414341},
    {5231.569, -7.937592, 0.00563218},
    {7203.125, -11.882966, 0},
};
// near chart short-distance gradient, by geometric slope (c0 + c1·r + c2·r²)
constexpr double kNearSlopeBp[] = {0.001289057, 0.020842638, 0.040736141,
                                   0.05884536,  0.075577937, 0.085092523};
// The slope r is a plain ratio while the result is in percent: r = 0.01 falls in the second piece
// and gives 2.8738 + 0.9759 + 0.0212, about 3.87.
constexpr Piece kNearSlopePieces[] = {
    {2, 775.760885670688, 0},
    {2.87384331535641, 97.5943272230545, 211.855790189351},
    {3.05517895814695, 89.6127589474827, 177.375661089178},
    {-1.56351712511343, 279.29133897197, -1695.59959821417},
    {1.01809971595384, 148.18891290661, -213.218978081038},
    {3.05662369334837, 105.101787928554, 0},
    {2.36685874264674, 113.207846209394, 0},
};
// mid chart (beyond 10000 ft): distance curves X_g(H) = c1·H + c0, 13 % down to 5 %
constexpr Piece kMidDistancePieces[] = {
    {1221.896, 7.574371, 0},  // 13 %
    {419.503, 8.968479, 0},   // 12 %
    {859.119, 9.538875, 0},   // 11 %
    {833.844, 10.624963, 0},  // 10 %
    {745.357, 12.095991, 0},  // 9 %
    {817.907, 13.805587, 0},  // 8 %
    {792.58, 16.098092, 0},   // 7 %
    {992.217, 19.094859, 0},  // 6 %
    {1154.843, 23.770293, 0}, // 5 %
};
// mid chart: height curves H_g(D) = c1·D + c0, 5 % down to 2 %
constexpr Piece kMidHeightPieces[] = {
    {-48.583, 0.042069, 0}, // 5 %
    {-49.643, 0.032115, 0}, // 4 %
    {-48.565, 0.022041, 0}, // 3 %
    {-17.257, 0.012223, 0}, // 2 %
};
// far chart (level acceleration and final segment): height curves by distance, c1·D + c0
constexpr double kFar13Bp[] = {15018.93, 49129.09};
constexpr Piece kFar13Pieces[] = {
    {-26.249, 0.121358, 0}, {-28.162, 0.121385, 0}, {-102.829, 0.122938, 0}};
constexpr double kFar12Bp[] = {34444.06};
// From here down to the 6 % curve the two lines of each pair meet at their breakpoint to within
// about 0.02, so changing a coefficient means moving the breakpoint too, or the height jumps
// there. At D = 20000 this curve gives 2232.3 - 33.453 = 2198.847.
constexpr Piece kFar12Pieces[] = {{-33.453, 0.111615, 0}, {-22.913, 0.111309, 0}};
constexpr double kFar11Bp[] = {35001.72};
constexpr Piece kFar11Pieces[] = {{-42.654, 0.101877, 0}, {-30.442, 0.101528, 0}};
constexpr double kFar10Bp[] = {37929.43};
constexpr Piece kFar10Pieces[] = {{-40.615, 0.092001, 0}, {-14.733, 0.091319, 0}};
constexpr double kFar9Bp[] = {37278.83};
constexpr Piece kFar9Pieces[] = {{-34.012, 0.081849, 0}, {-25.844, 0.08163, 0}};
constexpr double kFar8Bp[] = {37604.13};
constexpr Piece kFar8Pieces[] = {{-40.324, 0.071804, 0}, {-37.723, 0.071735, 0}};
constexpr double kFar7Bp[] = {37418.25};
constexpr Piece kFar7Pieces[] = {{-41.092, 0.062133, 0}, {-13.324, 0.061391, 0}};
constexpr double kFar6Bp[] = {36535.29};
constexpr Piece kFar6Pieces[] = {{-31.961, 0.051696, 0}, {-47.903, 0.052132, 0}};
// The curves from 5 % down are one straight line each; they have no breakpoint array, so they take
// no ZARN_CHECK_CURVE and are built with Single.
constexpr Piece kFar5Pieces[] = {{-44.135, 0.042013, 0}};
constexpr Piece kFar4Pieces[] = {{-42.764, 0.031979, 0}};
constexpr Piece kFar3Pieces[] = {{-48.603, 0.022035, 0}};
constexpr Piece kFar2Pieces[] = {{-11.097, 0.011786, 0}};

#include "takeoff_charts/thrust_speeds_gradients/flight_path_curves_table.inc"

// The checks stand after the include because the Seg2, Level, Near and Eqh arrays they name, apart
// from NearSlope, come from that table.
ZARN_CHECK_CURVE(TempFactor);
ZARN_CHECK_CURVE(DistanceBreak);
ZARN_CHECK_CURVE(NearSlope);
ZARN_CHECK_CURVE(Far13);
ZARN_CHECK_CURVE(Far12);
ZARN_CHECK_CURVE(Far11);
ZARN_CHECK_CURVE(Far10);
ZARN_CHECK_CURVE(Far9);
ZARN_CHECK_CURVE(Far8);
ZARN_CHECK_CURVE(Far7);
ZARN_CHECK_CURVE(Far6);
ZARN_CHECK_CURVE(Seg2I);
ZARN_CHECK_CURVE(Seg2II);
ZARN_CHECK_CURVE(Seg2III);
ZARN_CHECK_CURVE(Seg2IV);
ZARN_CHECK_CURVE(LevelI);
ZARN_CHECK_CURVE(LevelII);
ZARN_CHECK_CURVE(LevelIII);
ZARN_CHECK_CURVE(LevelIV);
ZARN_CHECK_CURVE(NearX13);
ZARN_CHECK_CURVE(NearX12);
ZARN_CHECK_CURVE(NearX11);
ZARN_CHECK_CURVE(NearX10);
ZARN_CHECK_CURVE(NearX9);
ZARN_CHECK_CURVE(NearH9);
ZARN_CHECK_CURVE(NearH8);
ZARN_CHECK_CURVE(NearH7);
ZARN_CHECK_CURVE(NearH6);
ZARN_CHECK_CURVE(NearH5);
ZARN_CHECK_CURVE(NearH4);
ZARN_CHECK_CURVE(NearH3);
ZARN_CHECK_CURVE(NearH2);
ZARN_CHECK_CURVE(EqhF00Calm);
ZARN_CHECK_CURVE(EqhF00Wind);
ZARN_CHECK_CURVE(EqhF12Calm);
ZARN_CHECK_CURVE(EqhF12Wind);

// Deduces both array lengths but does not compare them; the matching ZARN_CHECK_CURVE line does,
// so a new curve built here needs one.
template <size_t B, size_t P>
constexpr Curve Make(const double (&bp)[B], const Piece (&pieces)[P]) {
  return Curve{bp, pieces};
}
// Wraps piece i alone with no breakpoints, so that line applies at every argument. The index must
// be below P, as subspan does not check it.
template <size_t P> constexpr Curve Single(const Piece (&pieces)[P], size_t i) {
  return Curve{{}, std::span<const Piece>(pieces).subspan(i, 1)};
}

} // namespace

double EvaluateEquivalentHeight(const EquivalentHeightCurve &curve, double L) {
  size_t k = 0;
  // Counts the breakpoints not above L, so an L equal to a breakpoint takes the piece above it,
  // and an L past the last one takes the final piece. k can reach bp.size(), which is why pieces
  // needs one more entry than bp.
  while (k < curve.bp.size() && !(L < curve.bp[k]))
    ++k;
  // The constant is subtracted, unlike c0 in a Piece: a = 0.9 and c = 50 at L = 1000 would give
  // 850.
  return curve.pieces[k].a * L - curve.pieces[k].c;
}

// These const objects are visible to other sources only because the included header declares them
// extern; a namespace-scope const is otherwise local to its source.
const Curve kTempFactor = Make(kTempFactorBp, kTempFactorPieces);
const Curve kDistanceBreak = Make(kDistanceBreakBp, kDistanceBreakPieces);
const Curve kNearSlope = Make(kNearSlopeBp, kNearSlopePieces);

// The position carries the case: 0 for flaps 12/20 or 2 for flaps 0, plus 1 for calm. Flaps 0 in
// calm air is therefore index 3, curve IV.
const Curve kSecondSegmentEnd[4] = {Make(kSeg2IBp, kSeg2IPieces), Make(kSeg2IIBp, kSeg2IIPieces),
                                    Make(kSeg2IIIBp, kSeg2IIIPieces),
                                    Make(kSeg2IVBp, kSeg2IVPieces)};
// Keeps the same index order as kSecondSegmentEnd, so one case index selects the matching curve in
// both arrays.
const Curve kLevelAccelerationEnd[4] = {
    Make(kLevelIBp, kLevelIPieces), Make(kLevelIIBp, kLevelIIPieces),
    Make(kLevelIIIBp, kLevelIIIPieces), Make(kLevelIVBp, kLevelIVPieces)};

// Entry i belongs to the gradient 13 - i percent, so the order must not change.
const Curve kNearDistance[5] = {Make(kNearX13Bp, kNearX13Pieces), Make(kNearX12Bp, kNearX12Pieces),
                                Make(kNearX11Bp, kNearX11Pieces), Make(kNearX10Bp, kNearX10Pieces),
                                Make(kNearX9Bp, kNearX9Pieces)};
// Entry i belongs to 9 - i percent. The 9 % gradient therefore appears both here, as height by
// distance, and as the last distance curve above.
const Curve kNearHeight[8] = {Make(kNearH9Bp, kNearH9Pieces), Make(kNearH8Bp, kNearH8Pieces),
                              Make(kNearH7Bp, kNearH7Pieces), Make(kNearH6Bp, kNearH6Pieces),
                              Make(kNearH5Bp, kNearH5Pieces), Make(kNearH4Bp, kNearH4Pieces),
                              Make(kNearH3Bp, kNearH3Pieces), Make(kNearH2Bp, kNearH2Pieces)};

// Entry i is the 13 - i percent line, matching the row order of kMidDistancePieces. At H = 1000
// entry 3 (10 %) gives 833.844 + 10624.963 = 11458.807.
const Curve kMidDistance[9] = {
    Single(kMidDistancePieces, 0), Single(kMidDistancePieces, 1), Single(kMidDistancePieces, 2),
    Single(kMidDistancePieces, 3), Single(kMidDistancePieces, 4), Single(kMidDistancePieces, 5),
    Single(kMidDistancePieces, 6), Single(kMidDistancePieces, 7), Single(kMidDistancePieces, 8)};
// Entry i is the 5 - i percent line. The 5 % line inverts the last mid distance curve: H = 1000
// gives a distance of 24925.136 there, and this line turns that back into about 1000.
const Curve kMidHeight[4] = {Single(kMidHeightPieces, 0), Single(kMidHeightPieces, 1),
                             Single(kMidHeightPieces, 2), Single(kMidHeightPieces, 3)};

// Entry i belongs to 13 - i percent; unlike the near and mid charts, the far chart gives height by
// distance for the whole range.
const Curve kFarHeight[12] = {
    Make(kFar13Bp, kFar13Pieces), Make(kFar12Bp, kFar12Pieces), Make(kFar11Bp, kFar11Pieces),
    Make(kFar10Bp, kFar10Pieces), Make(kFar9Bp, kFar9Pieces),   Make(kFar8Bp, kFar8Pieces),
    Make(kFar7Bp, kFar7Pieces),   Make(kFar6Bp, kFar6Pieces),   Single(kFar5Pieces, 0),
    Single(kFar4Pieces, 0),       Single(kFar3Pieces, 0),       Single(kFar2Pieces, 0)};

// The spans only refer to the table arrays, which last as long as the program; nothing is copied
// or owned.
const EquivalentHeightCurve kEquivalentHeightF00Calm{kEqhF00CalmBp, kEqhF00CalmPieces};
const EquivalentHeightCurve kEquivalentHeightF00Wind{kEqhF00WindBp, kEqhF00WindPieces};
const EquivalentHeightCurve kEquivalentHeightF12Calm{kEqhF12CalmBp, kEqhF12CalmPieces};
const EquivalentHeightCurve kEquivalentHeightF12Wind{kEqhF12WindBp, kEqhF12WindPieces};

} // namespace zarn::flight_path
