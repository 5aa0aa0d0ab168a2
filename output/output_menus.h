#pragma once
// The menu items of the main windows that open the output and information
// windows.

#include <string>

namespace zarn::platform {
class Form;
class MenuItem;
} // namespace zarn::platform

namespace zarn {

struct OutputMenus {
  platform::MenuItem *save_output; ///< "Print/Save Output": the output editor
  platform::MenuItem *print;       ///< "Print": the print window
  platform::MenuItem *help;        ///< "Main Help"
  platform::MenuItem *licence;     ///< "View License"
  platform::MenuItem *about;       ///< "About This Software"
};

/// Wires and enables the items of the main window `main`, whose mode is
/// "Takeoff", "Landing" or "WB".
void ConnectOutputMenus(platform::Form &main, const std::string &mode, const OutputMenus &items);

/// The main window of a mode; none for any other text.
platform::Form *MainWindowOf(const std::string &mode);

} // namespace zarn
