#pragma once
// Start-up, ending and the settings file of the program.

#include <array>
#include <string>

namespace zarn::platform {
class Form;
}

namespace zarn {

/// Sets every program-wide value, creates the takeoff window, loads the
/// settings and shows the agreement or the splash. `prog_path` is the
/// program folder.
void Main(const std::string &prog_path);

/// Writes the settings file, then ends the program at once.
void EndProgram();

/// The settings file from and into the windows and the shared values.
void LoadSettings();
/// False (after an OK message naming the file) when the file could not be written.
bool SaveSettings();

/// The switch between the takeoff and landing windows: the position is
/// handed over, the settings saved, the other window shown in this one's
/// place, this one hidden, the settings read back into both, `CalcMode` set.
void SwitchCalcWindow(platform::Form &from, platform::Form &to, const std::string &mode);

/// The "     Zarn     - Zarn -       notice" suffix of the window captions.
std::string MakeTitleText(const std::string &aircraft_model, const std::string &notice);

} // namespace zarn
