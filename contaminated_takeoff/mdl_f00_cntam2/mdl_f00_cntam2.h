#pragma once
// Takeoff charts, flaps 0, slush, standing water or loose snow. Every chart
// comes as a pair: the low chart holds the bands 0 .. 6000 ft, the high chart
// 6000 .. 10000 ft, and both hold band 6000 alike. The V2 charts serve every
// contaminated runway.

namespace zarn {

/// V2, flaps 0, any contaminated runway → ContamV2Kt (and ChartResult).
void CalcV2Cntam2F00();
/// VR, flaps 0, slush group → ContamVRKt (and ChartResult).
void CalcVRCntam2F00();
/// V1, flaps 0, slush group → ContamV1Kt (and ChartResult).
void CalcV1Cntam2F00();
/// Takeoff distance, flaps 0, slush group → TOFLContamFt, then CorrTOFLCntam.
void CalcTOFLCntam2F00();

// Charts: fill the 17 weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartTOFLCntam2F00Lo(double band); ///< takeoff distance, bands 0..6000 ft
void ChartTOFLCntam2F00Hi(double band); ///< takeoff distance, bands 6000..10000 ft
void ChartV1Cntam2F00Lo(double band);   ///< V1, bands 0..6000 ft
void ChartV1Cntam2F00Hi(double band);   ///< V1, bands 6000..10000 ft
void ChartVRCntam2F00Lo(double band);   ///< VR, bands 0..6000 ft
void ChartVRCntam2F00Hi(double band);   ///< VR, bands 6000..10000 ft
void ChartV2Cntam2F00Lo(double band);   ///< V2, bands 0..6000 ft
void ChartV2Cntam2F00Hi(double band);   ///< V2, bands 6000..10000 ft

} // namespace zarn
