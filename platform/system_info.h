#pragma once
// What the windows ask of the system: the screen's work area and the
// hourglass pointer while a blocking step runs.

namespace zarn::platform {

/// Height of the primary screen's work area, twips.
int WorkAreaHeight();

/// The hourglass over every window while it lives.
class WaitCursor {
public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace zarn::platform
