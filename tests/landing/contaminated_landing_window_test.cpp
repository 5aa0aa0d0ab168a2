// Whole contaminated landings through the landing window, the contaminated
// landing-distance charts' doubles (their stated 15 degC rows) in place of the
// charts and everything else real: boxes typed, runway condition chosen, Go
// pressed, the result texts and the warning read back.
#include <string>

#include "landing/form1l.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

class ContaminatedLandingWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    StartAndMakeWindows({{2, "#FALSE#"}, {4, "\"Landing\""}});
    l().Show();
    Settle();
  }
  Form1L &l() { return LandingWindow(); }

  /// Sea level, 15 degC, calm, level, anti-skid operative unless changed.
  void Go(int condition, const char *runway, const char *weight, const char *alt = "0",
          const char *oat = "15") {
    const char *boxes[10] = {"", alt, "90", runway, "0", "29.92", oat, "0", "0", weight};
    for (int i = 1; i <= 9; ++i)
      l().Text1(i).SetText(boxes[i]);
    l().OptionASK2->SetValue(true);
    l().Combo1->SetListIndex(condition);
    l().CommandGo1Click();
  }
  bool ShowsA(const std::string &part) {
    return l().TextOutputA->Text().find(part) != std::string::npos;
  }
};

TEST_F(ContaminatedLandingWindowTest, LandingsOnEachContaminant) {
  // Slush group, 30000 lb (slot 7 of band 0): 7008.8 ft, 11682 ft of field.
  Go(2, "12000", "30000");
  EXPECT_TRUE(ShowsA("Landing Distance ......  7009 (ft)\r\n"
                     "Land. Field Length ...  11682 (ft)\r\n"))
      << l().TextOutputA->Text();
  EXPECT_TRUE(ShowsA(" By Climb Requirements..... 30000 (lb)\r\n"));
  EXPECT_EQ(l().LabelWarning->Caption(), "");
  EXPECT_NE(l().TextOutputB->Text().find("Dry Runway Landing\r\n"), std::string::npos);

  // Compacted snow at 35650 lb, above the heaviest row: the 35450/35000-lb
  // line extended, 5621.8 + 57.1 × 200/450 = 5647.2 ft.
  Go(3, "12000", "35650");
  EXPECT_TRUE(ShowsA("Landing Weight ....... 35650 (lb)\r\n")) << l().TextOutputA->Text();
  EXPECT_TRUE(ShowsA("Landing Distance ......  5647 (ft)\r\n")) << l().TextOutputA->Text();
  EXPECT_EQ(l().LabelWarning->Caption(), "Weight > 30000 lb!");

  // Wet ice on 8000 ft: 8192 ft even at 20000 lb.
  Go(4, "8000", "30000");
  EXPECT_EQ(l().LabelWarning->Caption(), "Off the Landing Chart!");
  EXPECT_TRUE(ShowsA("    No Data!"));

  // Above 10000 ft the contaminated data end: the request is refused.
  Go(4, "16000", "30000", "10500", "-10");
  EXPECT_TRUE(
      ShowsA("Contaminated Runway:\r\nNo Data For Pressure Altitudes Greater Than 10000 ft!\r\n"))
      << l().TextOutputA->Text();
}

} // namespace zarn
