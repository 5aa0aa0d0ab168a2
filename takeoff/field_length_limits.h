#pragma once
// Field-length weight limits, TOWLimitLb(1): the heaviest weight whose
// takeoff distance fits the runway, found by walking the trial weight down
// from MaxTakeoffWeightLb in steps that become finer stage by stage.

namespace zarn {

/// Dry runway: steps of (Max − Min)/50, then /20, and the straight line
/// through the last bracket.
void FindWtLimTOFLDry();
/// Wet runway: steps of (Max − Min)/20, then /10, and the straight line.
void FindWtLimTOFLWet();
/// Contaminated runway: steps of (Max − Min)/50, /50 and /16; the first weight that fits.
void FindWtLimTOFLContam();

} // namespace zarn
