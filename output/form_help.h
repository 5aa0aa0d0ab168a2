#pragma once
// The help window: seven help documents, one at a time, chosen by a row of
// buttons.

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/rich_text_box.h"

namespace zarn {

class FormHelp1 : public platform::Form {
public:
  FormHelp1();
  void Load();
  /// The document box below the buttons, filling the window.
  void PositionRTBox1();
  /// Loads help document `n` (1 to 7) into the box.
  void ShowDocument(int n);

  platform::ControlArray<platform::CommandButton, 7> Command;
  std::unique_ptr<platform::CommandButton> CommandClose;
  std::unique_ptr<RichTextBox> RTBox1;

protected:
  void Resize() override;
};

FormHelp1 &HelpWindow();
bool HelpWindowVisible();

/// The file of help document `n`: "dvbh01.hlp" to "dvbh07.hlp".
std::string HelpDocumentName(int n);

} // namespace zarn
