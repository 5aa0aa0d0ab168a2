#pragma once
// The one place where the event loop enters a window's step.

#include <functional>

namespace zarn::platform {

/// The OK message shown when a step ends with an exception.
inline constexpr const char *kStepFailedText = "The action could not be completed.";

/// Runs a step of a window for the event loop (a click, a key, a timer, a
/// menu, a resize or the close box). An exception that escapes the step ends
/// that step only: the user is told in an OK message that the action could
/// not be completed, and the program goes on. An exception must never reach
/// the event loop, which cannot carry it and would end the program.
void RunStep(const std::function<void()> &step) noexcept;

} // namespace zarn::platform
