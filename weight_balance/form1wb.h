#pragma once
// The weight-and-balance window.

#include <memory>
#include <string>

#include "app/main_windows.h"
#include "platform/controls.h"
#include "platform/drawing.h"
#include "platform/form.h"
#include "weight_balance/cg_chart.h"
#include "weight_balance/wb_config.h"
#include "weight_balance/wb_go.h"
#include "weight_balance/wb_keys.h"

namespace zarn {

struct WBWindowReport;

class Form1WB : public platform::Form {
public:
  using TextBox = platform::TextBox;
  using Label = platform::Label;
  using Frame = platform::Frame;
  using Line = platform::Line;
  using Shape = platform::Shape;
  using CommandButton = platform::CommandButton;

  Form1WB();
  /// The load step: caption, place, markers at the maximum weights, boxes,
  /// then SpremiWBFormu.
  void Load();

  // Public operations.
  void SpremiWBFormu();
  void SaveCurrentSettings();
  void LoadCurrentSettings();
  void DrawEnvelop1();
  void DrawWeightLines1();
  void MakeWBFormsMedium();
  void MakeWBFormsSmall();
  void UndoBlackWBcolors();
  void DoInvertWBcolors();
  void SameAsFormLoad();

  // Steps, public so that other windows and tests act as the user would.
  void CommandGo1Click();
  void CommandClear1Click();
  void Command170AllClick();
  void MnuFileExitClick();
  void MnuTakeoffClick();
  void MnuLandingClick();
  void MnuWBconfigClick();
  void MnuTotalWeightClick();
  void MnuFormSmallClick();
  void MnuFormLargerClick();
  void VScroll1Change();

  // Public variables.
  double TOWpercMAC = 0, LDWpercMAC = 0, ZFWpercMAC = 0;
  bool WBfresh = false;

  // Controls.
  std::unique_ptr<Frame> Frame1, FrameLoad1, FrameBags1, FrameFuel1, FrameWeights1, FrameTrim,
      FrameBOW, FrameCGenv1;
  std::unique_ptr<platform::VScrollBar> VScroll1;
  platform::ControlArray<Label, 24> LabelSeat1;
  platform::ControlArray<TextBox, 24> TextSeat1;
  platform::ControlArray<Label, 10> LabelBagg1;
  platform::ControlArray<TextBox, 10> TextBagg1;
  std::unique_ptr<TextBox> TextFuel1, TextFuel2, TextFuel3, TextTOW, TextLndW, TextZFW, TextTrim20,
      TextTrim12, TextTrim0, TextBOW, TextBOWarm;
  std::unique_ptr<Label> LabelFuel1, LabelFuel2, LabelFuel3, Label1, Label2, Label3, LabelTrim20,
      LabelTrim12, LabelTrim0, LabelBOW, LabelBOWarm, LabelWarning;
  std::unique_ptr<platform::CheckBox> CheckVentral;
  std::unique_ptr<CommandButton> CommandGo1, CommandClear1, Command170All;
  std::unique_ptr<platform::Picture> Image3;
  // The chart.
  platform::ControlArray<Line, 6> EnvLine; ///< Line1..Line6
  std::unique_ptr<Line> LineMaxRampW, LineMaxTOW, LineMLW, LineMZW, LineBOW;
  std::unique_ptr<Label> LabelMRW, LabelMTW, LabelMLW, LabelMZW, LabelBOWline, LabelLegend1,
      LabelLegend2, LabelLegend3;
  std::unique_ptr<Shape> Image2, Shape1, Shape2, ImageTOWcopy, ShapeLDWcopy, ShapeZFWcopy;

  // Menus.
  platform::MenuItem *mnuFileOpen = nullptr, *mnuFileSave = nullptr, *MnuFileSaveOutput = nullptr,
                     *MnuFilePrint = nullptr, *mnuFileExit = nullptr, *mnuTakeoff = nullptr,
                     *mnuLanding = nullptr, *mnuWBconfig = nullptr, *MnuTotalWeight = nullptr,
                     *mnuOptionsFormSmall = nullptr, *mnuOptionsFormSizeLarge = nullptr,
                     *mnuOptionsNiteView = nullptr, *mnuOptionsDayView = nullptr,
                     *mnuHelpUsingWB = nullptr, *mnuHelpLicense = nullptr, *mnuHelpAbout = nullptr;
  platform::Menu *mnuOptions = nullptr;

  /// The loading boxes' texts, and writing them back.
  WBLoadingBoxes Boxes() const;
  void SetBoxes(const WBLoadingBoxes &b);
  /// The chart frame's present size.
  CGChartFrame ChartFrame() const;
  /// The box of a keyboard target (none for the Go button or nothing).
  TextBox *BoxOf(WBBox b);
  /// What the report of this window repeats: stations, fuel, trim, warning.
  WBWindowReport ReportState() const;

protected:
  void Closing() override;

private:
  void BuildStations();
  void BuildFuelAndWeights();
  void BuildChart();
  void BuildMenus();
  void WireBox(TextBox &box, WBBox which);
  void LayOutStationRows(int row_height, int label_width, int box_width, int gap);
  void LayOutWeightsMedium();
  void LayOutWeightsSmall();
  void PlaceScrollBar();
  void ApplyScheme(bool night);
  void ShowWeightLines(const CGWeightLines &w);
  void SwitchWithHandOver(bool to_takeoff);
  void FocusAfterGo(WBFocus where, int index);
  void BuildTrimAndButtons();
  friend class FormWBconfig;
};

/// The weight-and-balance window, created on first use.
Form1WB &WBWindow();

} // namespace zarn
