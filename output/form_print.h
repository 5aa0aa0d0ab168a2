#pragma once
// The print window: prints the image of the main window in use, which
// stays disabled while this window is open.

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

class FormPrint : public platform::Form {
public:
  FormPrint();
  void Load() {}
  void CommandPrnGraphClick(); ///< "Print Screen"
  void CommandCancelClick();

  std::unique_ptr<platform::Label> Label1;
  std::unique_ptr<platform::CommandButton> CommandPrnGraph, CommandCancel;

protected:
  void Closing() override;
};

FormPrint &PrintWindow();
bool PrintWindowVisible();

/// A main window's File > "Print": `CalcMode` set, the print window shown,
/// then the main window disabled.
void ShowPrintWindow(const std::string &mode, platform::Form &main);

} // namespace zarn
