/*
 * Exercises the weight and balance window and the station configuration window opened from it,
 * against real settings and configuration files in the test's folder. The base fixture starts the
 * program in WB mode and lets the splash open the main window; the derived fixture then opens the
 * station window through the menu handler, which disables the main window until it is done.
 * Results are read from controls, from State and from the files, often by comparing a file's text
 * before and after. Closing a window only schedules its destruction, so DestroyDeferred has to run
 * before a test checks that it is gone. Questions to the user are answered from messages_.answers.
 */
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cmath>

#include "landing/form1l.h"
#include "platform/units.h"
#include "weight_balance/form1wb.h"
#include "weight_balance/form_wbconfig.h"
#include "window_fixture.h"

namespace zarn {

class WBWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    StartWithSettings({{2, "#FALSE#"}, {4, "\"WB\""}});
    SplashWindowTicks();
    Settle();
  }
  Form1WB &wb() { return WBWindow(); }
  // The whole file as text, for comparing before and after a step. The file must exist, since the
  // result is dereferenced directly.
  std::string Config() const { return *ReadWholeFile(Path(kWBConfigFile)); }
  /// A station count of the configuration file changed before the window lays out.
  void Relayout(int seats, int baggs) {
    // The counts are saved before the layout runs, so State and the file agree on them when it
    // does.
    State().NumSeats = seats;
    State().NumBaggAreas = baggs;
    wb().SaveCurrentSettings();
    wb().SpremiWBFormu();
  }
};

TEST_F(WBWindowTest, OpensFromTheSplashInItsModeWithTheMediumLayout) {
  ASSERT_TRUE(WBWindowVisible());
  EXPECT_FALSE(TakeoffWindowVisible());
  EXPECT_EQ(wb().Caption(), "Weight & Balance" + State().TitleText[1]);
  EXPECT_EQ(State().FormMinWidth, 10000);
  EXPECT_EQ(State().FormMinHeight, 10000);
  EXPECT_EQ(wb().Frame1->Width(), 9570);
  EXPECT_EQ(wb().Frame1->Height(), 9250);
  EXPECT_EQ(wb().FrameCGenv1->Left(), 4000);
  EXPECT_EQ(wb().FrameCGenv1->Width(), 5550);
  EXPECT_EQ(wb().FrameCGenv1->Height(), 6475);
  EXPECT_EQ(wb().FrameWeights1->Left(), 6370);
  EXPECT_EQ(wb().FrameWeights1->Top(), 6625);
  EXPECT_EQ(wb().FrameFuel1->Left(), 3840);
  EXPECT_EQ(wb().FrameTrim->Top(), 7925);
  EXPECT_EQ(wb().Command170All->Top(), 7905);
  EXPECT_EQ(wb().Command170All->Left(), 6370);
  // The shipped configuration: ten seats, three baggage areas (13 stations: gap 270).
  EXPECT_EQ(State().NumSeats, 10);
  EXPECT_TRUE(wb().TextSeat1(10).Visible());
  EXPECT_FALSE(wb().TextSeat1(11).Visible());
  // Ten seat rows of 333 plus 300 make a seat frame of 3630, and the gap of 270 puts the baggage
  // frame at 3900.
  EXPECT_EQ(wb().FrameBags1->Top(), 333 * 10 + 300 + 270);
  EXPECT_FALSE(wb().VScroll1->Visible());
  EXPECT_TRUE(wb().TextTOW->Text().empty());
  EXPECT_FALSE(wb().LabelWarning->Visible());
}

TEST_F(WBWindowTest, StationCountsStackTheFramesAndShowTheScrollBar) {
  // Traced: 24 x 333 + 300 = 8292 for the seats, a gap of 70 puts the baggage at 8362, and 10 x
  // 330 + 300 = 3600 for the baggage. With 300 below, Frame1 is 12262 high, 2262 more than the
  // form's 10000, which is the scroll range.
  Relayout(24, 10);
  EXPECT_EQ(wb().FrameLoad1->Height(), 8292);
  EXPECT_EQ(wb().FrameBags1->Top(), 8362);
  EXPECT_EQ(wb().FrameBags1->Height(), 3600);
  EXPECT_EQ(wb().Frame1->Height(), 12262);
  ASSERT_TRUE(wb().VScroll1->Visible());
  EXPECT_EQ(wb().VScroll1->Max(), 2262);
  // Scrolling moves Frame1 up and leaves the trim frame's own position alone, so its top is noted
  // here and compared afterwards.
  const int trim_top = wb().FrameTrim->Top();
  wb().VScroll1->SetValue(2262);
  EXPECT_EQ(wb().VScroll1->Max(), 3062);
  EXPECT_EQ(wb().Frame1->Top(), -2262);
  EXPECT_EQ(wb().FrameTrim->Top(), trim_top);

  Relayout(24, 2);
  EXPECT_EQ(wb().Frame1->Height(), 9622);
  EXPECT_TRUE(wb().VScroll1->Visible());
  EXPECT_EQ(wb().VScroll1->Max(), 378);

  // Seats take 6960, the gap 70, baggage 1620 and the margin 300, together 8950. That is below the
  // base height of 9250, so Frame1 keeps the base height, the bar disappears and the earlier
  // scroll offset must be back at 0.
  Relayout(20, 4);
  EXPECT_EQ(wb().Frame1->Height(), 9250);
  EXPECT_FALSE(wb().VScroll1->Visible());
  EXPECT_EQ(wb().Frame1->Top(), 0);

  Relayout(10, 6); // 16 stations: gap 70
  EXPECT_EQ(wb().FrameBags1->Top(), 333 * 10 + 300 + 70);
}

TEST_F(WBWindowTest, HiddenOptionsChangeSizeOnlyFromTheOtherSizeAndSwitchColours) {
  // The first "SMALL" after start-up (code 0) only saves the configuration.
  wb().TextFuel1->SetText("1234");
  wb().mnuOptionsFormSmall->Trigger();
  EXPECT_EQ(State().FormSizeMode, 0);
  EXPECT_EQ(wb().Width(), 10000);
  EXPECT_EQ(ReadWBConfig(dir_.string()).Fuel[1], "1234");

  // "Large" records its mode without resizing the window. It is needed here because "Small"
  // applies its sizes only when the mode was something else, which is why the same menu item now
  // takes the width to 8600.
  wb().mnuOptionsFormSizeLarge->Trigger();
  EXPECT_EQ(State().FormSizeMode, 2);
  EXPECT_EQ(wb().Width(), 10000);
  wb().mnuOptionsFormSmall->Trigger();
  EXPECT_EQ(State().FormSizeMode, 0);
  EXPECT_EQ(State().FormMinWidth, 8600);
  EXPECT_EQ(State().FormMinHeight, 7900);
  EXPECT_EQ(wb().Width(), 8600);
  EXPECT_EQ(wb().FrameCGenv1->Left(), 3000);
  EXPECT_EQ(wb().FrameLoad1->Top(), 1425);
  EXPECT_EQ(wb().Label1->Caption(), "Takeoff Wgt.      (lb)");

  using platform::Bgr;
  wb().mnuOptionsNiteView->Trigger();
  EXPECT_TRUE(State().NightView);
  EXPECT_EQ(wb().TextSeat1(1).BackColor(), Bgr(50, 50, 50));
  EXPECT_EQ(wb().LineMaxTOW->Color(), Bgr(255, 255, 128));
  EXPECT_EQ(wb().EnvLine(1).Color(), Bgr(255, 255, 255));
  wb().mnuOptionsDayView->Trigger();
  EXPECT_FALSE(State().NightView);
  EXPECT_EQ(wb().TextSeat1(1).BackColor(), Bgr(255, 255, 255));
  EXPECT_EQ(wb().LineMaxTOW->Color(), Bgr(255, 0, 0));
}

TEST_F(WBWindowTest, HandOverRoundsHalvesUpAndWritesBothWeightBoxes) {
  struct Case {
    // The halves sit on even numbers on purpose: rounding half to even would turn 30000.5 into
    // 30000 and 28000.5 into 28000, so only rounding up gives 30001 and 28001.
    const char *name;
    bool to_takeoff;
    double tow, ldw;
    const char *takeoff_box, *landing_box, *mode;
  } cases[] = {
      {"takeoff menu", true, 30000.5, 28000.4, "30001", "28000", "Takeoff"},
      {"landing menu", false, 30000.4, 28000.5, "30000", "28001", "Landing"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case destroyed this window, so wb() makes a new one here.
    wb().Show();
    // The boxes only need to be filled for the hand-over to take place. The weights themselves
    // come from State, as 30001 from a box reading 30000 shows.
    wb().TextTOW->SetText("30000");
    wb().TextLndW->SetText("28000");
    State().TOWLb = c.tow;
    State().LDWLb = c.ldw;
    if (c.to_takeoff)
      wb().MnuTakeoffClick();
    else
      wb().MnuLandingClick();
    platform::DestroyDeferred();
    EXPECT_EQ(TakeoffWindow().Text1(13).Text(), c.takeoff_box);
    EXPECT_EQ(LandingWindow().Text1(9).Text(), c.landing_box);
    EXPECT_EQ(State().CalcMode, c.mode);
    EXPECT_FALSE(WBWindowExists());
    EXPECT_EQ(c.to_takeoff ? TakeoffWindowVisible() : LandingWindowVisible(), true);
    EXPECT_EQ(ended_, 0);
    // Both windows are hidden again so that the next case proves its own menu item shows the right
    // one.
    TakeoffWindow().Hide();
    LandingWindow().Hide();
  }
}

TEST_F(WBWindowTest, EmptyResultBoxHandsNothingOver) {
  // Boxes as the settings file holds them.
  TakeoffWindow().Text1(13).SetText("25000");
  LandingWindow().Text1(9).SetText("24000");
  SaveSettings();
  // Changed after the save, so the live box and the file disagree. Reading 25000 at the end shows
  // that the boxes were filled from the file and that no weight was handed over.
  TakeoffWindow().Text1(13).SetText("1");
  wb().TextLndW->SetText("");
  wb().TextTOW->SetText("30000"); // the other box does not matter
  wb().MnuLandingClick();
  EXPECT_EQ(State().WBTransferWeightLb, 0);
  EXPECT_EQ(TakeoffWindow().Text1(13).Text(), "25000");
  EXPECT_EQ(LandingWindow().Text1(9).Text(), "24000");
}

TEST_F(WBWindowTest, CalculationWindowsSwitchToItSavingTheirInputs) {
  // The takeoff window is shown before this one unloads, so the unload does not end the program.
  // In the close box test, where the takeoff window is not shown, the same call does.
  TakeoffWindow().Show();
  wb().Unload();
  platform::DestroyDeferred();
  TakeoffWindow().Text1(13).SetText("27777");
  TakeoffWindow().mnuWB->Trigger();
  EXPECT_TRUE(WBWindowVisible());
  EXPECT_FALSE(TakeoffWindowVisible());
  EXPECT_EQ(State().CalcMode, "WB");
  EXPECT_EQ(TakeoffWindow().Text1(13).Text(), "27777"); // saved before LoadSettings
  LandingWindow().Show();
  wb().Hide();
  LandingWindow().Text1(9).SetText("26666");
  LandingWindow().mnuWB->Trigger();
  EXPECT_TRUE(WBWindowVisible());
  EXPECT_FALSE(LandingWindowVisible());
  EXPECT_EQ(LandingWindow().Text1(9).Text(), "26666");
  EXPECT_EQ(ended_, 0);
}

TEST_F(WBWindowTest, KeysMoveTheFocusAndFilterCharacters) {
  using B = WBBox;
  // The configuration has ten seats and three baggage areas, so Seat 10 and Bagg 3 are the last
  // stations in use and lead on to the next group. At the outer ends the focus stays put instead
  // of wrapping.
  struct Move {
    B from;
    int key;
    B to;
  } moves[] = {
      {{B::Seat, 10}, Qt::Key_Return, {B::Bagg, 1}}, {{B::Bagg, 3}, Qt::Key_Return, {B::Fuel1}},
      {{B::Bagg, 1}, Qt::Key_Up, {B::Seat, 10}},     {{B::Fuel1}, Qt::Key_Up, {B::Bagg, 3}},
      {{B::Seat, 4}, Qt::Key_Down, {B::Seat, 5}},    {{B::Fuel1}, Qt::Key_Down, {B::Fuel2}},
      {{B::Seat, 1}, Qt::Key_Up, {B::Seat, 1}},      {{B::Fuel3}, Qt::Key_Down, {B::Fuel3}},
  };
  for (const Move &m : moves) {
    SCOPED_TRACE(std::to_string(m.from.kind) + "/" + std::to_string(m.from.index));
    wb().BoxOf(m.from)->SetFocus();
    Settle();
    Key(*wb().BoxOf(m.from), m.key);
    EXPECT_TRUE(wb().BoxOf(m.to)->HasFocus());
  }
  wb().TextFuel3->SetFocus();
  const std::string before = wb().TextTOW->Text();
  Key(*wb().TextFuel3, Qt::Key_Return);
  EXPECT_TRUE(wb().CommandGo1->HasFocus());
  EXPECT_EQ(wb().TextTOW->Text(), before); // Go is not pressed

  // A minus is accepted in seat 6 and baggage 6 but dropped in seat 5 and baggage 2, and baggage 2
  // keeps a colon. BOW loses its point, so "-2.5" becomes "-25", while the BOW arm keeps both sign
  // and point.
  struct Typed {
    B box;
    const char *typed, *kept;
  } cases[] = {
      {{B::Seat, 6}, "1a-7.0,", "1-70"}, {{B::Seat, 5}, "1a-7.0", "170"},
      {{B::Bagg, 6}, "-5", "-5"},        {{B::Bagg, 2}, "-5:", "5:"},
      {{B::Fuel1}, "15.5", "155"},       {{B::BOW}, "-2.5", "-25"},
      {{B::BOWarm}, "-4.5", "-4.5"},
  };
  for (const Typed &c : cases) {
    SCOPED_TRACE(c.typed);
    TextBox &box = *wb().BoxOf(c.box);
    box.SetText("");
    Type(box, c.typed);
    EXPECT_EQ(box.Text(), c.kept);
  }
}

TEST_F(WBWindowTest, TotalWeightSumsTheBoxesAndTheFuelsOfTheLastGo) {
  for (int i = 1; i <= 10; ++i)
    wb().TextSeat1(i).SetText("");
  wb().TextSeat1(2).SetText("180.5");
  wb().TextBagg1(1).SetText("");
  wb().TextBagg1(2).SetText("40");
  wb().TextBagg1(3).SetText("");
  // Go has not run yet, so all three fuel lines add nothing to 180.5 + 40 = 220.5. Summing also
  // writes "0" into the boxes left empty.
  wb().MnuTotalWeightClick();
  EXPECT_EQ(wb().TextSeat1(1).Text(), "0");
  EXPECT_EQ(wb().TextBagg1(3).Text(), "0");
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "----   Total Weight in Seats and Baggage:    ----\r\n\r\n"
                                     "    Seats:       180.5 lb.\r\n"
                                     "    Baggage:     40 lb.\r\n\r\n"
                                     "    Seats + Baggage:     220.5 lb.\r\n\r\n"
                                     "    Seats + Baggage + Ramp Fuel:     220.5 lb.\r\n"
                                     "    Seats + Baggage + T.O. Fuel:     220.5 lb.\r\n"
                                     "    Seats + Baggage + Lnd. Fuel:     220.5 lb.");
  wb().TextFuel1->SetText("5000");
  wb().TextFuel2->SetText("200");
  wb().TextFuel3->SetText("3000");
  wb().CommandGo1Click();
  messages_.shown.clear();
  wb().MnuTotalWeightClick();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("Ramp Fuel:     5220.5 lb.\r\n"), std::string::npos);
  EXPECT_NE(messages_.shown[0].text.find("T.O. Fuel:     5020.5 lb.\r\n"), std::string::npos);
  EXPECT_NE(messages_.shown[0].text.find("Lnd. Fuel:     2020.5 lb."), std::string::npos);
}

TEST_F(WBWindowTest, CloseBoxEndsWithoutSavingAndExitSavesBoth) {
  const std::string config = Config();
  const auto settings = SettingsLines();
  // An edit that closing must not save. Both files are compared with the copies taken above.
  wb().TextFuel1->SetText("4321");
  wb().Unload();
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(Config(), config);
  EXPECT_EQ(SettingsLines(), settings);

  platform::DestroyAllForms();
  // The restart uses the same fixture, so the count of program ends is reset by hand before the
  // second way out is tried.
  ended_ = 0;
  Main(dir_.string());
  SplashWindowTicks();
  wb().TextFuel1->SetText("4321");
  // A change in another window, to show that Exit writes the settings file as well as the
  // configuration.
  TakeoffWindow().Text1(13).SetText("23456");
  wb().mnuFileExit->Trigger();
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(ReadWBConfig(dir_.string()).Fuel[1], "4321");
  EXPECT_NE(SettingsLines(), settings);
}

TEST_F(WBWindowTest, GoDrawsTheComputedChartAndResults) {
  wb().TextFuel1->SetText("5000");
  wb().TextFuel2->SetText("200");
  wb().TextFuel3->SetText("3000");
  wb().CommandGo1Click();
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_FALSE(wb().TextTOW->Text().empty());
  EXPECT_FALSE(wb().TextTrim20->Text().empty());
  EXPECT_FALSE(wb().WBfresh);
  // The expected chart is computed again from the window's own frame and BOW text, so the checks
  // follow the layout instead of fixed numbers. Control positions are whole numbers and are
  // compared after rounding; line ends are compared as they are.
  const CGChartFrame frame = wb().ChartFrame();
  EXPECT_EQ(frame.width, 5550);
  const CGWeightLines w = WeightLinesChart(frame, wb().TextBOW->Text(), false);
  EXPECT_EQ(wb().Shape1->Left(), std::lround(w.Shape1.left));
  EXPECT_EQ(wb().Shape1->Top(), std::lround(w.Shape1.top));
  EXPECT_EQ(wb().Image2->Left(), std::lround(w.Image2.left));
  EXPECT_EQ(wb().Shape2->Top(), std::lround(w.Shape2.top));
  EXPECT_EQ(wb().LineMLW->Y1(), w.LineMLW.y1);
  EXPECT_EQ(wb().LabelLegend1->Caption(), w.LabelLegend1.caption);
  EXPECT_DOUBLE_EQ(wb().TOWpercMAC, w.TOWpercMAC);
  const CGEnvelope e = EnvelopeChart(frame);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(wb().EnvLine(i).X1(), e.Line[static_cast<size_t>(i)].x1);
    EXPECT_EQ(wb().EnvLine(i).Y2(), e.Line[static_cast<size_t>(i)].y2);
  }

  wb().Show();
  Settle();
  const QPixmap shot = wb().Widget()->window()->grab();
  // The picture goes to the system's temporary folder under a fixed name, so it outlives the
  // test's own folder and the next run replaces it.
  const auto png = std::filesystem::temp_directory_path() / "zarn_wb_window.png";
  EXPECT_TRUE(shot.save(QString::fromStdString(png.string())));

  // "Clear All Data" keeps the result boxes and parks the markers.
  wb().CommandClear1Click();
  EXPECT_FALSE(wb().TextTOW->Text().empty());
  // Parked means the takeoff weight in State is set to the maximum, while the fuel box goes to "0"
  // and the old results stay readable.
  EXPECT_EQ(State().TOWLb, State().MaxTakeoffWeightLb);
  EXPECT_EQ(wb().TextFuel1->Text(), "0");
}

class WBConfigWindowTest : public WBWindowTest {
protected:
  FormWBconfig &cfg() { return WBConfigWindow(); }
  // A failed ASSERT returns from this helper only, and the calling test carries on after it.
  void Open() {
    wb().MnuWBconfigClick();
    ASSERT_TRUE(WBConfigWindowVisible());
  }
};

TEST_F(WBConfigWindowTest, SaveBoundsTheCountsAndPutsTheLoadsBack) {
  // A load edited but not saved. It must survive the trip through the station window, unlike the
  // fuel below, which goes back to the file's 5000.
  wb().TextSeat1(3).SetText("199");
  wb().TextFuel1->SetText("777"); // not in the file: replaced by the file's
  Open();
  EXPECT_FALSE(wb().Enabled());
  EXPECT_EQ(cfg().Text2->Text(), "10");
  EXPECT_EQ(wb().TextFuel1->Text(), "5000");
  // 30 is above the 24 seats the window has, so the save must bring it down to 24. That brings
  // seat 11 into use, with its empty arm stored as 0.
  cfg().Text2->SetText("30");
  cfg().TextSeat1(11).SetText("");
  // The comma checks that a name is written and read back in one piece.
  cfg().NameSeat1(11).SetText("Jump, seat");
  cfg().CommandDoneClick();
  platform::DestroyDeferred();
  EXPECT_FALSE(WBConfigWindowVisible());
  EXPECT_TRUE(wb().Enabled());
  EXPECT_EQ(State().NumSeats, 24);
  EXPECT_EQ(State().SeatArmIn[11], 0);
  EXPECT_TRUE(wb().TextSeat1(24).Visible());
  EXPECT_EQ(wb().TextSeat1(3).Text(), "199");
  EXPECT_EQ(wb().LabelSeat1(11).Caption(), "Jump, seat");
  // Read again from disk, so the bounded count, the load and the name are shown to be in the file
  // and not just in State.
  const WBConfig c = ReadWBConfig(dir_.string());
  EXPECT_EQ(c.NumSeats, 24);
  EXPECT_EQ(c.SeatLoad[3], "199");
  EXPECT_EQ(c.SeatName[11], "Jump, seat");
}

TEST_F(WBConfigWindowTest, EmptyBOWStopsSaveAndCancelWritesNothing) {
  const std::string config = Config();
  Open();
  cfg().TextBOW->SetText("");
  cfg().CommandDoneClick();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "Check BOW!");
  EXPECT_EQ(cfg().TextBOW->Text(), "0");
  EXPECT_TRUE(WBConfigWindowVisible());
  EXPECT_EQ(Config(), config);
  // Enter in the count box applies the number to State at once. Cancel does not undo that, so
  // State keeps 8 while the file stays as it was.
  cfg().Text2->SetText("8");
  Key(*cfg().Text2, Qt::Key_Return);
  EXPECT_EQ(State().NumSeats, 8);
  Type(*cfg().Text2, "-a");
  EXPECT_EQ(cfg().Text2->Text(), "8");
  cfg().CommandCancelClick();
  EXPECT_TRUE(wb().Enabled());
  EXPECT_EQ(State().NumSeats, 8);
  EXPECT_EQ(Config(), config);
}

// An arm of digits beyond the range of a double is refused at "Done", so no
// save writes it back as an arm of 0.
TEST_F(WBConfigWindowTest, ArmBeyondADoubleStopsSave) {
  const std::string config = Config();
  Open();
  Settle();
  cfg().NameSeat1(2).SetText("Co-Pilot");
  // A double ends near 1.8e308, a number of 309 digits, so 400 nines cannot be held as one.
  cfg().TextSeat1(2).SetText(std::string(400, '9'));
  cfg().CommandDoneClick();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "Please Correct Arm: Co-Pilot");
  EXPECT_TRUE(cfg().TextSeat1(2).HasFocus());
  EXPECT_TRUE(WBConfigWindowVisible());
  EXPECT_EQ(Config(), config);
  // The seat arm is made valid so that the check gets as far as the baggage. With its name
  // emptied, the station is reported as "Baggage 1", and the minus sign covers the negative end of
  // the range.
  cfg().TextSeat1(2).SetText("330");
  cfg().NameBagg1(1).SetText("");
  cfg().TextBagg1(1).SetText("-" + std::string(400, '9'));
  cfg().CommandDoneClick();
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[1].text, "Please Correct Arm: Baggage 1");
  EXPECT_EQ(Config(), config);
}

// A load of digits beyond the range of a double comes back from the station
// window as typed, so "Go" still refuses it (as a number it would be 0).
TEST_F(WBConfigWindowTest, LoadBeyondADoubleComesBackAsTyped) {
  const std::string huge(400, '9');
  wb().TextSeat1(1).SetText(huge);
  wb().TextSeat1(2).SetText("180");
  Open();
  // Leaving by Cancel must put the loads back too. The ordinary 180 beside the huge one shows that
  // normal loads return the same way.
  cfg().CommandCancelClick();
  EXPECT_EQ(wb().TextSeat1(1).Text(), huge);
  EXPECT_EQ(wb().TextSeat1(2).Text(), "180");
}

TEST_F(WBConfigWindowTest, BackupAndRestoreAskFirst) {
  Open();
  // No backup yet: restore says so and changes nothing.
  const std::string config = Config();
  cfg().CommandRetrieveClick();
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].title, kWBWarningTitle);
  EXPECT_EQ(messages_.shown[0].text, kWBRestoreQuestion);
  EXPECT_EQ(messages_.shown[1].text, kWBNoBackup);
  EXPECT_EQ(Config(), config);
  EXPECT_FALSE(wb().Enabled());

  messages_.shown.clear();
  // Answering No must leave no backup file. The question from this attempt stays in the list, so
  // the next one is found at index 1.
  messages_.answers = {platform::Answer::No};
  cfg().CommandBackupClick();
  EXPECT_FALSE(std::filesystem::exists(Path(kWBConfigBackupFile)));
  messages_.answers = {platform::Answer::Yes};
  cfg().CommandBackupClick();
  EXPECT_EQ(messages_.shown[1].text, kWBBackupQuestion);
  EXPECT_EQ(*ReadWholeFile(Path(kWBConfigBackupFile)), config);

  // The live file is spoiled so that a successful restore can be seen: its text must return to the
  // copy taken at the start.
  WriteFileAtomic(Path(kWBConfigFile), "changed\r\n");
  messages_.shown.clear();
  // Yes restores the file and Cancel declines the restart, so the file is already back, the main
  // window is enabled again and the program keeps running.
  messages_.answers = {platform::Answer::Yes, platform::Answer::Cancel};
  cfg().CommandRetrieveClick();
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[1].text, kWBRestartQuestion);
  EXPECT_EQ(messages_.shown[1].buttons, platform::Buttons::OkCancel);
  EXPECT_EQ(Config(), config);
  EXPECT_TRUE(wb().Enabled());
  EXPECT_TRUE(WBConfigWindowVisible());
  EXPECT_EQ(ended_, 0);

  // The same restore with the restart accepted, which ends the program.
  messages_.answers = {platform::Answer::Yes, platform::Answer::Ok};
  cfg().CommandRetrieveClick();
  EXPECT_EQ(ended_, 1);
}

TEST_F(WBConfigWindowTest, KeysOfTheStationBoxes) {
  Open();
  Settle();
  // The station window has boxes for all 24 seats whatever the count in use. Enter wraps from the
  // last arm to the first, but Up from the first stays there.
  cfg().TextSeat1(24).SetFocus();
  Settle();
  Key(cfg().TextSeat1(24), Qt::Key_Return);
  EXPECT_TRUE(cfg().TextSeat1(1).HasFocus());
  Key(cfg().TextSeat1(1), Qt::Key_Up);
  EXPECT_TRUE(cfg().TextSeat1(1).HasFocus());
  cfg().TextSeat1(5).SetText("");
  // An arm keeps its sign and point and loses the letter and the space, giving "-42.5". Names take
  // letters, commas and spaces, while BOW keeps digits only, so "-20 500" becomes "20500".
  Type(cfg().TextSeat1(5), "-4a 2.5");
  EXPECT_EQ(cfg().TextSeat1(5).Text(), "-42.5");
  cfg().NameSeat1(5).SetText("");
  Type(cfg().NameSeat1(5), "Aft, 2");
  EXPECT_EQ(cfg().NameSeat1(5).Text(), "Aft, 2");
  cfg().TextBOW->SetText("");
  Type(*cfg().TextBOW, "-20 500");
  EXPECT_EQ(cfg().TextBOW->Text(), "20500");
}

} // namespace zarn
