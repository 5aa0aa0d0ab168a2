#pragma once
// Takeoff charts, flaps 0, compacted snow. Every chart comes as a pair: the
// low chart holds the bands 0 .. 6000 ft, the high chart 6000 .. 10000 ft, and
// both hold band 6000 alike. V2 on compacted snow comes from the slush-group
// charts.

namespace zarn {

// The entries (declared with the other contaminated entries) are
// CalcVRCntam3F00, CalcV1Cntam3F00 and CalcTOFLCntam3F00.

// Charts: fill the 17 weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartTOFLCntam3F00Lo(double band); ///< takeoff distance, bands 0..6000 ft
void ChartTOFLCntam3F00Hi(double band); ///< takeoff distance, bands 6000..10000 ft
void ChartV1Cntam3F00Lo(double band);   ///< V1, bands 0..6000 ft
void ChartV1Cntam3F00Hi(double band);   ///< V1, bands 6000..10000 ft
void ChartVRCntam3F00Lo(double band);   ///< VR, bands 0..6000 ft
void ChartVRCntam3F00Hi(double band);   ///< VR, bands 6000..10000 ft

} // namespace zarn
