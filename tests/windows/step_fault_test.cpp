// A window step that ends with an exception, delivered the way the user's
// action is: the user is told the action could not be completed, and the
// program goes on.
#include <QAbstractButton>
#include <stdexcept>

#include "landing/form1l.h"
#include "platform/step.h"
#include "window_fixture.h"

namespace zarn {

namespace {

class StepFaultTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }
  void ExpectOneFailureMessage() {
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, platform::kStepFailedText);
    EXPECT_EQ(messages_.shown[0].title, "Zarn");
    EXPECT_EQ(messages_.shown[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(ended_, 0);
    messages_.shown.clear();
  }
  /// "Go" still computes afterwards: the program went on.
  void ExpectGoStillWorks() {
    const char *boxes[] = {"", "0", "90", "8000", "0", "29.92", "15", "0", "0", "0", "0"};
    for (int i = 1; i <= 10; ++i)
      t().Text1(i).SetText(boxes[i]);
    t().Text1(13).SetText("30000");
    Click(*t().CommandGo1);
    EXPECT_EQ(t().TextOutputA->Text().find("Please check"), std::string::npos)
        << t().TextOutputA->Text();
    EXPECT_TRUE(messages_.shown.empty());
  }
  static void Click(platform::Control &button) {
    static_cast<QAbstractButton *>(button.Widget())->click(); // through Qt's signal
  }
};

} // namespace

// A real step reaching past a control array: the settings save at the switch
// to the landing window asks for a fourteenth takeoff box.
TEST_F(StepFaultTest, IndexOutOfRangeInARealStepIsReported) {
  State().TakeoffInputCount = 14;
  t().mnuLanding->Trigger();
  ExpectOneFailureMessage();
  EXPECT_TRUE(TakeoffWindowVisible());
  State().TakeoffInputCount = 13;
  t().mnuLanding->Trigger();
  EXPECT_TRUE(LandingWindowVisible());
  EXPECT_TRUE(messages_.shown.empty());
}

// Every way the event loop enters a step catches what the step throws,
// whatever it throws.
TEST_F(StepFaultTest, EveryKindOfStepAndExceptionIsCaught) {
  const std::function<void()> throws[] = {
      [] { throw std::out_of_range("box 14"); }, [] { throw std::runtime_error("no such file"); },
      [] { throw 7; }, // not even an exception class
  };
  for (const auto &fail : throws) {
    SCOPED_TRACE(&fail - throws);
    // A button.
    const auto go = t().CommandGo1->OnClick;
    t().CommandGo1->OnClick = fail;
    Click(*t().CommandGo1);
    ExpectOneFailureMessage();
    t().CommandGo1->OnClick = go;

    // A typed character: the key is dropped.
    const auto press = t().Text1(3).OnKeyPress;
    t().Text1(3).SetText("80");
    t().Text1(3).OnKeyPress = [&](int) -> int {
      fail();
      return 0;
    };
    Type(t().Text1(3), "5");
    EXPECT_EQ(t().Text1(3).Text(), "80");
    ExpectOneFailureMessage();
    t().Text1(3).OnKeyPress = press;

    // An arrow key.
    const auto down = t().Text1(3).OnKeyDown;
    t().Text1(3).OnKeyDown = [&](int) -> bool {
      fail();
      return false;
    };
    Key(t().Text1(3), Qt::Key_Down);
    ExpectOneFailureMessage();
    t().Text1(3).OnKeyDown = down;

    // A check box and an option button.
    const auto weight = t().CheckWeight(1).OnClick;
    t().CheckWeight(1).OnClick = fail;
    Click(t().CheckWeight(1));
    ExpectOneFailureMessage();
    t().CheckWeight(1).OnClick = weight;
    Click(t().CheckWeight(1)); // back as it was
    const auto flaps = t().OptionFlaps2->OnClick;
    t().OptionFlaps2->OnClick = fail;
    Click(*t().OptionFlaps2);
    ExpectOneFailureMessage();
    t().OptionFlaps2->OnClick = flaps;
    Click(*t().OptionFlaps1);
    messages_.shown.clear();

    ExpectGoStillWorks();
  }
}

// A window whose load step fails is still created, and the program goes on.
TEST_F(StepFaultTest, FailingLoadStepIsReported) {
  struct Failing : platform::Form {
    void Load() { throw std::out_of_range("load"); }
  };
  static platform::FormSlot<Failing> slot; // slots live as long as the program
  slot();
  ExpectOneFailureMessage();
  EXPECT_TRUE(slot.Exists());
  slot.Reset();
  ExpectGoStillWorks();
}

} // namespace zarn
