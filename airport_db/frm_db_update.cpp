/*
 * Turns the window's buttons into DbUpdater calls and presents each returned UpdateStep as a
 * message, an enabled button or a closed window. Every click builds a new updater from the current
 * services, so between clicks only the stamp in DbDateNew is carried along. Check fills that stamp
 * and may enable "Update", which passes it back for installing; the CD import runs both its halves
 * in one click.
 */
#include "airport_db/frm_db_update.h"

#include "airport_db/db_update.h"
#include "airport_db/qt_fetcher.h"
#include "core/performance_state.h"
#include "platform/dialogs.h"
#include "platform/system_info.h"
#include "platform/units.h"

namespace zarn {
namespace {

constexpr const char *kUpdating = "Updating, please wait...";

DbUpdater MakeUpdater() {
  // Static because the updater keeps only a reference to its fetcher and is returned from here. A
  // fetcher set in the services must likewise outlive the updater.
  static QtFetcher network;
  const UpdateServices &s = CurrentUpdateServices();
  const std::string &prog = State().ProgPath;
  // The address and the media folders are read anew each time, so a CD mounted while the window is
  // open is found.
  return DbUpdater(prog, ReadUpdateServerAddress(prog), s.fetcher ? *s.fetcher : network,
                   s.media ? s.media() : MediaFolders(), s.timeout_ms);
}

platform::Font Sans(double size, bool bold) { return {"MS Sans Serif", size, bold}; }

} // namespace

UpdateServices &CurrentUpdateServices() {
  static UpdateServices s;
  return s;
}

std::string &DbDateNew() {
  static std::string d;
  return d;
}

FrmDbUpdate::FrmDbUpdate() {
  CmndCheck =
      std::make_unique<platform::CommandButton>(*this, "Check for available updates online");
  CmndCheck->Move(1163, 120, 3975, 435);
  CmndCheck->SetFont(Sans(9.75, false));
  CmndCheck->OnClick = [this] { CmndCheckClick(); };
  CmndUpdate = std::make_unique<platform::CommandButton>(*this, "Update");
  CmndUpdate->Move(1793, 650, 2715, 435);
  CmndUpdate->SetFont(Sans(9.75, true));
  CmndUpdate->OnClick = [this] { CmndUpdateClick(); };
  CmndFromCD = std::make_unique<platform::CommandButton>(*this, "Import files from a CD");
  CmndFromCD->Move(1950, 1500, 2400, 350);
  CmndFromCD->SetFont(Sans(9.75, false));
  CmndFromCD->OnClick = [this] { CmndFromCDClick(); };
  Label1 = std::make_unique<platform::Label>(*this, "");
  Label1->Move(1853, 2220, 2595, 255);
  Label1->SetFont(Sans(9.75, true));
  Label1->SetForeColor(platform::Bgr(128, 0, 0));
  CmndCancel = std::make_unique<platform::CommandButton>(*this, "Cancel");
  CmndCancel->Move(4800, 2520, 1275, 375);
  CmndCancel->SetFont(Sans(8.25, false));
  CmndCancel->OnClick = [this] { CmndCancelClick(); };
  SetEscapeButton(*CmndCancel);
}

void FrmDbUpdate::Load() {
  SetCaption("Database Update");
  SetSize(6300, 3045);
  CenterOnScreen();
  // Stays disabled until a check finds a newer database, so "Update" does not run without a stamp.
  CmndUpdate->SetEnabled(false);
  Label1->SetCaption("");
}

void FrmDbUpdate::ShowStep(const UpdateStep &step) {
  if (!step.message.empty())
    platform::CurrentDialogs().messages->Show(step.message, "Zarn", platform::Buttons::Ok);
  if (step.enable_update)
    CmndUpdate->SetEnabled(true);
  // Unloading comes last, after the controls have been used.
  if (step.close_window)
    Unload();
}

void FrmDbUpdate::CmndCheckClick() {
  // Declared outside the block so that the wait cursor is gone before the message appears.
  UpdateStep step;
  {
    platform::WaitCursor wait;
    step = MakeUpdater().Check(DbDateNew());
  }
  ShowStep(step);
}

void FrmDbUpdate::CmndUpdateClick() {
  UpdateStep step;
  {
    platform::WaitCursor wait;
    Label1->SetCaption(kUpdating);
    step = MakeUpdater().Update(DbDateNew());
    Label1->SetCaption("");
  }
  ShowStep(step);
}

void FrmDbUpdate::CmndFromCDClick() {
  platform::WaitCursor wait;
  Label1->SetCaption(kUpdating);
  // Both halves need this same object, since CdCheck stores the CD's folder in it for CdCopy.
  DbUpdater updater = MakeUpdater();
  UpdateStep step = updater.CdCheck(DbDateNew());
  if (step.go_on) {
    // The notice only informs: copying starts when it is dismissed.
    ShowStep(step);
    step = updater.CdCopy();
  }
  Label1->SetCaption("");
  // Shows the result of the copy, or that of CdCheck when there was nothing to copy.
  ShowStep(step);
}

static platform::FormSlot<FrmDbUpdate> g_db_update;
FrmDbUpdate &DbUpdateWindow() { return g_db_update(); }

} // namespace zarn
