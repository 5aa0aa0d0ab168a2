#pragma once
// The main windows as one another see them. A main window asks here for what
// it needs of another (its shared boxes, its place, whether it is shown), so
// that no window's folder includes another window; each window's own folder
// defines what is declared here.

#include <string>

#include "airport_db/runway_inputs.h"

namespace zarn::platform {
class Form;
}

namespace zarn {

/// What the other main windows ask of a calculation window.
class CalcWindowInputs : public RunwayInputs {
public:
  /// Boxes 1 to 8 (the runway and the weather), laid out alike in both
  /// calculation windows; as text.
  virtual std::string SharedInput(int box) const = 0;
  /// The weight box that the weight-and-balance window fills.
  virtual void SetWeightInput(const std::string &text) = 0;
};

/// The takeoff and landing windows, created on first use.
CalcWindowInputs &TakeoffInputs();
CalcWindowInputs &LandingInputs();

/// Whether a main window exists and is shown; asking never creates it.
bool TakeoffWindowVisible();
bool LandingWindowVisible();
bool WBWindowVisible();
/// Whether it exists at all.
bool TakeoffWindowExists();
bool LandingWindowExists();
bool WBWindowExists();

/// The Weight & Bal. menu of a calculation window: the settings are saved
/// first (typed inputs are not lost), the window is shown at `from`'s place,
/// `from` is unloaded and the settings are read again, which creates it anew.
void SwitchToWBWindow(platform::Form &from);

} // namespace zarn
