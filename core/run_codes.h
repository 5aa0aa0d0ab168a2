#pragma once
// The codes the shared state holds for the runway condition, the flap
// setting and the climb requirement, as the windows set them and the
// settings file stores them.

namespace zarn {

/// RunwayCondition: the index of the runway-condition lists.
inline constexpr int kRunwayDry = 0;
inline constexpr int kRunwayWet = 1;
inline constexpr int kRunwaySlushGroup = 2; ///< slush, standing water, loose snow
inline constexpr int kRunwayCompactedSnow = 3;
inline constexpr int kRunwayWetIce = 4;

/// A contaminated runway: every condition from the slush group on.
inline constexpr bool Contaminated(int runway_condition) {
  return runway_condition >= kRunwaySlushGroup;
}

/// FlapIndex: 0, 12 and 20 degrees.
inline constexpr int kFlaps0 = 0;
inline constexpr int kFlaps12 = 1;
inline constexpr int kFlaps20 = 2;

/// ObsSIDMode: what the fourth weight limit is computed from.
inline constexpr int kClimbNeither = 0;
inline constexpr int kClimbSID = 1;
inline constexpr int kClimbObstacle = 2;

} // namespace zarn
