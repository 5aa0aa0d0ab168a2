/*
 * Shows a small window that prints an image of a main window. The mode text in State().CalcMode
 * links the steps: ShowPrintWindow stores it, and both the print button and Closing look the main
 * window up by it. It must therefore keep its value while the window is open.
 */
#include "output/form_print.h"

#include <QPrinter>

#include "core/performance_state.h"
#include "output/output_menus.h"
#include "platform/dialogs.h"
#include "platform/printing.h"

namespace zarn {

namespace {
// The slot is built on the first call, not during start-up.
platform::FormSlot<FormPrint> &Slot() {
  static platform::FormSlot<FormPrint> slot;
  return slot;
}
} // namespace

FormPrint &PrintWindow() { return Slot()(); }
bool PrintWindowVisible() { return Slot().Visible(); }

void ShowPrintWindow(const std::string &mode, platform::Form &main) {
  State().CalcMode = mode;
  PrintWindow().ShowOver(main);
  main.SetEnabled(false);
}

FormPrint::FormPrint() {
  SetCaption("Printing Options");
  SetFixedBorder();
  Label1 = std::make_unique<platform::Label>(*this, "Print Form As Is.........");
  Label1->Move(165, 105, 1995, 255);
  Label1->SetFont({"MS Sans Serif", 9.75, false});
  CommandPrnGraph = std::make_unique<platform::CommandButton>(*this, "Print Screen");
  CommandPrnGraph->Move(2000, 70, 1215, 315);
  CommandPrnGraph->OnClick = [this] { CommandPrnGraphClick(); };
  CommandCancel = std::make_unique<platform::CommandButton>(*this, "Cancel");
  CommandCancel->Move(1020, 1080, 1215, 315);
  CommandCancel->OnClick = [this] { CommandCancelClick(); };
  SetEscapeButton(*CommandCancel);
  SetSize(3375, 2805);
}

void FormPrint::CommandPrnGraphClick() {
  platform::Form *main = MainWindowOf(State().CalcMode);
  // A mode text that names no main window leaves nothing to print, so the window just closes.
  if (!main)
    return Unload();
  std::unique_ptr<QPrinter> printer = platform::CurrentPrinters().Choose();
  if (!printer)
    return; // the print dialog was cancelled: the choice stays open
  // After a failed print the message appears and control still reaches Unload, unlike a cancelled
  // dialog.
  if (!platform::PrintWindowImage(*main->Widget(), *printer))
    platform::CurrentDialogs().messages->Show(
        "Printing Error\r\nMake sure your printer is\r\nturned on and properly connected", "Zarn",
        platform::Buttons::Ok);
  Unload();
}

void FormPrint::CommandCancelClick() { Unload(); }

// However it closes, the main window it acted on takes input again.
void FormPrint::Closing() {
  // The lookup is null for an unknown mode, and then there is nothing to enable.
  if (platform::Form *main = MainWindowOf(State().CalcMode))
    main->SetEnabled(true);
}

} // namespace zarn
