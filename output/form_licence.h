#pragma once
// The licence agreement shown at start-up.

#include <memory>

#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

class FormLicence : public platform::Form {
public:
  FormLicence();
  void Load();
  void Command1Click(); ///< "Yes, I Agree"
  void Command2Click(); ///< "No, I Do Not Agree"
  void Check1Click();

  std::unique_ptr<platform::Label> Label5, Label4, Label1, Label2, Label3;
  std::unique_ptr<platform::MultiLineBox> Text1;
  std::unique_ptr<platform::CommandButton> Command1, Command2;
  std::unique_ptr<platform::CheckBox> Check1;
};

FormLicence &LicenceWindow();
bool LicenceWindowVisible();

} // namespace zarn
