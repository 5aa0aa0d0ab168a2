/*
 * Reads the six option buttons and the warning's caption when asked, both buttons of each pair
 * separately, and changes nothing in the window.
 */
#include "landing/form1l.h"
#include "output/report.h"

namespace zarn {

LandingWindowReport Form1L::ReportState() const {
  LandingWindowReport r;
  r.anti_ice_off = OptionEAI1->Value();
  r.anti_ice_on = OptionEAI2->Value();
  r.surface_deice_off = OptionSDI1->Value();
  r.surface_deice_on = OptionSDI2->Value();
  r.anti_skid_inoperative = OptionASK1->Value();
  r.anti_skid_operative = OptionASK2->Value();
  r.warning = LabelWarning->Caption();
  return r;
}

} // namespace zarn
