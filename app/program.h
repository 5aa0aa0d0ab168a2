#pragma once
// Start-up, ending and the settings file of the program.

#include <array>
#include <string>

namespace zarn::platform {
class Form;
}

namespace zarn {

/// Sets every program-wide value, reads the settings file's own values
/// (agreement, mode) and shows the agreement or the splash. `prog_path` is
/// the program folder.
void Main(const std::string &prog_path);

/// Creates the takeoff and landing windows (hidden, captioned) and fills them
/// with the settings read at start-up. The splash's first tick runs it.
void MakeCalcWindows();

/// Writes the settings file, then ends the program at once.
void EndProgram();

/// The settings file from and into the windows and the shared values.
void LoadSettings();
/// The first part of a load at start-up: the values that are no window's, the
/// windows' values kept until MakeCalcWindows.
void ReadStartSettings();
void LoadStartSettingsIntoWindows();
/// False (after an OK message naming the file) when the file could not be written.
bool SaveSettings();

/// The switch between the takeoff and landing windows: the position is
/// handed over, the settings saved, the other window shown in this one's
/// place, this one hidden, the settings read back into both, `CalcMode` set.
void SwitchCalcWindow(platform::Form &from, platform::Form &to, const std::string &mode);

/// The "     Zarn     - Zarn -       notice" suffix of the window captions.
std::string MakeTitleText(const std::string &aircraft_model, const std::string &notice);

} // namespace zarn
