#include "output/form_licence.h"

#include "app/form_splash.h"
#include "core/performance_state.h"
#include "output/licence_text.h"

namespace zarn {

namespace {
platform::FormSlot<FormLicence> &Slot() {
  static platform::FormSlot<FormLicence> slot;
  return slot;
}
} // namespace

FormLicence &LicenceWindow() { return Slot()(); }
bool LicenceWindowVisible() { return Slot().Visible(); }

FormLicence2 &Licence2Window() {
  static platform::FormSlot<FormLicence2> slot;
  return slot();
}

// Positions from the corner (left, top): the start-up window lays its
// controls out from (100, 90), the copy for reading from (0, 0).
LicenceLayout::LicenceLayout(int left, int top) {
  using platform::Label;
  const platform::Font sans{"MS Sans Serif", 9.75, false};
  Label5 = std::make_unique<Label>(*this, "");
  Label5->Move(left, top + 10, 1000, 300);
  Label5->SetTransparent();
  Label4 = std::make_unique<Label>(*this, "Kelvane");
  Label4->Move(left + 560, top, 4470, 330);
  Label4->SetForeColor(0x00800000); // dark blue
  Label4->SetAlignmentCenter();
  Label4->SetFont({"MS Sans Serif", 12, true});
  Label1 = std::make_unique<Label>(*this, "Please read the following License agreement carefully");
  Label1->Move(left + 260, top + 360, 5010, 645);
  Label1->SetAlignmentCenter();
  Label1->SetWordWrap(true);
  Label1->SetFont({"MS Sans Serif", 12, true});
  Text1 = std::make_unique<platform::MultiLineBox>(*this, "");
  Text1->Move(left + 35, top + 1080, 5505, 3105);
  Text1->SetFont({"Courier New", 9.75, false});
  Text1->SetBackColor(0x00E0E0E0);
  Text1->SetWordWrap(true);
  Label2 = std::make_unique<Label>(*this, LicenceWarningText());
  Label2->Move(left + 95, top + 4290, 5145, 1005);
  Label2->SetWordWrap(true);
  Label2->SetFont(sans);
  Label3 =
      std::make_unique<Label>(*this, "By clicking on the \"Yes, I Agree\" button you agree to be "
                                     "bound by all of the terms listed in the above agreement.");
  // Wider than first laid out, so the text keeps to two lines in the substitute font.
  Label3->Move(left + 395, top + 5370, 4800, 555);
  Label3->SetWordWrap(true);
  Label3->SetFont(sans);
  Command1 = std::make_unique<platform::CommandButton>(*this, "Yes, I Agree");
  Command1->Move(left + 605, top + 6030, 1900, 375);
  Command2 = std::make_unique<platform::CommandButton>(*this, "No, I Do Not Agree");
  Command2->Move(left + 2945, top + 6030, 1900, 375);
  Check1 = std::make_unique<platform::CheckBox>(*this, "Do not show this form again");
  // Wide enough for the whole caption in the substitute font.
  Check1->Move(left + 1295, top + 6540, 3000, 495);
}

void LicenceLayout::Fill() {
  Text1->SetText(LicenceAgreementText());
  Label5->SetCaption("Ver: " + State().VersionText);
}

FormLicence::FormLicence() : LicenceLayout(100, 90) {
  SetBorderless();
  Command1->OnClick = [this] { Command1Click(); };
  Command2->OnClick = [this] { Command2Click(); };
  Check1->OnClick = [this] { Check1Click(); };
  SetSize(5790, 7425);
}

void FormLicence::Load() {
  Fill();
  CenterOnScreen();
}

FormLicence2::FormLicence2() : LicenceLayout(0, 0) {
  SetCaption("License and terms of use");
  SetFixedBorder();
  for (platform::Control *c :
       std::initializer_list<platform::Control *>{Command1.get(), Command2.get(), Check1.get()})
    c->SetEnabled(false);
  SetEscapeCloses(); // it has no button of its own that closes it
  SetSize(5670, 7020);
}

void FormLicence2::Load() { Fill(); }

void FormLicence::Check1Click() { State().ShowLicence = !Check1->Value(); }

void FormLicence::Command1Click() {
  SplashWindow().Show();
  Unload();
}

// Declining ends the program at once, without writing the settings file.
void FormLicence::Command2Click() { platform::EndNow(); }

} // namespace zarn
