#pragma once
// What the airport-data window asks of the calculation window that opens it.

#include <string>

namespace zarn::platform {
class Form;
}

namespace zarn {

class RunwayInputs {
public:
  virtual ~RunwayInputs() = default;
  /// The calculation window itself: its position, and disabled while the
  /// airport-data window is open.
  virtual platform::Form &InputForm() = 0;
  /// Box 1 field elevation, 2 runway heading, 3 runway length, 4 runway
  /// slope, 5 the airport line; as text.
  virtual std::string RunwayInput(int box) const = 0;
  virtual void SetRunwayInput(int box, const std::string &text) = 0;
};

/// Boxes 1 to 4 of `Text1` and the airport line `TextInfo(1)` of a
/// calculation window, as both calculation windows lay them out.
template <typename Window> std::string RunwayBoxText(const Window &w, int box) {
  if (box < 1 || box > 5)
    return "";
  return box == 5 ? w.TextInfo(1).Text() : w.Text1(box).Text();
}

template <typename Window> void SetRunwayBoxText(Window &w, int box, const std::string &text) {
  if (box == 5)
    w.TextInfo(1).SetText(text);
  else if (box >= 1 && box <= 4)
    w.Text1(box).SetText(text);
}

} // namespace zarn
