#include "platform/step.h"

#include <cstdio>
#include <exception>

#include "platform/dialogs.h"

namespace zarn::platform {

void RunStep(const std::function<void()> &step) noexcept {
  try {
    step();
    return;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "zarn: a step ended with an exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zarn: a step ended with an exception\n");
  }
  try {
    if (MessageBoxes *messages = CurrentDialogs().messages)
      messages->Show(kStepFailedText, "Zarn", Buttons::Ok);
  } catch (...) { // not even the message could be shown: the program goes on
  }
}

} // namespace zarn::platform
