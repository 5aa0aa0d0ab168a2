#pragma once
// The station-configuration window: BOW and its arm, the station counts and
// every station's name and arm.

#include <array>
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

class FormWBconfig : public platform::Form {
public:
  using TextBox = platform::TextBox;
  using Label = platform::Label;
  using Frame = platform::Frame;

  FormWBconfig();
  /// The load step: places, row layout, then LoadWBsettings.
  void Load();

  // Public operations.
  void UpdateFormWB();
  void SaveWBsettings();
  void LoadWBsettings();

  // Steps.
  void CommandDoneClick();
  void CommandCancelClick();
  void CommandBackupClick();
  void CommandRetrieveClick();

  std::unique_ptr<Label> LabelTitle, LabelBOW, LabelBOWarm, Label2, Label3, Label4, Label5, Label6,
      Label9;
  std::unique_ptr<platform::CommandButton> CommandCancel, CommandDone, CommandBackup,
      CommandRetrieve;
  std::unique_ptr<Frame> FrameBOW, Frame1, FrameLoad1, FrameBags1;
  std::unique_ptr<TextBox> TextBOW, TextBOWarm, Text2, Text1;
  platform::ControlArray<Label, 24> LabelSeat1;
  platform::ControlArray<TextBox, 24> NameSeat1, TextSeat1;
  platform::ControlArray<Label, 10> LabelBagg1;
  platform::ControlArray<TextBox, 10> NameBagg1, TextBagg1;

private:
  void BuildButtons();
  void BuildHead();
  void WireHeadKeys();
  void BuildRows();
  void WireMove(TextBox &box, TextBox *up, TextBox *down, TextBox *enter);
  void PutLoadsBack();
  int opened_seats_ = 0, opened_baggs_ = 0; ///< the counts whose loads were kept
  /// The load boxes' texts when this window opened: what goes back where a
  /// kept load is beyond the range of a double (as a number it would be 0).
  std::array<std::string, 25> opened_seat_texts_;
  std::array<std::string, 11> opened_bagg_texts_;
};

/// The station-configuration window, created on first use.
FormWBconfig &WBConfigWindow();
bool WBConfigWindowVisible();

} // namespace zarn
