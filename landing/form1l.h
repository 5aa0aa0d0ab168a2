#pragma once
// The landing window.

#include <memory>

#include "app/main_windows.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

struct LandingWindowReport;

class Form1L : public platform::Form, public CalcWindowInputs {
public:
  using TextBox = platform::TextBox;
  using Label = platform::Label;
  using OptionButton = platform::OptionButton;
  using Frame = platform::Frame;

  Form1L();
  // The airport-data window's hand-over: boxes 1 to 4 and the airport line.
  platform::Form &InputForm() override { return *this; }
  std::string RunwayInput(int box) const override;
  void SetRunwayInput(int box, const std::string &text) override;
  // The other main windows' hand-over: the shared boxes and the weight, box 9.
  std::string SharedInput(int box) const override { return Text1(box).Text(); }
  void SetWeightInput(const std::string &text) override { Text1(9).SetText(text); }
  /// The load step: position, list, output boxes, caption, alignment.
  void Load();
  void UpdateCombo1();

  void CommandGo1Click();
  void CommandClear1Click();
  void CommandCopyTClick();
  void MnuFileOpenClick();
  void MnuTakeoffClick();
  void MnuWBClick();
  /// What the report of this window repeats of its configuration and warning.
  LandingWindowReport ReportState() const;

  platform::ControlArray<TextBox, 9> Text1;
  platform::ControlArray<Label, 9> Label1;
  platform::ControlArray<TextBox, 1> TextInfo;
  std::unique_ptr<Frame> Frame0, FrameAirportInfo, Frame0WX, FrameRWYcondition, FrameACconfig,
      Frame1EAI, FrameSDI, FrameASK;
  std::unique_ptr<platform::ComboBox> Combo1;
  std::unique_ptr<OptionButton> OptionEAI1, OptionEAI2, OptionSDI1, OptionSDI2, OptionASK1,
      OptionASK2;
  std::unique_ptr<platform::MultiLineBox> TextOutputA, TextOutputB;
  std::unique_ptr<Label> LabelWarning, LabelIdent1, LabelInches1;
  std::unique_ptr<TextBox> TextDepth1;
  std::unique_ptr<platform::CommandButton> CommandGo1, CommandClear1, CommandCopyT;

  platform::MenuItem *MnuFileOpen = nullptr, *MnuFileSaveOutput = nullptr,
                     *mnuFileDatabase = nullptr, *mnuFileUpdate = nullptr, *MnuFilePrint = nullptr,
                     *MnuFileExit = nullptr, *mnuTakeoff = nullptr, *mnuLanding = nullptr,
                     *mnuWB = nullptr, *mnuAirportsData = nullptr, *mnuAirportsUpdate = nullptr,
                     *mnuHelpMainHelp = nullptr, *mnuHelpLicense = nullptr, *mnuHelpAbout = nullptr;

protected:
  void Resize() override;
  void Closing() override;

private:
  void BuildInputs();
  void BuildConfiguration();
  void BuildOutputs();
  void BuildMenus();
  OptionButton &Option(Frame &frame, std::unique_ptr<OptionButton> &slot, const char *caption,
                       int index, int &flag, int &copy, int value);
};

/// The landing window, created on first use.
Form1L &LandingWindow();

} // namespace zarn
