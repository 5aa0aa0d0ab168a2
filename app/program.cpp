#include "app/program.h"

#include "airport_db/db_files.h"
#include "airport_db/frm_arpt_db.h"
#include "app/form_splash.h"
#include "core/performance_state.h"
#include "core/seqfile.h"
#include "landing/form1l.h"
#include "output/editor_files.h"
#include "output/form_licence.h"
#include "platform/form.h"
#include "takeoff/form1t.h"

#ifndef ZARN_TAIL_NUMBER
#define ZARN_TAIL_NUMBER "ZR-001"
#endif
#ifndef ZARN_OWNER_NOTICE
#define ZARN_OWNER_NOTICE "© 2026 Kelvane"
#endif

namespace zarn {

std::string MakeTitleText(const std::string &aircraft_model, const std::string &notice) {
  return std::string("     ") + "Zarn     -" + aircraft_model + "-       " + notice;
}

void Main(const std::string &prog_path) {
  PerformanceState &s = State();
  s.ProgPath = prog_path;
  // A database update killed half way is finished or undone before its
  // temporaries go; saves killed before their rename leave theirs behind.
  RecoverDatabaseFiles(prog_path);
  RemoveLeftoverTemporaries(prog_path);
  RemoveEditorLeftover();
  s.FormTop = 0;
  s.FormLeft = 0;
  s.VersionText = "1.0.8";
  s.TailNumber = ZARN_TAIL_NUMBER;
  s.OwnerNotice = ZARN_OWNER_NOTICE;
  s.AircraftModel = " Zarn ";
  s.TitleText[1] = MakeTitleText(s.AircraftModel, s.OwnerNotice);
  s.StartupFlag = true;
  s.TakeoffInputCount = 13;
  s.LandingInputCount = 9;
  s.MaxSeats = 24;
  s.MaxBaggAreas = 10;
  s.NightView = false;
  s.WBTransferWeightLb = 0;
  s.MaxRampWeightLb = 35800;
  s.MaxTakeoffWeightLb = 35650;
  s.MinTakeoffWeightLb = 21000;
  s.MaxLandingWeightLb = 30000;
  s.MinLandingWeightLb = 20000;
  s.MaxZeroFuelWeightLb = 24000;
  // The calculation windows are made behind the splash (its first tick), so
  // the first window on screen comes at once.
  ReadStartSettings();
  if (s.ShowLicence)
    LicenceWindow().Show();
  else
    SplashWindow().Show();
}

void MakeCalcWindows() {
  const PerformanceState &s = State();
  TakeoffWindow().SetCaption("Takeoff" + s.TitleText[1]); // first use: created and loaded
  TakeoffWindow().LabelIdent1->SetCaption(s.TailNumber + ", " + s.AircraftModel);
  LandingWindow().SetCaption("Landing" + s.TitleText[1]);
  LandingWindow().LabelIdent1->SetCaption(s.TailNumber + ", " + s.AircraftModel);
  LoadStartSettingsIntoWindows();
}

void SwitchCalcWindow(platform::Form &from, platform::Form &to, const std::string &mode) {
  PerformanceState &s = State();
  s.FormTop = from.Top();
  s.FormLeft = from.Left();
  SaveSettings();
  to.Move(s.FormLeft, s.FormTop); // the window being shown takes this one's place
  to.Show();
  from.Hide();
  LoadSettings();
  s.CalcMode = mode;
}

RunwayInputs *AirportDataCaller() {
  const std::string &mode = State().CalcMode;
  if (mode == "Takeoff")
    return &TakeoffInputs();
  if (mode == "Landing")
    return &LandingInputs();
  return nullptr;
}

void EndProgram() {
  SaveSettings();
  platform::EndNow();
}

} // namespace zarn
