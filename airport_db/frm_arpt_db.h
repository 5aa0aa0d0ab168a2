#pragma once
// The airport-data window: an airport looked up by identifier, its report,
// and the choice of a runway end handed to the calculation window in use.

#include <array>
#include <memory>
#include <string>

#include "airport_db/airport_report.h"
#include "airport_db/airport_search.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

namespace platform {
class RichTextBox;
}
class RunwayInputs;

/// The last search and its per-end values; they outlive the window.
AirportSearch &LastAirportSearch();
RunwayEnds &LastRunwayEnds();

class FrmArptDB : public platform::Form {
public:
  FrmArptDB();
  ~FrmArptDB() override;
  /// The load step: caption, last identifier, position beside the caller,
  /// the short layout, and the caller's five boxes saved for "Cancel".
  void Load();

  void RecalcHeight(int runways);
  void UpdateCombo1();
  void DoThisRunway(int e);
  /// False (after a message naming the file) when the database cannot be read.
  bool FirstSearch();
  void ObojiID(const AirportReport &report);

  void CmndFindClick();
  void Combo1Click();
  void CmndDoneClick();
  void CmndCancelClick();

  std::unique_ptr<platform::Label> Label1, LabelSource;
  std::unique_ptr<platform::TextBox> Text1;
  std::unique_ptr<platform::CommandButton> CmndFind, CmndDone, CmndCancel;
  std::unique_ptr<platform::ComboBox> Combo1;
  std::unique_ptr<platform::RichTextBox> RTBox1;

  /// The caller's boxes at opening: elevation, heading, length, slope, airport.
  std::string SavedElev, SavedRwyHdg, SavedRwyLength, SavedRwySlope, SavedArptName;

protected:
  void Resize() override;
  /// A close request of the window manager counts as "Cancel"; every
  /// closing enables the caller again.
  void Closing() override;

private:
  void FitReport(int client_height);
  void RestoreCaller();
  bool by_button_ = false;
};

/// The calculation window named by `CalcMode`, or none (the program's: it
/// knows the calculation windows).
RunwayInputs *AirportDataCaller();

/// The airport-data window, created on first use.
FrmArptDB &AirportDataWindow();
/// The caller's "Database" menus: disable the caller, show the window.
void OpenAirportData(RunwayInputs &caller);

/// Whom the airport data come from, shown in the window.
inline constexpr const char *kAirportDataSource =
    "Airport data \u00a9 OurAirports contributors, ODbL 1.0; magnetic variation: World Magnetic "
    "Model";

} // namespace zarn
