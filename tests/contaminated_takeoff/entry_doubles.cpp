// The contaminated takeoff entries and Vmcg as doubles that log their calls.
#include "tests/contaminated_takeoff/entry_doubles.h"

#include "contaminated_takeoff/contaminated_entries.h"
#include "core/performance_state.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

namespace zarn::test {

namespace {
// Each double appends its name to one shared log and writes the figure the test has set into the
// global state. A test can therefore check both the order of a caller's calls and which results it
// picks up.
EntryDoubles doubles;

void Entry(const char *name, double PerformanceState::*result, double value) {
  doubles.calls.push_back(name);
  State().*result = value;
  State().ChartResult = value;
}
} // namespace

EntryDoubles &Entries() { return doubles; }

// Replacing the whole object empties the log and restores the default figures, so a test sets its
// own values after this call.
void ResetEntryDoubles() {
  doubles = EntryDoubles{};
  ResetState();
}

} // namespace zarn::test

namespace zarn {

using test::Entries;
using test::Entry;

// The figure is read when the double runs, so a test can change it between calls.
#define ZARN_ENTRY_DOUBLE(name, result, value)                                                     \
  void name() { Entry(#name, &PerformanceState::result, Entries().value); }
// Names are pasted before the inner macro turns them into text, so the log holds the full name,
// such as CalcTOFLCntam2F00.
#define ZARN_GROUP_DOUBLES(group, flaps)                                                           \
  ZARN_ENTRY_DOUBLE(CalcTOFL##group##flaps, TOFLContamFt, tofl_ft)                                 \
  ZARN_ENTRY_DOUBLE(CalcV1##group##flaps, ContamV1Kt, v1_kt)                                       \
  ZARN_ENTRY_DOUBLE(CalcVR##group##flaps, ContamVRKt, vr_kt)

ZARN_GROUP_DOUBLES(Cntam2, F00)
ZARN_GROUP_DOUBLES(Cntam3, F00)
ZARN_GROUP_DOUBLES(Cntam4, F00)
ZARN_GROUP_DOUBLES(Cntam2, F12)
ZARN_GROUP_DOUBLES(Cntam3, F12)
ZARN_GROUP_DOUBLES(Cntam4, F12)
ZARN_GROUP_DOUBLES(Cntam2, F20)
ZARN_GROUP_DOUBLES(Cntam3, F20)
ZARN_GROUP_DOUBLES(Cntam4, F20)
ZARN_ENTRY_DOUBLE(CalcV2Cntam2F00, ContamV2Kt, v2_kt)
ZARN_ENTRY_DOUBLE(CalcV2Cntam2F12, ContamV2Kt, v2_kt)
ZARN_ENTRY_DOUBLE(CalcV2Cntam2F20, ContamV2Kt, v2_kt)

void CalcVmcg() {
  Entries().calls.push_back("CalcVmcg");
  State().VmcgKt = Entries().vmcg_kt;
  // Vmcg fills slots 1..8 and the register: the caller must not rely on them.
  for (int k = 1; k <= 8; ++k)
    State().ChartSlot[static_cast<size_t>(k)] = -1;
  // An entry's figure left here is lost, while its own result variable, such as ContamV1Kt, keeps
  // it.
  State().ChartResult = -1;
}

} // namespace zarn
