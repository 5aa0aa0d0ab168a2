/*
 * Looks up an airport by identifier, shows its report and writes the values of a chosen runway end
 * straight into the calling calculation window. The last search and its runway ends are shared
 * statics: a search fills them, the combo box lists them and DoThisRunway reads them. Load saves
 * the caller's five boxes while PageNo is 1; Cancel or a window-manager close puts them back, and
 * Done keeps what was picked. OpenAirportData disables the caller, and Closing enables it again
 * however the window is closed.
 */
#include "airport_db/frm_arpt_db.h"

#include <algorithm>

#include "airport_db/runway_inputs.h"
#include "core/numbers.h"
#include "core/performance_state.h"
#include "platform/dialogs.h"
#include "platform/rich_text_box.h"
#include "platform/system_info.h"
#include "platform/units.h"

namespace zarn {
namespace {

constexpr int kWidth = 9150;       // narrower is widened to this
constexpr int kShortHeight = 7000; // no runway to list
constexpr int kMinHeight = 3000;
constexpr int kBoxTop = 585;
constexpr int kSourceHeight = 255; // the data-source line under the report
constexpr int kMinBoxHeight = 600;

platform::Font Sans(double size, bool bold) { return {"MS Sans Serif", size, bold}; }

std::string DbPath(const char *file) { return State().ProgPath + "/" + file; }

} // namespace

AirportSearch &LastAirportSearch() {
  static AirportSearch s;
  return s;
}

RunwayEnds &LastRunwayEnds() {
  static RunwayEnds e;
  return e;
}

FrmArptDB::FrmArptDB() {
  Label1 = std::make_unique<platform::Label>(*this, "Airport ID:");
  Label1->Move(60, 130, 1275, 315);
  Label1->SetFont(Sans(9.75, true));
  Label1->SetTransparent();
  Text1 = std::make_unique<platform::TextBox>(*this, "");
  Text1->Move(1260, 75, 855, 375);
  Text1->SetFont(Sans(9.75, false));
  CmndFind = std::make_unique<platform::CommandButton>(*this, "Search");
  CmndFind->Move(2220, 75, 975, 375);
  CmndFind->SetFont(Sans(8.25, true));
  Combo1 = std::make_unique<platform::ComboBox>(*this);
  Combo1->Move(3300, 100, 1515, 315);
  CmndDone = std::make_unique<platform::CommandButton>(*this, "Done");
  CmndDone->Move(4950, 75, 975, 375);
  CmndDone->SetFont(Sans(8.25, false));
  CmndCancel = std::make_unique<platform::CommandButton>(*this, "Cancel");
  CmndCancel->Move(6700, 100, 915, 300);
  CmndCancel->SetFont(Sans(8.25, false));
  CmndCancel->SetBackColor(platform::Bgr(255, 242, 181));
  RTBox1 = std::make_unique<platform::RichTextBox>(*this);
  RTBox1->Move(15, kBoxTop, 9000, 6495);
  RTBox1->SetFont({"Courier New", 9.75, false});
  LabelSource = std::make_unique<platform::Label>(*this, kAirportDataSource);
  LabelSource->SetFont(Sans(8.25, false));

  Text1->OnGotFocus = [this] { Text1->SelectAll(); };
  Text1->OnKeyPress = [this](int code) {
    if (code == 13) { // Enter: to "Search", without searching
      CmndFind->SetFocus();
      return 0;
    }
    // Lower case becomes upper case: 'b' is 98 - 97 + 65 = 66, 'B'. Backspace (8), capitals and
    // digits pass unchanged, and other keys give 0.
    if (code >= 'a' && code <= 'z')
      return code - 'a' + 'A';
    if (code == 8 || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
      return code;
    return 0;
  };
  CmndFind->OnClick = [this] { CmndFindClick(); };
  Combo1->OnSelect = [this] { Combo1Click(); };
  CmndDone->OnClick = [this] { CmndDoneClick(); };
  CmndCancel->OnClick = [this] { CmndCancelClick(); };
  SetEscapeButton(*CmndCancel);
}

FrmArptDB::~FrmArptDB() = default;

void FrmArptDB::Load() {
  const PerformanceState &s = State();
  SetCaption(" Airport Data     " + s.OwnerNotice);
  SetNoCloseBox();
  SetMinimumSize(kWidth, kMinHeight);
  Combo1->SetEditText("Select Runway");
  Text1->SetText(s.LastArptID);
  RunwayInputs *caller = AirportDataCaller();
  if (caller)
    Move(caller->InputForm().Left() + 500, caller->InputForm().Top());
  RecalcHeight(0);
  // RestoreCaller makes the same PageNo test, so while the page stays the same it writes back only
  // boxes that were saved here.
  if (caller && s.PageNo == 1) {
    SavedElev = caller->RunwayInput(1);
    SavedRwyHdg = caller->RunwayInput(2);
    SavedRwyLength = caller->RunwayInput(3);
    SavedRwySlope = caller->RunwayInput(4);
    SavedArptName = caller->RunwayInput(5);
  }
}

void FrmArptDB::RecalcHeight(int runways) {
  const int wa = platform::WorkAreaHeight();
  // With runways listed, the window reaches to 400 above the bottom of the work area: a work area
  // of 15000 and a top of 1000 give 13600. The inner max keeps the upper bound from falling below
  // kMinHeight, which std::clamp requires.
  int h = runways == 0 ? kShortHeight : wa - Top() - 400;
  // A window placed low on a small screen still shows its report.
  h = std::clamp(h, kMinHeight, std::max(kMinHeight, wa));
  // The report is fitted first, so that it never holds the window taller.
  FitReport(h - 450);
  SetSize(kWidth, h);
}

void FrmArptDB::FitReport(int client_height) {
  // Shares the client height between the box and the source line. For 6550 the box gets 6550 - 585
  // - 255 - 30 = 5680 and the label starts at 585 + 5680 + 15 = 6280, ending 15 above the bottom.
  // Below a client height of 1470 the box stays at 600 and the label no longer fits.
  const int box = std::max(kMinBoxHeight, client_height - kBoxTop - kSourceHeight - 30);
  RTBox1->Move(15, kBoxTop, 9000, box);
  LabelSource->Move(60, kBoxTop + box + 15, 8900, kSourceHeight);
}

void FrmArptDB::Resize() {
  if (!Minimized())
    FitReport(ClientHeight());
}

bool FrmArptDB::FirstSearch() {
  DbReadError e;
  {
    // The inner block ends the wait cursor before the error message is shown.
    platform::WaitCursor wait;
    RTBox1->SetText("");
    // The zarn:: prefix is needed: without it the name would find this member function, not the
    // search itself.
    e = zarn::FirstSearch(Text1->Text(), DbPath("Dvbhp1.hlp"), DbPath("Dvbhp2.hlp"),
                          LastAirportSearch());
  }
  if (e == DbReadError::None)
    return true;
  platform::CurrentDialogs().messages->Show(
      "The airport database could not be read:\r\n" +
          DbPath(e == DbReadError::AirportFile ? "Dvbhp1.hlp" : "Dvbhp2.hlp"),
      "Zarn", platform::Buttons::Ok);
  return false;
}

void FrmArptDB::CmndFindClick() {
  // Remembered in the program state, so that Load can fill the box with it the next time.
  State().LastArptID = Text1->Text();
  RTBox1->SetText("");
  const bool read = FirstSearch();
  const AirportSearch &s = LastAirportSearch();
  // Built and stored even after a failed read, so that LastRunwayEnds belongs to the same search
  // as the runway list and DoThisRunway cannot combine two airports.
  const AirportReport report = BuildAirportReport(s);
  LastRunwayEnds() = report.ends;
  if (!read) { // the message said why; nothing to report
    UpdateCombo1();
    return;
  }
  if (s.ArptNotFound == 0) {
    // The box is hidden while its text and size change and is shown again below. An airport that
    // is not found keeps the present window height.
    RTBox1->SetVisible(false);
    RTBox1->SetText(report.text);
    RecalcHeight(s.NumRunways);
  } else {
    RTBox1->SetText(report.text);
  }
  RTBox1->SetVisible(true);
  // Must follow SetText, because the report's offsets count within the text now in the box.
  ObojiID(report);
  UpdateCombo1();
  Text1->SetFocus();
  Text1->SelectAll();
}

void FrmArptDB::ObojiID(const AirportReport &report) {
  // A negative start means that the report has no identifier to mark.
  if (report.id_start < 0)
    return;
  RTBox1->SetSelStart(report.id_start);
  RTBox1->SetSelLength(report.id_length);
  RTBox1->SetSelBold(true);
  RTBox1->SetSelColor(platform::Bgr(0, 0, 255));
  // Drops the selection but keeps the formatting just applied to it.
  RTBox1->SetSelLength(0);
}

void FrmArptDB::UpdateCombo1() {
  Combo1->Clear();
  Combo1->SetEditText("Select Runway");
  const AirportSearch &s = LastAirportSearch();
  // Each runway adds exactly two items, one for each end, so runway k has list indexes 2k - 2 and
  // 2k - 1. DoThisRunway works back from that, so leaving out a blank end would shift every later
  // choice.
  for (int k = 1; k <= s.NumRunways; ++k) {
    Combo1->AddItem(s.RwyField[static_cast<size_t>(k)][5]);
    Combo1->AddItem(s.RwyField[static_cast<size_t>(k)][12]);
  }
}

void FrmArptDB::Combo1Click() {
  if (LastAirportSearch().NumRunways > 0 && Combo1->ListIndex() >= 0)
    DoThisRunway(Combo1->ListIndex() + 1);
}

void FrmArptDB::DoThisRunway(int e) {
  const AirportSearch &s = LastAirportSearch();
  const RunwayEnds &ends = LastRunwayEnds();
  RunwayInputs *caller = AirportDataCaller();
  // Ends are counted from 1, two to a runway: list index 2 arrives as e = 3 and gives k = (3 + 1)
  // / 2 = 2, the first end of the second runway. Heading and slope are taken by e, since they
  // differ between ends; length is taken by k.
  const int k = (e + 1) / 2;
  if (!caller || k < 1 || k > s.NumRunways)
    return;
  // Written at once, not on "Done", so the caller already shows the choice while this window is
  // open. This is why Cancel has to restore.
  caller->SetRunwayInput(1, s.AirportRec[13]);
  caller->SetRunwayInput(2, NumberText(ends.EndMagHdg[static_cast<size_t>(e)]));
  caller->SetRunwayInput(3, s.RwyField[static_cast<size_t>(k)][2]);
  caller->SetRunwayInput(4, NumberText(ends.EndSlope[static_cast<size_t>(e)]));
  caller->SetRunwayInput(5, s.AirportRec[3] + " - " + s.AirportRec[8]);
}

void FrmArptDB::RestoreCaller() {
  RunwayInputs *caller = AirportDataCaller();
  if (!caller || State().PageNo != 1)
    return;
  caller->SetRunwayInput(1, SavedElev);
  caller->SetRunwayInput(2, SavedRwyHdg);
  caller->SetRunwayInput(3, SavedRwyLength);
  caller->SetRunwayInput(4, SavedRwySlope);
  caller->SetRunwayInput(5, SavedArptName);
}

void FrmArptDB::CmndDoneClick() {
  // Set before Unload because Closing reads it; otherwise "Done" would count as a cancel and undo
  // the choice.
  by_button_ = true;
  Unload();
}

void FrmArptDB::CmndCancelClick() {
  by_button_ = true;
  RestoreCaller();
  Unload();
}

void FrmArptDB::Closing() {
  if (!by_button_)
    RestoreCaller();
  if (RunwayInputs *caller = AirportDataCaller())
    caller->InputForm().SetEnabled(true);
}

static platform::FormSlot<FrmArptDB> g_arpt_db;
FrmArptDB &AirportDataWindow() { return g_arpt_db(); }

void OpenAirportData(RunwayInputs &caller) {
  caller.InputForm().SetEnabled(false);
  AirportDataWindow().ShowOver(caller.InputForm());
}

} // namespace zarn
