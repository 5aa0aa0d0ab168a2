#pragma once
// Wind and runway-slope corrections of the contaminated takeoff distance: one
// pass for every contaminant and flap setting, and a second pass with tables of
// each contaminant when Vmcg + 5 kt lies above the contaminated V1.

namespace zarn {

/// Corrects TOFLContamFt for wind and slope, recomputes VmcgKt and ContamV1Kt and runs
/// the second pass of the runway condition when VmcgKt + 5 > ContamV1Kt.
void CorrTOFLCntam();
/// Maps ChartResult through the ten slope points in ChartSlot(1..10) (zero-slope
/// distances 3500 … 12500 ft) → ChartResult.
void InterpSlopeTOFLCntam();

/// Second pass, slush, standing water or loose snow: TOFLContamFt corrected again.
void CorrTOFLVmcgCntam2();
/// Second pass, compacted snow.
void CorrTOFLVmcgCntam3();
/// Second pass, wet ice (and any other runway condition that reaches it).
void CorrTOFLVmcgCntam4();
/// Maps ChartResult through the nine slope points in ChartSlot(1..9) (zero-slope
/// distances 3500 … 11500 ft) → ChartResult.
void InterpSlopeTOFLVmcgCntam();

} // namespace zarn
