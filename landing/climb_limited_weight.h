#pragma once
// Climb-limited landing weight.

namespace zarn {

/// Heaviest landing weight the climb requirements allow at PressAltFt and
/// OATDegC: altitude rows 0..14000 ft (anti-ice off or on set) in slots 1..15,
/// InterpAltitude, the surface de-ice decrement (anti-ice set only), capped at
/// MaxTakeoffWeightLb → LDWLimitClimbLb and ChartResult. Not rounded. On a
/// contaminated runway the contaminated-runway procedure gives it instead.
void LandClimbWt();

} // namespace zarn
