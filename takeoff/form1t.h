#pragma once
// The takeoff window.

#include <memory>
#include <string>
#include <vector>

#include "app/main_windows.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

struct TakeoffWindowReport;

class Form1T : public platform::Form, public CalcWindowInputs {
public:
  using TextBox = platform::TextBox;
  using Label = platform::Label;
  using OptionButton = platform::OptionButton;
  using Frame = platform::Frame;

  Form1T();
  // The airport-data window's hand-over: boxes 1 to 4 and the airport line.
  platform::Form &InputForm() override { return *this; }
  std::string RunwayInput(int box) const override;
  void SetRunwayInput(int box, const std::string &text) override;
  // The other main windows' hand-over: the shared boxes and the weight, box 13.
  std::string SharedInput(int box) const override { return Text1(box).Text(); }
  void SetWeightInput(const std::string &text) override { Text1(13).SetText(text); }
  /// The load step: position, list, output boxes, colours, boxes "0", labels.
  void Load();

  // Public operations.
  void UpdateCombo1();
  void UpdateComboASK1() {}
  void UpdateComboAttn1() {}
  void DoSchemeFont() {}
  void EmptyTakeoffMethod() {}
  void SetLabelIdent();
  void ToggleCheckedT();
  void MakeFormsLarge();
  void MakeFormsMedium();
  void MakeFormsSmall();
  void AdjustFontsOriginalRegular();
  void AdjustTOfonts(const std::string &MyFontName, double MyFontSize, bool MyFontBold);
  void ShowTakeoffPage();
  void ShowTakeoffPageColors();
  void ShowLandingFromTakeoff();
  void PressureAltCalc(int Index);

  // Steps, public so that other windows and tests act as the user would.
  void CommandGo1Click();
  void CommandClear1Click();
  void CommandCopyLClick();
  void CommandObsClick() { SetClimbRequirement(2); }
  void CommandSidClick() { SetClimbRequirement(1); }
  void CommandNoneClick() { SetClimbRequirement(0); }
  void MnuFileOpenClick();
  void MnuFileSaveClick();
  void MnuFileExitClick();
  void MnuLandingClick();
  void MnuWBClick();

  /// Labels 9 and 10 and the frame height for a climb-requirement mode;
  /// other modes relabel nothing.
  void ShowClimbRequirement(int mode);
  /// What the report of this window repeats of its configuration and warning.
  TakeoffWindowReport ReportState() const;

  // Controls.
  platform::ControlArray<TextBox, 13> Text1;
  platform::ControlArray<Label, 13> Label1;
  platform::ControlArray<TextBox, 1> TextInfo;
  platform::ControlArray<platform::CheckBox, 1> CheckWeight;
  platform::ControlArray<OptionButton, 2> OptionCntam1;
  std::unique_ptr<Frame> Frame0, FrameAirportInfo, Frame0WX, FrameACconfig, FrameSID,
      FrameRWYcondition, Frame1Flaps, Frame1EAI, FrameSDI, FrameTR, FrameASK, Frame1;
  std::unique_ptr<Label> LabelIdent1, LabelWarning, LabelSpGrav1, LabelInches1;
  std::unique_ptr<platform::CommandButton> CommandCopyL, CommandClear1, CommandGo1, CommandObs,
      CommandSid, CommandNone;
  std::unique_ptr<OptionButton> OptionFlaps1, OptionFlaps2, OptionFlaps3, OptionEAI1, OptionEAI2,
      OptionSDI1, OptionSDI2, OptionTR1, OptionTR2, OptionASK1, OptionASK2, OptionAB1, OptionAB2;
  std::unique_ptr<platform::ComboBox> Combo1;
  std::unique_ptr<TextBox> TextDepth1, TextSpGrav1;
  std::unique_ptr<platform::MultiLineBox> TextOutputA, TextOutputB;

  // Menus.
  platform::MenuItem *MnuFileOpen = nullptr, *MnuFileSave = nullptr, *MnuFileSaveOutput = nullptr,
                     *mnuFileDatabase = nullptr, *mnuFileUpdate = nullptr, *MnuFilePrint = nullptr,
                     *MnuFileExit = nullptr, *mnuTakeoff = nullptr, *mnuLanding = nullptr,
                     *mnuWB = nullptr, *mnuAirportsData = nullptr, *mnuAirportsUpdate = nullptr,
                     *MnuUseStdFpath = nullptr, *mnuHelpMainHelp = nullptr,
                     *mnuHelpLicense = nullptr, *mnuHelpAbout = nullptr;
  platform::Menu *mnuOptions = nullptr;

protected:
  void Resize() override;
  void Closing() override;

private:
  void BuildFrames();
  void BuildInputs();
  void BuildConfiguration();
  void BuildRunwayCondition();
  void BuildOutputs();
  void BuildMenus();
  void WireKeys();
  void SetClimbRequirement(int mode);
  std::vector<OptionButton *> Options();
  void BoxKeyDown(int box, int key);
  OptionButton &Option(Frame &frame, std::unique_ptr<OptionButton> &slot,
                       const std::string &caption, int index);
};

/// The takeoff window, created on first use.
Form1T &TakeoffWindow();

} // namespace zarn
