#pragma once
// Inputs every takeoff "Go" test starts from.

#include "core/performance_state.h"
#include "takeoff/takeoff_go.h"

namespace zarn {

/// A fresh state with the installation's identification and notice.
inline void ResetForGo() {
  ResetState();
  State().TailNumber = "ZR-001";
  State().OwnerNotice = "\xC2\xA9 2026 Kelvane";
}

/// Sea level, standard day, calm, runway 36 of 8000 ft, flaps 0, dry,
/// proposed weight 30000 lb: every input accepted.
inline TakeoffGoInput ValidTakeoffInput() {
  TakeoffGoInput in;
  const char *boxes[] = {"",    "0", "360", "8000", "0", "29.92", "15",
                         "360", "0", "0",   "0",    "0", "0",     "30000"};
  for (int i = 0; i < 14; ++i)
    in.box[i] = boxes[i];
  return in;
}

} // namespace zarn
