#pragma once
// The database-update window: "Check for available updates online",
// "Update", "Import files from a CD", "Cancel".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

class Fetcher;
struct UpdateStep;

/// What the update window fetches with and where it looks for a CD; the
/// program uses the network and the media folders, tests their own.
struct UpdateServices {
  Fetcher *fetcher = nullptr;                      ///< none: HTTP(S) through the network module
  std::function<std::vector<std::string>()> media; ///< none: MediaFolders()
  int timeout_ms = 30000;
};
UpdateServices &CurrentUpdateServices();

/// The stamp of the database last offered; lives for the whole run.
std::string &DbDateNew();

class FrmDbUpdate : public platform::Form {
public:
  FrmDbUpdate();
  void Load();

  void CmndCheckClick();
  void CmndUpdateClick();
  void CmndFromCDClick();
  void CmndCancelClick() { Unload(); }

  std::unique_ptr<platform::CommandButton> CmndCheck, CmndUpdate, CmndFromCD, CmndCancel;
  std::unique_ptr<platform::Label> Label1;

private:
  /// Shows the step's message, then closes or enables "Update" as it says.
  void ShowStep(const UpdateStep &step);
};

/// The update window, created on first use.
FrmDbUpdate &DbUpdateWindow();

} // namespace zarn
