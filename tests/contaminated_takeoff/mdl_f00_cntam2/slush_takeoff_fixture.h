#pragma once
// The takeoff window open for whole flaps-0 takeoffs on slush, standing water
// or loose snow (one list entry, runway condition 2), no SID or obstacle.

#include "tests/contaminated_takeoff/contaminated_takeoff_fixture.h"

namespace zarn {

using ContaminatedTakeoffWindowTest = ContaminatedTakeoffWindow<kSlushEntry>;

} // namespace zarn
