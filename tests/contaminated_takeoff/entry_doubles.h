#pragma once
// Doubles of the thirty contaminated takeoff entries and of Vmcg, linked in
// their place: each entry logs its name and writes the value a test sets here
// into its result variable (a distance entry does not correct it), and Vmcg
// writes the value set here.

#include <string>
#include <vector>

namespace zarn::test {

struct EntryDoubles {
  std::vector<std::string> calls; ///< entry names and "CalcVmcg", in call order
  double tofl_ft = 6000, v1_kt = 120, vr_kt = 130, v2_kt = 140;
  double vmcg_kt = 100;
};

/// The doubles of this test program; ResetEntryDoubles also resets the state.
EntryDoubles &Entries();
void ResetEntryDoubles();

} // namespace zarn::test
