#pragma once
// The start-up splash: two timer ticks (the first makes the calculation
// windows), then the main window of the last mode.

#include <memory>

#include "platform/controls.h"
#include "platform/form.h"

namespace zarn {

class FormSplash : public platform::Form {
public:
  FormSplash();
  void Load();
  void Timer1Tick();

  std::unique_ptr<platform::Picture> Background;
  std::unique_ptr<platform::Label> Label2, LabelTailNumber;
  std::unique_ptr<platform::Picture> Picture1;
  std::unique_ptr<platform::Timer> Timer1;
  bool tick_flag = false;
};

FormSplash &SplashWindow();
bool SplashWindowExists();

} // namespace zarn
