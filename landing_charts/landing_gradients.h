#pragma once
// Landing and approach climb gradients.

namespace zarn {

/// Landing climb gradient (percent) at GrossWeightLb, PressAltFt, OATDegC,
/// HeadwindKt, EAIOn and SDIOn → LandingClimbGradientPct. Not rounded.
void CalcLandClimbGrad();

/// Approach climb gradient (percent), same inputs → ApproachClimbGradientPct.
void CalcApprClimbGrad();

/// Gradient weight rows 35450, 35000, 34000, 32000, 30000, 29000 … 20000 lb in
/// slots 1..15, linear at GrossWeightLb → ChartResult; the end lines extend.
void InterpWeightLandGrad();

} // namespace zarn
