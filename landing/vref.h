#pragma once
// Landing reference speed.

namespace zarn {

/// Landing reference speed at GrossWeightLb (× 1.1 with EAI or SDI on) → VrefKt.
void CalcVref();

} // namespace zarn
