#pragma once
// The about box: the splash picture, the owner notice, the version, the
// aircraft identification and where the airport data come from.

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

class FormSplash2 : public platform::Form {
public:
  FormSplash2();
  void Load();
  void CommandOKClick();

  std::unique_ptr<platform::Picture> Background;
  std::unique_ptr<platform::Label> Label1, Label2, LabelTailNumber, LabelData;
  std::unique_ptr<platform::CommandButton> CommandOK;

protected:
  void Closing() override;
};

FormSplash2 &AboutWindow();
bool AboutWindowVisible();

/// Where the airport database comes from, and its licence.
std::string AirportDataAttribution();

} // namespace zarn
