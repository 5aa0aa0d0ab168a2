#pragma once
// The takeoff window open for whole flaps-0 takeoffs on slush, standing water
// or loose snow (one list entry, runway condition 2), no SID or obstacle.

#include "tests/windows/flaps0_takeoff_script.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

constexpr int kSlushEntry = 2; // "Slush,Standing Water,Loose Snow"

class ContaminatedTakeoffWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }

  /// Flaps 0, slush group, no SID or obstacle.
  void Go(const Flaps0Takeoff &c) {
    t().CommandNoneClick();
    GoFlaps0(t(), c, kSlushEntry);
  }
};

} // namespace zarn
