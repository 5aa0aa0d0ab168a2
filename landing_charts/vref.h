#pragma once
// Landing reference and approach climb speeds.

namespace zarn {

/// Landing reference speed at GrossWeightLb (dry/wet or contaminated curve,
/// × 1.1 once with EAI or SDI on) → VrefKt and ChartResult. Not rounded.
void CalcVref();

/// Approach climb speed at GrossWeightLb, same choices → ApproachClimbSpeedKt.
/// Leaves ChartResult alone. Not rounded.
void CalcVac();

} // namespace zarn
