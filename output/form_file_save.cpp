/*
 * Shows the report of a main window as editable text that can be saved, reopened, deleted, printed
 * or copied. ShowOutputEditor stores the mode in the shared state and shows the window; Load then
 * lays the controls out, and PutTextInIt picks the report by that mode. Tool bar, buttons and
 * menus lead to the same click handlers. Text2 carries the current file's path to the delete
 * command, while dialog_file_name_ keeps the name last chosen in a dialog. Plain and rich saves
 * both go through SaveUserFile.
 */
#include "output/form_file_save.h"

#include <QDate>
#include <QLocale>
#include <QPrinter>
#include <QStandardPaths>
#include <QWidget>

#include <filesystem>

#include "core/performance_state.h"
#include "core/program_folder.h"
#include "core/seqfile.h"
#include "landing/form1l.h"
#include "output/editor_files.h"
#include "output/report.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/printing.h"
#include "platform/units.h"
#include "takeoff/form1t.h"
#include "weight_balance/form1wb.h"

namespace zarn {

namespace {

platform::FormSlot<FormFileSave> &Slot() {
  // Built on the first call, so it does not depend on the order in which static objects of other
  // files are set up.
  static platform::FormSlot<FormFileSave> slot;
  return slot;
}

// Pairs of description and pattern, separated by bars.
constexpr const char *kFilter = "Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf";
constexpr const char *kFileInUse = "File in Use: ";
constexpr const char *kFiveBlanks = "     ";

// Looked up at each call rather than kept, so the message boxes in force at that moment are used.
platform::MessageBoxes &Messages() { return *platform::CurrentDialogs().messages; }

void Tell(const std::string &text) { Messages().Show(text, "Zarn", platform::Buttons::Ok); }

/// A name ending in "rtf" (lower case) is saved as rich text.
bool IsRichTextName(const std::string &path) {
  // The length test comes first because size() - 3 would wrap round for a shorter name and compare
  // would throw. No dot is asked for: "notes.rtf" and plain "rtf" both pass, while "notes.RTF"
  // does not and is saved as plain text.
  return path.size() >= 3 && path.compare(path.size() - 3, 3, "rtf") == 0;
}

} // namespace

FormFileSave &FileSaveWindow() { return Slot()(); }
bool FileSaveWindowExists() { return Slot().Exists(); }

void ShowOutputEditor(const std::string &mode, platform::Form &main) {
  // The mode has to be stored before the window is shown, since PutTextInIt reads it while the
  // window loads.
  State().CalcMode = mode;
  FileSaveWindow().ShowOver(main); // a loaded editor only comes to the front
}

FormFileSave::FormFileSave() {
  SetCaption("Kelvane Save and Print Form");
  SetSizable(8000, 5000);
  Toolbar1 = std::make_unique<platform::ToolBar>(*this);
  Toolbar1->AddButton("New", "New", platform::ToolIcon::New);
  Toolbar1->AddButton("Open", "Open", platform::ToolIcon::Open);
  Toolbar1->AddButton("Print", "Print", platform::ToolIcon::Print);
  Toolbar1->AddButton("Delete", "Delete", platform::ToolIcon::Delete);
  Toolbar1->OnButtonClick = [this](const std::string &key) { Toolbar1ButtonClick(key); };
  // The tool bar must exist by now, because the buttons are created as its children.
  BuildButtons();
  RichTextBox1 = std::make_unique<RichTextBox>(*this);
  RichTextBox1->SetFont({"Arial", 9.75, false});
  StatusBar1 = std::make_unique<platform::StatusBar>(*this, 2);
  Text2 = std::make_unique<platform::TextBox>(*this, "");
  // The box serves as storage, not as input: MnuFileDeleteClick deletes the file named here, so
  // only code may change it.
  Text2->SetReadOnly(true);
  Text2->SetVisible(false);
  BuildMenus();
}

void FormFileSave::BuildButtons() {
  using platform::CommandButton;
  // Each button gets the same top and height; only left and width vary, and they must be kept from
  // overlapping by hand. "Open" ends at 1800 + 850 = 2650, so "Save As" starts at 2660. Widening
  // one button means moving those to its right.
  auto make = [this](std::unique_ptr<CommandButton> &b, const char *caption, int left, int width,
                     std::function<void()> click) {
    b = std::make_unique<CommandButton>(*Toolbar1, caption);
    b->Move(left, 30, width, 350);
    b->OnClick = std::move(click);
  };
  make(Command9, "Open", 1800, 850, [this] { MnuFileOpenClick(); });
  make(Command10, "Save As", 2660, 960, [this] { MnuFileSaveClick(); });
  make(Command5, "Print", 3650, 900, [this] { MnuFilePrintClick(); });
  // Wider than first laid out, so each caption fits in the substitute font.
  make(Command7, "Select All", 4600, 1000, [this] { SelectAllClick(); });
  make(CommandCopy, "Copy", 5610, 700, [this] { CopyClick(); });
  make(CommandPaste, "Paste", 6320, 700, [this] { PasteClick(); });
  make(Command6, "Exit", 7030, 950, [this] { MnuFileExitClick(); });
  for (CommandButton *b : {Command9.get(), Command10.get(), Command5.get()})
    b->SetFont({"Arial", 9.75, true});
  Command6->SetFont({"Arial", 11.25, true});
  Command6->SetBackColor(platform::Bgr(255, 242, 181));
  // Escape acts as Exit, which unloads the window.
  SetEscapeButton(*Command6);
  for (CommandButton *b : {Command7.get(), CommandCopy.get(), CommandPaste.get()}) {
    b->SetFont({"MS Sans Serif", 8.25, false});
    b->SetBackColor(platform::Bgr(217, 243, 255));
  }
}

void FormFileSave::BuildMenus() {
  platform::Menu &file = AddMenu("&File");
  MnuFileOpen = &file.AddItem("&Open");
  MnuFileOpen->OnClick = [this] { MnuFileOpenClick(); };
  MnuFileSave = &file.AddItem("&Save As");
  MnuFileSave->OnClick = [this] { MnuFileSaveClick(); };
  MnuFileNew = &file.AddItem("&New");
  MnuFileNew->OnClick = [this] { MnuFileNewClick(); };
  file.AddSeparator();
  MnuFileDelete = &file.AddItem("&Delete");
  MnuFileDelete->OnClick = [this] { MnuFileDeleteClick(); };
  file.AddSeparator();
  MnuFilePrint = &file.AddItem("&Print");
  MnuFilePrint->OnClick = [this] { MnuFilePrintClick(); };
  file.AddSeparator();
  MnuFileExit = &file.AddItem("&Exit");
  MnuFileExit->OnClick = [this] { MnuFileExitClick(); };
  platform::Menu &edit = AddMenu("Edit");
  mnuEditSelectAll = &edit.AddItem("Select All");
  mnuEditSelectAll->OnClick = [this] { SelectAllClick(); };
  mnuEditCopy = &edit.AddItem("Copy Selected Text");
  // Goes through the button, so menu and button share one handler; the same holds for Paste.
  mnuEditCopy->OnClick = [this] { CommandCopy->Click(); };
  mnuEditPaste = &edit.AddItem("Paste");
  mnuEditPaste->OnClick = [this] { CommandPaste->Click(); };
}

void FormFileSave::Load() {
  // The size is set before LayOut, which works from the current width and height.
  SetSize(9200, 10000);
  Move(200, 0);
  RichTextBox1->SetSelStart(0);
  RichTextBox1->SetSelLength(RichTextBox1->TextLength());
  RichTextBox1->SetSelIndent(200, 200);
  // Moving the start back to 0 ends the selection that was needed only to set the indents.
  RichTextBox1->SetSelStart(0);
  LayOut();
  StatusBar1->SetPanelText(1, kFileInUse);
  StatusBar1->SetPanelText(2, "File Type: ");
  // Comes last, once the box has its place and indents.
  PutTextInIt();
}

/// The box below the tool bar fills the window; the status bar's panels
/// share the box's width 7 to 3.
void FormFileSave::LayOut() {
  // Two measures are in use: the form's own size places the text box, while the widget's inner
  // size, converted from pixels to twips, places the status bar at the bottom edge. At the 9200 by
  // 10000 set by Load, the box becomes 9050 by 8400.
  const int width = CurrentWidth(), height = CurrentHeight();
  const int client_width = platform::Twips(Widget()->width());
  const int client_height = platform::Twips(Widget()->height());
  Toolbar1->Move(0, 0, std::max(client_width, width - 150), 420);
  RichTextBox1->Move(0, 450, width - 150, height - 1600);
  StatusBar1->Move(0, client_height - 300, client_width, 300);
  // Taken from the box's width, so the box must be moved first.
  StatusBar1->SetPanelWidth(1, static_cast<int>(0.7 * RichTextBox1->Width()));
  StatusBar1->SetPanelWidth(2, static_cast<int>(0.3 * RichTextBox1->Width()));
}

void FormFileSave::Resize() {
  // A minimized window is left alone; otherwise the minimum size below would be forced on it.
  if (Minimized())
    return;
  // Holds the same minimum as the constructor. Each side is raised on its own: 7000 by 6000
  // becomes 8000 by 6000. LayOut follows, so it sees the corrected size.
  if (CurrentWidth() < 8000 || CurrentHeight() < 5000)
    SetSize(std::max(CurrentWidth(), 8000), std::max(CurrentHeight(), 5000));
  LayOut();
}

// Edits not saved by now are dropped with the text.
void FormFileSave::Closing() { RichTextBox1->SetText(""); }

// --- the report ---------------------------------------------------------------------

void FormFileSave::PutTextInIt() {
  // Replaces the constructor's Arial with a fixed-pitch font before the report goes in.
  RichTextBox1->SetFontName("Courier New");
  const PerformanceState &s = State();
  if (s.CalcMode == "Takeoff")
    RichTextBox1->SetText(TakeoffReport(s, TakeoffWindow().ReportState()));
  // A landing page other than 1, like an unknown mode, leaves the box as it was.
  if (s.CalcMode == "Landing" && s.PageNo == 1)
    RichTextBox1->SetText(LandingReport(s, LandingWindow().ReportState()));
  if (s.CalcMode == "WB")
    WBspecialPrint();
}

void FormFileSave::WBspecialPrint() {
  const std::string date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)
                               .toStdString();
  // Works on the shared state itself and must come before WBReport, so that the report is made
  // from the state after rounding.
  RoundWBWeights(State());
  const std::string report = WBReport(State(), WBWindow().ReportState(), date);
  const std::string path = ProgFile("TempoText.txt");
  // The scratch file is only a copy: where it cannot be written the report
  // still shows.
  if (!WriteFileAtomic(path, report)) {
    Tell("Could not write " + path);
    RichTextBox1->SetText(report);
    return;
  }
  // If the scratch file cannot be read back, the text still in memory is shown instead.
  if (!RichTextBox1->LoadFile(path))
    RichTextBox1->SetText(report);
}

bool FormFileSave::ShowFileAccessInfo(const std::string &filespec) {
  std::optional<std::string> type = platform::FileTypeDescription(filespec);
  if (!type)
    return false;
  State().FileTypeText = *type;
  return true;
}

// --- files ------------------------------------------------------------------------

std::string FormFileSave::AskFile(bool save) {
  platform::FileDialogRequest r;
  r.filter = kFilter;
  // The name chosen last is offered again; at first the user's documents.
  r.initial_dir = dialog_file_name_.empty()
                      ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            .toStdString()
                      : dialog_file_name_;
  r.save = save;
  std::string chosen = platform::CurrentDialogs().files->Ask(r);
  // A cancelled dialog returns an empty name, which must not replace the remembered one.
  if (!chosen.empty())
    dialog_file_name_ = chosen;
  return chosen;
}

void FormFileSave::MnuFileSaveClick() {
  // The box stays hidden during the dialog and the save, so every way out of this method has to
  // show it again.
  RichTextBox1->SetVisible(false);
  const std::string path = AskFile(true);
  if (path.empty()) {
    RichTextBox1->SetVisible(true);
    return;
  }
  Text2->SetText(path);
  StatusBar1->SetSimpleText(kFileInUse + path);
  StatusBar1->SetPanelText(1, kFileInUse + path);
  // Rich text is handed SaveUserFile as its writer, so both formats get the same whole-file
  // replacement. Plain text gets a closing line end.
  const bool saved = IsRichTextName(path)
                         ? RichTextBox1->SaveFile(path, SaveUserFile)
                         : SaveUserFile(path, RichTextBox1->Text() + "\r\n");
  if (!saved) {
    Tell("Could not save " + path);
    RichTextBox1->SetVisible(true);
    return;
  }
  if (ShowFileAccessInfo(path)) {
    StatusBar1->SetPanelText(2, "File Type: " + State().FileTypeText);
    RichTextBox1->SetText(RichTextBox1->Text() + kFiveBlanks);
  }
  RichTextBox1->SetVisible(true);
}

void FormFileSave::MnuFileOpenClick() {
  RichTextBox1->SetVisible(false);
  // A cancelled Open keeps what the box shows.
  const std::string path = AskFile(false);
  if (path.empty()) {
    RichTextBox1->SetVisible(true);
    return;
  }
  std::error_code ec;
  // A folder or a missing path is refused before loading is tried; with ec given, the test reports
  // errors without throwing.
  if (!std::filesystem::is_regular_file(path, ec) || !RichTextBox1->LoadFile(path)) {
    Tell("Could not open " + path);
    RichTextBox1->SetVisible(true);
    return;
  }
  // Set only after a successful load, so a failed Open does not change which file Delete acts on.
  Text2->SetText(path);
  StatusBar1->SetPanelWidth(1, static_cast<int>(0.7 * RichTextBox1->Width()));
  StatusBar1->SetPanelWidth(2, static_cast<int>(0.3 * RichTextBox1->Width()));
  if (ShowFileAccessInfo(path)) {
    StatusBar1->SetPanelText(1, kFileInUse + path);
    StatusBar1->SetPanelText(2, "File Type: " + State().FileTypeText);
    RichTextBox1->SetText(RichTextBox1->Text() + kFiveBlanks);
  }
  RichTextBox1->SetVisible(true);
}

void FormFileSave::MnuFileNewClick() {
  RichTextBox1->SetVisible(true);
  RichTextBox1->SetText("");
  StatusBar1->SetSimpleText("");
  // Without a path Delete does nothing until a file is opened or saved. The name last chosen in
  // the dialog is kept and offered again.
  Text2->SetText("");
  StatusBar1->SetPanelText(1, kFileInUse);
  StatusBar1->SetPanelText(2, "Type: ");
}

void FormFileSave::MnuFileDeleteClick() {
  // Text that was typed but never saved has no path, so there is nothing to delete.
  if (RichTextBox1->Text().empty() || Text2->Text().empty())
    return;
  if (Messages().Show("Are You Sure You Want to Delete this file?", "Delete File",
                      platform::Buttons::YesNo) != platform::Answer::Yes)
    return;
  const std::string path = Text2->Text();
  std::error_code ec;
  // remove returns false without an error when the file is already gone, so that case is reported
  // too. Text and path then stay as they were.
  if (!std::filesystem::remove(path, ec) || ec) {
    Tell("Could not delete " + path);
    return;
  }
  StatusBar1->SetPanelText(1, kFileInUse);
  StatusBar1->SetPanelText(2, "Type: ");
  StatusBar1->SetPanelText(1, "File " + path + " Deleted");
  Text2->SetText("");
  RichTextBox1->SetText("");
}

void FormFileSave::MnuFilePrintClick() {
  std::unique_ptr<QPrinter> printer = platform::CurrentPrinters().Choose();
  if (!printer)
    return; // the user cancelled the print dialog
  RichTextBox1->SelPrint(*printer);
  // Asked after printing, because the outcome is read from the printer object.
  if (platform::PrintFailed(*printer))
    Tell("Printing Error\r\nMake sure your printer is\r\nturned on and properly connected");
}

void FormFileSave::MnuFileExitClick() { Unload(); }

void FormFileSave::Toolbar1ButtonClick(const std::string &key) {
  // The keys must match those given to AddButton in the constructor; an unknown key does nothing.
  if (key == "New")
    MnuFileNewClick();
  else if (key == "Open")
    MnuFileOpenClick();
  else if (key == "Print")
    MnuFilePrintClick();
  else if (key == "Delete") {
    const std::string text = RichTextBox1->Text();
    if (!text.empty() && !Text2->Text().empty() &&
        text != "File " + dialog_file_name_ + " Deleted")
      MnuFileDeleteClick();
  }
}

// --- selection and clipboard ---------------------------------------------------------

void FormFileSave::SelectAllClick() {
  // The start goes first, then the length is counted from it.
  RichTextBox1->SetSelStart(0);
  RichTextBox1->SetSelLength(RichTextBox1->TextLength());
}

void FormFileSave::CopyClick() {
  // Cleared first, so copying without a selection leaves the clipboard empty of its earlier
  // content.
  platform::ClipboardClear();
  platform::ClipboardSetText(RichTextBox1->SelText());
  RichTextBox1->SetFocus();
}

/// The clipboard's text goes in at the start of the selection, which stays.
void FormFileSave::PasteClick() {
  RichTextBox1->SetFocus();
  // Setting the start to its own value is not idle: it collapses the selection, so the next line
  // inserts text instead of replacing what was selected.
  RichTextBox1->SetSelStart(RichTextBox1->SelStart());
  RichTextBox1->SetSelText(platform::ClipboardText() + "\r\n");
  RichTextBox1->SetText(RichTextBox1->Text() + "\r\n");
}

} // namespace zarn
