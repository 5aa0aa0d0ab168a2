#pragma once
// Takeoff charts, flaps 0, wet ice. Every chart comes as a pair: the low chart
// holds the bands 0 .. 6000 ft, the high chart 6000 .. 10000 ft. The VR and V1
// pairs hold band 6000 alike; the distance pair's band 6000 differs in its
// 26000-lb row between 0 and 25 degC, where the two charts change piece at
// different temperatures. V2 on wet ice comes from the slush-group charts.

namespace zarn {

// The entries (declared with the other contaminated entries) are
// CalcVRCntam4F00, CalcV1Cntam4F00 and CalcTOFLCntam4F00.

// Charts: fill the 17 weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartTOFLCntam4F00Lo(double band); ///< takeoff distance, bands 0..6000 ft
void ChartTOFLCntam4F00Hi(double band); ///< takeoff distance, bands 6000..10000 ft
void ChartV1Cntam4F00Lo(double band);   ///< V1, bands 0..6000 ft
void ChartV1Cntam4F00Hi(double band);   ///< V1, bands 6000..10000 ft
void ChartVRCntam4F00Lo(double band);   ///< VR, bands 0..6000 ft
void ChartVRCntam4F00Hi(double band);   ///< VR, bands 6000..10000 ft

} // namespace zarn
