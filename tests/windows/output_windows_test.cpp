// The output editor, the print, help, licence and about windows, opened from
// the main windows' menus as the user does.
#include <QApplication>
#include <QClipboard>
#include <QTextDocument>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "landing/form1l.h"
#include "output/editor_files.h"
#include "output/form_about.h"
#include "output/form_file_save.h"
#include "output/form_help.h"
#include "output/form_licence.h"
#include "output/form_print.h"
#include "output/licence_text.h"
#include "platform/printing.h"
#include "platform/rtf.h"
#include "weight_balance/form1wb.h"
#include "window_fixture.h"

namespace zarn {

// Opens the takeoff window for each test and puts scripted printers in place of real ones, so that
// printing ends in PDF files in the test's folder. A test queues its answers in files_, messages_
// or printers_ before it triggers the action that will ask for them.
class OutputWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    platform::SetCurrentPrinters(&printers_);
    OpenTakeoffWindow();
  }
  void TearDown() override {
    // The printers belong to this fixture, so the program must let go of the pointer before the
    // fixture is destroyed.
    platform::SetCurrentPrinters(nullptr);
    WindowTest::TearDown();
  }
  Form1T &t() { return TakeoffWindow(); }
  FormFileSave &editor() { return FileSaveWindow(); }
  std::string Shown() { return editor().RichTextBox1->Text(); }
  // The marker keeps a missing file apart from an empty one, which would read as "".
  std::string File(const std::string &name) { return ReadWholeFile(Path(name)).value_or("<none>"); }
  /// The text of a PDF, as pdftotext lays it out.
  std::string PdfText(const std::string &pdf) {
    const std::string txt = pdf + ".txt";
    const std::string cmd = "pdftotext -layout '" + pdf + "' '" + txt + "'";
    // The tool must be on the search path. Its layout mode keeps the horizontal positions, which
    // the column check of the printing test relies on.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "pdftotext (poppler-utils) is needed";
    return ReadWholeFile(txt).value_or("");
  }
  /// A takeoff calculated in the window, flaps 12.
  void CalculateTakeoff() {
    // Index 0 is a filler, as boxes count from 1. Boxes 9 to 12 keep what the window started with.
    const char *inputs[] = {"", "500", "270", "6500", "0", "29.92", "15", "270", "0"};
    for (int i = 1; i <= 8; ++i)
      t().Text1(i).SetText(inputs[i]);
    t().Text1(13).SetText("30000"); // the proposed weight
    t().OptionFlaps2->SetValue(true);
    t().CommandGo1Click();
  }

  platform::ScriptedPrinters printers_;
};

// A fixed single border: the window keeps its size and offers neither
// minimise nor maximise.
void ExpectFixedBorder(const platform::Form &f) {
  // Size limits and title-bar flags belong to the top-level window, which need not be the form's
  // own widget. Equal minimum and maximum sizes are what make it fixed.
  const QWidget *w = f.Widget()->window();
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(OutputWindowTest, EveryMenuItemOfTheseWindowsIsEnabled) {
  for (platform::MenuItem *m : {t().MnuFileSaveOutput, t().MnuFilePrint, t().mnuHelpMainHelp,
                                t().mnuHelpLicense, t().mnuHelpAbout})
    EXPECT_TRUE(m->Enabled());
  Form1L &l = LandingWindow();
  for (platform::MenuItem *m : {l.MnuFileSaveOutput, l.MnuFilePrint, l.mnuHelpMainHelp,
                                l.mnuHelpLicense, l.mnuHelpAbout})
    EXPECT_TRUE(m->Enabled());
  Form1WB &wb = WBWindow();
  for (platform::MenuItem *m : {wb.MnuFileSaveOutput, wb.MnuFilePrint, wb.mnuHelpUsingWB,
                                wb.mnuHelpLicense, wb.mnuHelpAbout})
    EXPECT_TRUE(m->Enabled());
}

// The report is a snapshot taken when the editor opens. Asking again while it is open must not
// rebuild it, or the user's edits would be lost.
TEST_F(OutputWindowTest, TakeoffReportIsBuiltOncePerOpening) {
  CalculateTakeoff();
  t().MnuFileSaveOutput->Trigger();
  Settle();
  ASSERT_TRUE(editor().Visible());
  // Unlike the print window, the editor leaves its main window usable.
  EXPECT_TRUE(t().Enabled());
  EXPECT_EQ(editor().Caption(), "Kelvane Save and Print Form");
  EXPECT_EQ(editor().RichTextBox1->FontName(), "Courier New");
  const std::string report = Shown();
  // rfind with position 0 can match at the very start alone, so it tests for a beginning without
  // searching the rest.
  EXPECT_EQ(report.rfind("TAKEOFF, For  ZR-001    Zarn \r\n" + State().OwnerNotice + "\r\n\r\n"
                         "Field Elevation...... 500 ft\r\n",
                         0),
            0u)
      << report;
  EXPECT_NE(report.find("Flaps 12 Deg.\r\n"), std::string::npos);
  EXPECT_NE(report.find("--- " + t().LabelWarning->Caption() + " ----"), std::string::npos);
  EXPECT_NE(report.find("Output:\r\n" + State().TakeoffOutputA + "\r\n"), std::string::npos);
  // Guards the check above: with empty results it would be satisfied by a bare "Output:" heading.
  EXPECT_FALSE(State().TakeoffOutputA.empty());

  // Asked again while open: brought forward, the user's edits kept.
  editor().RichTextBox1->SetText("edited");
  // Changed behind the open editor, so that the rebuilt report can be told from the first: it must
  // say 20 degrees where that one said 12.
  t().OptionFlaps3->SetValue(true);
  t().MnuFileSaveOutput->Trigger();
  EXPECT_EQ(Shown(), "edited");
  // Closed and asked again: a new report, in the window's present state.
  editor().Command6->Click();
  // Closing is completed by pending events, so they run before the window is looked for.
  Settle();
  EXPECT_FALSE(FileSaveWindowExists());
  t().MnuFileSaveOutput->Trigger();
  EXPECT_NE(Shown().find("Flaps 20 Deg.\r\n"), std::string::npos);
}

// Page 1 fills the editor with the landing report; on page 2 the same menu item opens it empty,
// though still in the fixed-pitch font the columns need.
TEST_F(OutputWindowTest, LandingReportOnlyFromItsFirstPage) {
  LandingWindow().OptionASK2->SetValue(true);
  State().PageNo = 1;
  LandingWindow().MnuFileSaveOutput->Trigger();
  EXPECT_EQ(State().CalcMode, "Landing");
  EXPECT_EQ(Shown().rfind("Landing - 1, For  ZR-001", 0), 0u);
  EXPECT_NE(Shown().find("Anti-Skid Operative\r\n"), std::string::npos);
  editor().MnuFileExitClick();
  Settle();
  State().PageNo = 2;
  LandingWindow().MnuFileSaveOutput->Trigger();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(editor().RichTextBox1->FontName(), "Courier New");
}

TEST_F(OutputWindowTest, WeightAndBalanceReportGoesThroughItsScratchFile) {
  // Exactly half a pound, to pin the rounding: it goes up to 30201, where rounding halves to even
  // would give 30200. The rounded value is written back to the state, not just printed.
  State().RampWeightLb = 30200.5;
  WBWindow().MnuFileSaveOutput->Trigger();
  EXPECT_EQ(State().CalcMode, "WB");
  EXPECT_EQ(State().RampWeightLb, 30201);
  // The report passes through this file on its way to the editor, so both must hold the same text,
  // closing line break included.
  const std::string scratch = File("TempoText.txt");
  EXPECT_EQ(scratch.rfind("Weight & Balance, For  ZR-001   " + State().OwnerNotice + "\r\n\r\n", 0),
            0u);
  EXPECT_EQ(scratch.substr(scratch.size() - 2), "\r\n");
  EXPECT_EQ(Shown(), scratch);
  EXPECT_NE(Shown().find("Ramp           30201 "), std::string::npos);
}

TEST_F(OutputWindowTest, SaveAsByTheNamesKind) {
  t().MnuFileSaveOutput->Trigger();
  const std::string report = Shown();
  struct Case {
    const char *name;
    bool rich;
  };
  // The kind is chosen by an exact, case-sensitive ending: ".rtf" is saved as rich text, while
  // ".RTF", ".Rtf" and a name without an ending give plain text.
  const Case cases[] = {{"r.rtf", true}, {"r.RTF", false}, {"r.Rtf", false}, {"noext", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A save leaves five spaces at the end of the box, so the text is set afresh; otherwise they
    // would pile up from case to case and reach the next file.
    editor().RichTextBox1->SetText(report);
    files_.answers = {Path(c.name)};
    editor().Command10->Click();
    const std::string saved = File(c.name);
    if (c.rich)
      EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u);
    else
      EXPECT_EQ(saved, report + "\r\n");
    // The box gets five spaces where the plain file got a line break, so what is shown after a
    // save differs from what was written.
    EXPECT_EQ(Shown(), report + "     ");
    EXPECT_EQ(editor().Text2->Text(), Path(c.name));
    EXPECT_EQ(editor().StatusBar1->PanelText(1), "File in Use: " + Path(c.name));
    EXPECT_EQ(editor().StatusBar1->PanelText(2), "File Type: " + State().FileTypeText);
    EXPECT_TRUE(editor().RichTextBox1->Visible());
    // Nothing beside the file: no temporary file, no note of the save.
    for (const auto &entry : std::filesystem::directory_iterator(Path("")))
      EXPECT_TRUE(entry.path().filename().string().rfind(std::string(c.name) + ".", 0) != 0)
          << entry.path();
    // The note names a temporary file for the next start to remove. Once a save is complete it
    // must be gone as well.
    EXPECT_FALSE(std::filesystem::exists(Path(kEditorSaveNote)));
  }
  EXPECT_EQ(files_.requests.back().filter, "Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf");
  EXPECT_TRUE(files_.requests.back().save);
  // This request belongs to the "noext" case, so it starts from the name used just before,
  // "r.Rtf".
  EXPECT_EQ(files_.requests.back().initial_dir, Path("r.Rtf")); // the name chosen last

  // Cancelled: nothing written, nothing changed.
  const std::string before = Shown();
  // The scripted names are used up, which the dialog reports as a cancel.
  editor().MnuFileSave->Trigger();
  EXPECT_EQ(Shown(), before);
  // A folder that is not there: the save says so.
  for (const char *name : {"missing/x.txt", "missing/x.rtf"}) {
    files_.answers = {Path(name)};
    editor().MnuFileSave->Trigger();
    ASSERT_FALSE(messages_.shown.empty());
    EXPECT_EQ(messages_.shown.back().text, "Could not save " + Path(name));
    EXPECT_TRUE(editor().RichTextBox1->Visible());
  }
  // A failed save must not have created the folder on its way.
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

TEST_F(OutputWindowTest, OpenReadsEitherKindAndKeepsTheReportWhenItCannot) {
  t().MnuFileSaveOutput->Trigger();
  editor().RichTextBox1->SetText("saved line\r\nsecond");
  files_.answers = {Path("o.rtf")};
  editor().MnuFileSaveClick();
  // Empties the box and forgets the file, so that the text seen next can have come from the disk
  // alone.
  editor().MnuFileNewClick();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(editor().StatusBar1->PanelText(2), "Type: ");

  files_.answers = {Path("o.rtf")};
  editor().Command9->Click();
  // One set of five spaces, added on opening: those that the save put in the box never reached the
  // file.
  EXPECT_EQ(Shown(), "saved line\r\nsecond     ");
  EXPECT_EQ(editor().StatusBar1->PanelText(1), "File in Use: " + Path("o.rtf"));

  // Binary mode writes the line ends exactly as given, whatever the platform does to text files.
  std::ofstream(Path("p.txt"), std::ios::binary) << "plain\r\ntext\r\n";
  files_.answers = {Path("p.txt")};
  editor().MnuFileOpenClick();
  EXPECT_EQ(Shown(), "plain\r\ntext\r\n     ");

  // Cancelled or unreadable: the box keeps what it shows.
  editor().MnuFileOpenClick();
  EXPECT_EQ(Shown(), "plain\r\ntext\r\n     ");
  files_.answers = {Path("gone.txt")};
  editor().MnuFileOpenClick();
  EXPECT_EQ(Shown(), "plain\r\ntext\r\n     ");
  EXPECT_EQ(messages_.shown.back().text, "Could not open " + Path("gone.txt"));
  // The file opened last stays the current one after a cancel and after a failed open.
  EXPECT_EQ(editor().Text2->Text(), Path("p.txt"));
}

TEST_F(OutputWindowTest, DeleteAsksAndThenRemovesTheCurrentFile) {
  t().MnuFileSaveOutput->Trigger();
  // Without a current file, the menu item and the toolbar button must both return before they ask
  // anything.
  editor().MnuFileDeleteClick(); // no current file: nothing
  editor().Toolbar1->ClickButton("Delete");
  EXPECT_TRUE(messages_.shown.empty());

  files_.answers = {Path("d.txt")};
  editor().MnuFileSaveClick();
  // This single No serves the first question; the second delete, further down, is answered Yes.
  messages_.answers = {platform::Answer::No};
  editor().Toolbar1->ClickButton("Delete");
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "Are You Sure You Want to Delete this file?");
  EXPECT_EQ(messages_.shown[0].title, "Delete File");
  EXPECT_EQ(messages_.shown[0].buttons, platform::Buttons::YesNo);
  EXPECT_NE(File("d.txt"), "<none>");

  editor().MnuFileDelete->Trigger(); // answered Yes
  EXPECT_EQ(File("d.txt"), "<none>");
  EXPECT_EQ(editor().StatusBar1->PanelText(1), "File " + Path("d.txt") + " Deleted");
  EXPECT_EQ(editor().StatusBar1->PanelText(2), "Type: ");
  EXPECT_EQ(editor().Text2->Text(), "");
  EXPECT_EQ(Shown(), "");

  // A file gone meanwhile: said so, the program goes on.
  editor().RichTextBox1->SetText("text");
  files_.answers = {Path("e.txt")};
  editor().MnuFileSaveClick();
  // Removed behind the editor's back, while it still counts the file as current.
  std::filesystem::remove(Path("e.txt"));
  editor().MnuFileDeleteClick();
  EXPECT_EQ(messages_.shown.back().text, "Could not delete " + Path("e.txt"));
  EXPECT_EQ(ended_, 0);
}

TEST_F(OutputWindowTest, ClipboardCopyAndPaste) {
  t().MnuFileSaveOutput->Trigger();
  RichTextBox &box = *editor().RichTextBox1;
  box.SetText("alpha beta");
  box.SetSelStart(6);
  // Position 6 is counted from 0, so six characters, "alpha ", come before the four that are
  // copied.
  box.SetSelLength(4);
  editor().CommandCopy->Click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "beta");

  QApplication::clipboard()->setText("X");
  box.SetSelStart(6);
  box.SetSelLength(4);
  // A paste puts the clipboard text and a line break at the cursor, and one more line break at the
  // end of the box: "alpha " + "X\r\n" + "beta" + "\r\n". With the cursor at the end of "one", the
  // two breaks meet.
  editor().mnuEditPaste->Trigger(); // in front of the selection, which stays
  EXPECT_EQ(box.Text(), "alpha X\r\nbeta\r\n");
  box.SetText("one");
  box.SetSelStart(3);
  editor().CommandPaste->Click();
  EXPECT_EQ(box.Text(), "oneX\r\n\r\n");

  editor().Command7->Click();
  EXPECT_EQ(box.SelText(), "oneX\r\n\r\n");
}

TEST_F(OutputWindowTest, EditorLayoutFollowsItsSizeWithinTheMinimum) {
  t().MnuFileSaveOutput->Trigger();
  Settle();
  // The text box follows the form with fixed margins, 150 in width and 1600 in height, and the
  // first status panel takes 70 percent of the box, cut to a whole number.
  EXPECT_EQ(editor().RichTextBox1->Width(), editor().CurrentWidth() - 150);
  EXPECT_EQ(editor().RichTextBox1->Height(), editor().CurrentHeight() - 1600);
  EXPECT_EQ(editor().StatusBar1->PanelWidth(1),
            static_cast<int>(0.7 * editor().RichTextBox1->Width()));
  // resize takes pixels, while the limits below are in the form's own units. The window must
  // refuse to go under them, and the layout must fit the size it really got.
  editor().Widget()->window()->resize(300, 200);
  Settle();
  EXPECT_GE(editor().CurrentWidth(), 8000);
  EXPECT_GE(editor().CurrentHeight(), 5000);
  EXPECT_EQ(editor().RichTextBox1->Width(), editor().CurrentWidth() - 150);
}

TEST_F(OutputWindowTest, PrintsTheReportOnAPdfWithItsColumns) {
  CalculateTakeoff();
  t().MnuFileSaveOutput->Trigger();
  // One entry serves each print: the first names the PDF, and the empty one stands for a cancelled
  // dialog.
  printers_.pdf_files = {Path("report.pdf"), ""};
  editor().Command5->Click();
  const std::string text = PdfText(Path("report.pdf"));
  EXPECT_NE(text.find("Field Elevation...... 500 ft"), std::string::npos) << text;
  EXPECT_NE(text.find("Runway Length........ 6500 ft"), std::string::npos) << text;
  EXPECT_NE(text.find("Flaps 12 Deg."), std::string::npos);
  // Fixed pitch: the values of the input lines start in one column.
  const size_t a = text.find("Field Elevation"), b = text.find("Runway Length");
  // Finds where each line starts. On the very first line rfind gives npos, and adding 1 wraps that
  // to 0, which is the right start.
  const size_t line_a = text.rfind('\n', a) + 1, line_b = text.rfind('\n', b) + 1;
  // The dots bring both labels to 21 characters, so in a fixed-pitch font the values line up; a
  // proportional font would move them apart.
  EXPECT_EQ(text.find("500", a) - line_a, text.find("6500", b) - line_b);

  editor().MnuFilePrint->Trigger(); // the print dialog cancelled
  EXPECT_TRUE(messages_.shown.empty());
  printers_.pdf_files = {Path("no/such/folder/x.pdf")};
  editor().Toolbar1->ClickButton("Print");
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "Printing Error\r\nMake sure your printer is\r\nturned on and properly connected");
}

TEST_F(OutputWindowTest, PrintWindowKeepsItsMainWindowDisabledWhileOpen) {
  struct Case {
    platform::Form *main;
    platform::MenuItem *item;
    const char *mode;
  };
  const Case cases[] = {{&t(), t().MnuFilePrint, "Takeoff"},
                        {&WBWindow(), WBWindow().MnuFilePrint, "WB"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mode);
    c.item->Trigger();
    EXPECT_EQ(State().CalcMode, c.mode);
    ASSERT_TRUE(PrintWindowVisible());
    EXPECT_EQ(PrintWindow().Caption(), "Printing Options");
    ExpectFixedBorder(PrintWindow());
    // The main window is locked while the options are open. Each way out, whether cancel, print or
    // the close box, has to unlock it, or the user could not go on.
    EXPECT_FALSE(c.main->Enabled());
    PrintWindow().CommandCancelClick();
    Settle();
    EXPECT_TRUE(c.main->Enabled());
    EXPECT_FALSE(PrintWindowVisible());

    c.item->Trigger();
    const std::string pdf = Path(std::string(c.mode) + ".pdf");
    printers_.pdf_files = {pdf};
    PrintWindow().CommandPrnGraph->Click();
    Settle();
    EXPECT_TRUE(c.main->Enabled());
    EXPECT_FALSE(PrintWindowVisible());
    // Not a check of the contents, just that the file holds more than an empty shell.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  }
  // The close box enables the main window too.
  t().MnuFilePrint->Trigger();
  PrintWindow().Unload();
  EXPECT_TRUE(t().Enabled());
}

TEST_F(OutputWindowTest, HelpShowsEachDocumentAndSaysWhenOneIsMissing) {
  t().mnuHelpMainHelp->Trigger();
  ASSERT_TRUE(HelpWindowVisible());
  FormHelp1 &h = HelpWindow();
  EXPECT_EQ(h.Caption(), "Help Instructions");
  EXPECT_TRUE(t().Enabled());
  const char *titles[] = {"Quick Start", "Takeoff", "Landing", "Weight and Balance",
                          "Printing", "Saving", "Airport Database"};
  for (int i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    h.Command(i).Click();
    EXPECT_NE(h.RTBox1->Text().find(titles[i - 1]), std::string::npos);
    EXPECT_GT(h.RTBox1->Text().size(), 1000u);
    // Shown as the rich text it is, never as its codes.
    QTextDocument doc;
    // Proves that the file really is rich text. Without this, the missing codes checked below
    // could simply mean a plain document.
    EXPECT_TRUE(platform::ReadRtf(File(HelpDocumentName(i)), doc));
    EXPECT_EQ(h.RTBox1->Text().find("\\par"), std::string::npos);
  }
  EXPECT_TRUE(messages_.shown.empty());
  Settle();
  EXPECT_EQ(h.RTBox1->RightMargin(), 7660);
  // Far below the smallest size allowed, so the window must hold its own minimum.
  h.Widget()->window()->resize(200, 150);
  Settle();
  EXPECT_GE(h.CurrentWidth(), 8450);
  EXPECT_GE(h.CurrentHeight(), 4000);
  h.CommandClose->Click();
  Settle();

  std::filesystem::remove(Path("dvbh01.hlp"));
  t().mnuHelpMainHelp->Trigger();
  EXPECT_EQ(HelpWindow().RTBox1->Text(), " Help will be available soon.");
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("dvbh01.hlp"), std::string::npos);
  EXPECT_EQ(ended_, 0);
}

TEST_F(OutputWindowTest, LicenceCopyReactsToNothing) {
  // Set beforehand, because in the start-up agreement the tick box changes this switch; here the
  // controls are disabled and it must stay as it is.
  State().ShowLicence = true;
  WBWindow().mnuHelpLicense->Trigger();
  FormLicence2 &l = Licence2Window();
  ASSERT_TRUE(l.Visible());
  EXPECT_EQ(l.Caption(), "License and terms of use");
  ExpectFixedBorder(l);
  EXPECT_EQ(l.Text1->Text(), LicenceAgreementText());
  EXPECT_EQ(l.Label5->Caption(), "Ver: 1.0.8");
  EXPECT_EQ(l.Label4->Left(), 560);
  // The list type is spelled out because the pointers are of different control types and need
  // their common base.
  for (platform::Control *c : std::initializer_list<platform::Control *>{
           l.Command1.get(), l.Command2.get(), l.Check1.get()})
    EXPECT_FALSE(c->Enabled());
  EXPECT_TRUE(State().ShowLicence);
}

TEST_F(OutputWindowTest, AboutBoxKeepsTheProgramUntilItCloses) {
  t().mnuHelpAbout->Trigger();
  FormSplash2 &a = AboutWindow();
  ASSERT_TRUE(AboutWindowVisible());
  EXPECT_EQ(a.Label1->Caption(), State().OwnerNotice);
  EXPECT_EQ(a.Label2->Caption(), "Ver.  1.0.8");
  EXPECT_EQ(a.LabelTailNumber->Caption(), "ZR-001");
  EXPECT_EQ(a.LabelTailNumber->Top(), a.Label2->Top() + 300);
  EXPECT_NE(a.LabelData->Caption().find("OurAirports"), std::string::npos);
  // The takeoff window closed while the about box is open: the program goes on.
  t().Unload();
  Settle();
  // The about box is now the last window open. Closing the takeoff window would otherwise end the
  // program, so the end has to wait for OK.
  EXPECT_EQ(ended_, 0);
  AboutWindow().CommandOK->Click();
  Settle();
  EXPECT_EQ(ended_, 1);
}

} // namespace zarn
