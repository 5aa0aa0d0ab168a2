// Whole landings on contaminated runways through the landing "Go", the
// contaminated landing-distance charts' doubles (the stated 15 degC rows)
// linked in place of the charts; the climb limit and the corrections are the
// module's own. Figures follow from the stated rows.
#include <gtest/gtest.h>

#include <string>

#include "core/performance_state.h"
#include "landing/landing_go.h"

namespace zarn {
namespace {

class ContaminatedLandingGoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    State().TailNumber = "ZR-001";
    // Sea level, 15 degC, calm, level, anti-skid operative, 30000 lb.
    in = LandingGoInput{};
    in.box = {"", "0", "90", "12000", "0", "29.92", "15", "0", "0", "30000"};
    in.ask_operative = true;
  }
  LandingGoOutput Go(int condition) {
    State().LandingRunwayCondition = condition;
    return LandingGo(in);
  }
  LandingGoInput in;
};

bool Has(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

TEST_F(ContaminatedLandingGoTest, EachContaminantAtSeaLevel) {
  struct {
    int condition;
    const char *runway;
    const char *distance, *field_length, *warning;
  } cases[] = {
      // Slush group, slot 7 (30000 lb) of band 0: 7008.8 ft.
      {2, "12000", "Landing Distance ......  7009 (ft)\r\n",
       "Land. Field Length ...  11682 (ft)\r\n", ""},
      // Compacted snow: 4918 ft, 8197 ft of field on an 8000-ft runway.
      {3, "8000", "Landing Distance ......  4918 (ft)\r\n",
       "Land. Field Length ....  8197 (ft)\r\n", "Lnding Field Length > Runway Length!"},
      // Wet ice: 10664 ft.
      {4, "16000", "Landing Distance .....  10664 (ft)\r\n",
       "Land. Field Length ...  17773 (ft)\r\n", "Lnding Field Length > Runway Length!"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.condition);
    in.box[3] = c.runway;
    const LandingGoOutput out = Go(c.condition);
    ASSERT_FALSE(out.faulted) << out.output_a;
    EXPECT_FALSE(out.off_chart);
    EXPECT_TRUE(Has(out.output_a, std::string(c.distance) + c.field_length)) << out.output_a;
    EXPECT_TRUE(Has(out.output_a, " By Climb Requirements..... 30000 (lb)\r\n")) << out.output_a;
    EXPECT_EQ(out.warning, c.warning);
    // The dry landing follows as on a wet runway.
    EXPECT_TRUE(Has(out.output_b, "Dry Runway Landing\r\n")) << out.output_b;
  }
}

TEST_F(ContaminatedLandingGoTest, AntiIceLengthensAndTheClimbSetChanges) {
  // 10 degC with anti-ice on, 9500 ft: slush group 1.2 × (band 9000 slot 7
  // + 0.5 × (band 10000 slot 7 − band 9000 slot 7)).
  in.box[1] = "9500";
  in.box[6] = "-5";
  in.box[3] = "16500";
  in.eai_on = true;
  const LandingGoOutput out = Go(2);
  ASSERT_FALSE(out.faulted) << out.output_a;
  const double d = 1.2 * (9244.0 + 0.5 * (9549.3 - 9244.0));
  EXPECT_NEAR(State().ContamLandingDistanceFt, d, 1e-6);
  EXPECT_TRUE(Has(out.output_a, "Landing Distance .....  11276 (ft)\r\n")) << out.output_a;
  // Set B at −5 degC: 30000 at 9000 ft, 29680 − 64·(−5) = 30000 at 10000 ft.
  EXPECT_TRUE(Has(out.output_a, " By Climb Requirements..... 30000 (lb)\r\n")) << out.output_a;
}

TEST_F(ContaminatedLandingGoTest, TooLongEvenAtTheLightestWeightIsOffTheChart) {
  in.box[3] = "8000"; // wet ice needs 8192 ft at 20000 lb
  const LandingGoOutput out = Go(4);
  EXPECT_TRUE(out.off_chart);
  EXPECT_EQ(out.warning, "Off the Landing Chart!");
  EXPECT_TRUE(Has(out.output_a, "    No Data!"));
}

TEST_F(ContaminatedLandingGoTest, AboveTenThousandFeetIsRefusedOnEveryContaminant) {
  const std::string entry =
      "Contaminated Runway:\r\nNo Data For Pressure Altitudes Greater Than 10000 ft!\r\n";
  for (int condition : {2, 3, 4}) {
    SCOPED_TRACE(condition);
    in.box[1] = "10001";
    in.box[6] = "-5";
    LandingGoOutput out = Go(condition);
    EXPECT_TRUE(out.faulted);
    EXPECT_EQ(out.output_a, entry);
    in.box[1] = "10000";
    in.box[3] = "16500";
    out = Go(condition);
    EXPECT_FALSE(out.faulted) << out.output_a;
  }
}

} // namespace
} // namespace zarn
