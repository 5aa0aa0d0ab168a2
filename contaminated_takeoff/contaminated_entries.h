#pragma once
// The contaminated takeoff entries by runway condition and flap setting. Each
// reads its chart pair at the two 1000-ft bands around PressAltFt (the low
// chart below 6000 ft, the high chart from 6000 ft), interpolates between them
// and leaves the value in its result variable; a distance entry then calls
// CorrTOFLCntam. Condition 2 = slush, standing water or loose snow (Cntam2),
// 3 = compacted snow (Cntam3), 4 = wet ice (Cntam4); V2 has slush-group
// entries only, which serve every contaminant.

#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"

namespace zarn {

// Compacted snow, flaps 0.
void CalcVRCntam3F00();
void CalcV1Cntam3F00();
void CalcTOFLCntam3F00();
// Wet ice, flaps 0.
void CalcVRCntam4F00();
void CalcV1Cntam4F00();
void CalcTOFLCntam4F00();
// Slush group, flaps 12.
void CalcV2Cntam2F12();
void CalcVRCntam2F12();
void CalcV1Cntam2F12();
void CalcTOFLCntam2F12();
// Compacted snow, flaps 12.
void CalcVRCntam3F12();
void CalcV1Cntam3F12();
void CalcTOFLCntam3F12();
// Wet ice, flaps 12.
void CalcVRCntam4F12();
void CalcV1Cntam4F12();
void CalcTOFLCntam4F12();
// Slush group, flaps 20.
void CalcV2Cntam2F20();
void CalcVRCntam2F20();
void CalcV1Cntam2F20();
void CalcTOFLCntam2F20();
// Compacted snow, flaps 20.
void CalcVRCntam3F20();
void CalcV1Cntam3F20();
void CalcTOFLCntam3F20();
// Wet ice, flaps 20.
void CalcVRCntam4F20();
void CalcV1Cntam4F20();
void CalcTOFLCntam4F20();

} // namespace zarn
