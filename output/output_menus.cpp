/*
 * Ties the output and information items of a main window's menu to the windows they open, and
 * turns a mode text back into its main window.
 */
#include "output/output_menus.h"

#include "landing/form1l.h"
#include "output/form_about.h"
#include "output/form_file_save.h"
#include "output/form_help.h"
#include "output/form_licence.h"
#include "output/form_print.h"
#include "platform/form.h"
#include "takeoff/form1t.h"
#include "weight_balance/form1wb.h"

namespace zarn {

void ConnectOutputMenus(platform::Form &main, const std::string &mode, const OutputMenus &items) {
  // The handlers run long after this call, so they copy the mode; the form is held by reference
  // and must outlive them.
  items.save_output->OnClick = [&main, mode] { ShowOutputEditor(mode, main); };
  items.print->OnClick = [&main, mode] { ShowPrintWindow(mode, main); };
  items.help->OnClick = [&main] { HelpWindow().ShowOver(main); };
  items.licence->OnClick = [&main] { Licence2Window().ShowOver(main); };
  items.about->OnClick = [&main] { AboutWindow().ShowOver(main); };
  for (platform::MenuItem *m : {items.save_output, items.print, items.help, items.licence,
                                items.about})
    m->SetEnabled(true);
}

platform::Form *MainWindowOf(const std::string &mode) {
  // The comparison is exact, so "takeoff" or "" ends at null.
  if (mode == "Takeoff")
    return &TakeoffWindow();
  if (mode == "Landing")
    return &LandingWindow();
  if (mode == "WB")
    return &WBWindow();
  return nullptr;
}

} // namespace zarn
