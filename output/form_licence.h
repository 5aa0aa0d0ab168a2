#pragma once
// The licence agreement: shown at start-up to be accepted, and as a
// read-only copy from the Help menus.

#include <memory>

#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

/// The agreement's controls, laid out from the given top-left corner.
class LicenceLayout : public platform::Form {
public:
  std::unique_ptr<platform::Label> Label5, Label4, Label1, Label2, Label3;
  std::unique_ptr<platform::MultiLineBox> Text1;
  std::unique_ptr<platform::CommandButton> Command1, Command2;
  std::unique_ptr<platform::CheckBox> Check1;

protected:
  LicenceLayout(int left, int top);
  /// The agreement and the version.
  void Fill();
};

class FormLicence : public LicenceLayout {
public:
  FormLicence();
  void Load();
  void Command1Click(); ///< "Yes, I Agree"
  void Command2Click(); ///< "No, I Do Not Agree"
  void Check1Click();
};

/// The copy for reading later: nothing in it reacts.
class FormLicence2 : public LicenceLayout {
public:
  FormLicence2();
  void Load();
};

FormLicence &LicenceWindow();
bool LicenceWindowVisible();
FormLicence2 &Licence2Window();

} // namespace zarn
