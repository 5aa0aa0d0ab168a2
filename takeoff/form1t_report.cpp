/*
 * Takes a snapshot of the takeoff window's configuration buttons and warning text for its report,
 * reading each button itself and not deriving one from its partner, so option changes made since
 * the last Go appear too.
 */
#include "output/report.h"
#include "takeoff/form1t.h"

namespace zarn {

TakeoffWindowReport Form1T::ReportState() const {
  TakeoffWindowReport r;
  r.flaps0 = OptionFlaps1->Value();
  r.flaps12 = OptionFlaps2->Value();
  r.flaps20 = OptionFlaps3->Value();
  r.anti_ice_off = OptionEAI1->Value();
  r.anti_ice_on = OptionEAI2->Value();
  r.surface_deice_off = OptionSDI1->Value();
  r.surface_deice_on = OptionSDI2->Value();
  r.reversers_inoperative = OptionTR1->Value();
  r.reversers_operative = OptionTR2->Value();
  r.anti_skid_inoperative = OptionASK1->Value();
  r.anti_skid_operative = OptionASK2->Value();
  r.ab_inoperative = OptionAB1->Value();
  r.ab_operative = OptionAB2->Value();
  // The warning can be older than the options, since changing an option does not clear it.
  r.warning = LabelWarning->Caption();
  return r;
}

} // namespace zarn
