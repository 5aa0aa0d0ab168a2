#pragma once
// Departure-procedure (SID) and obstacle weight limit, TOWLimitLb(4): the
// highest weight whose mean second-segment gradient (field and level-off
// conditions) meets the gradient that the obstacle requires.

#include <cstdint>

namespace zarn {

/// Converts the SID gradient and altitude into an equivalent obstacle and runs
/// the search of the segment that holds it.
void SetupSID();
/// Puts the entered obstacle on the flight path and runs the search of its segment.
void SetupObstacle();
/// Weight search for an obstacle in the second segment (hands over beyond its end).
void ObsWtLimSeg2();
/// Weight search for an obstacle in the level acceleration segment (hands over beyond its end).
void ObsWtLimLevelSeg();
/// Weight search for an obstacle in the final segment.
void ObsWtLimFinalSeg();

/// Whole feet, halves to even, held to the 16-bit range; not a number gives 0.
std::int16_t WholeFeet16(double ft);

} // namespace zarn
