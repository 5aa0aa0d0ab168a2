#pragma once
// Wind and runway-slope corrections of the contaminated takeoff distance: one
// pass for every contaminant and flap setting, and a second pass with tables of
// each contaminant when Vmcg + 5 kt lies above the contaminated V1.

namespace zarn {

/// Corrects TOFLContamFt for wind and slope, recomputes VmcgKt and ContamV1Kt and runs
/// the second pass of the runway condition when VmcgKt + 5 > ContamV1Kt.
void CorrTOFLCntam();

/// What one call of CorrTOFLCntam did with its second pass: whether it ran,
/// and the distance before and after it (equal when it did not run).
struct SecondPassRecord {
  bool ran = false;
  double before_ft = 0, after_ft = 0;
};
/// Called at the end of every CorrTOFLCntam with what its second pass did;
/// it may read the shared state but must not change it. nullptr: none (the
/// default). For checks of the figures only; the calculation never reads it.
using SecondPassObserver = void (*)(const SecondPassRecord &);
void ObserveSecondPass(SecondPassObserver observer);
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
