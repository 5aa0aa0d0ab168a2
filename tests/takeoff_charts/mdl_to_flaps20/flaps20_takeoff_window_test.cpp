// Whole dry-runway flaps-20 takeoffs through the takeoff window, once with the
// charts' doubles (their stated 15 degC rows) in place of the flaps-20 charts
// and every other chart real, once with the module as shipped: every figure
// follows from values the charts state, so both give it. Inputs typed into the
// boxes, Go pressed, the result texts read back. 15 degC, standard altimeter, anti-ice off, all
// stopping aids operative, runway heading and wind from 360.
#include <string>

#include "tests/windows/window_fixture.h"

namespace zarn {
namespace {

struct Flaps20Takeoff {
  const char *name;
  const char *elevation, *runway_length, *slope, *wind_speed, *weight;
  const char *warning, *max_tow_line, *distance_line;
  int v1, vr;
  int v2; ///< 0: not checked (the level-off V2 reads bands the doubles do not hold)
  const char *oat = "15";
};

std::string SpeedLine(const char *name, int kt) {
  return std::string(" ") + name + " .......... " + std::to_string(kt) + " (Kts)\r\n";
}

} // namespace

class Flaps20TakeoffWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }

  /// Flaps 20, dry runway, the proposed weight ticked; then Go.
  void Go(const Flaps20Takeoff &c) {
    const char *box[14] = {"",      c.elevation, "360", c.runway_length, c.slope,
                           "29.92", c.oat,       "360", c.wind_speed,    "0",
                           "0",     "0",         "0",   c.weight};
    for (int i = 1; i <= 13; ++i)
      t().Text1(i).SetText(box[i]);
    t().OptionFlaps3->SetValue(true);
    t().OptionEAI1->SetValue(true);
    t().OptionTR2->SetValue(true);
    t().OptionASK2->SetValue(true);
    t().OptionAB2->SetValue(true);
    t().Combo1->SetListIndex(0);
    t().CheckWeight(1).SetValue(true);
    t().CommandGo1Click();
  }

  template <std::size_t N> void GoAndExpect(const Flaps20Takeoff (&cases)[N]) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      Go(c);
      ExpectFigures(c);
    }
  }

  void ExpectFigures(const Flaps20Takeoff &c) {
    const std::string a = t().TextOutputA->Text();
    const std::string b = t().TextOutputB->Text();
    EXPECT_EQ(t().LabelWarning->Caption(), c.warning);
    EXPECT_EQ(a.rfind(c.max_tow_line, 0), 0u) << a;
    EXPECT_NE(a.find(c.distance_line), std::string::npos) << a;
    EXPECT_EQ(b.rfind(SpeedLine("V1", c.v1) + SpeedLine("VR", c.vr), 0), 0u) << b;
    if (c.v2 != 0) {
      EXPECT_NE(b.find(" V2 .......... " + std::to_string(c.v2) + " (Kts)\r\n"), std::string::npos)
          << b;
    }
  }
};

TEST_F(Flaps20TakeoffWindowTest, FiguresFollowTheChartsStatedValues) {
  const Flaps20Takeoff cases[] = {
      // Sea level, 30000 lb (row 7): 4498 ft, V1 119, VR 127 kt; the climb
      // limit's sea-level row gives 41021.3 lb, capped at 35650.
      {"sea level, 30000 lb", "0", "10000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  4498 (ft)\r\n", 119,
       127, 0},
      // 10 kt headwind: 4498 ft + 10 x (-17.71012 ft/kt, the headwind rate's
      // 4000-5000 ft piece at 4498 ft) = 4320.9 ft.
      {"sea level, 10 kt headwind", "0", "10000", "0", "10", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  4321 (ft)\r\n", 119,
       127, 0},
      // 1 % uphill: 4498 ft + 249.957 ft (the uphill rate at 4498 ft) =
      // 4747.96 ft; V1 119 + 1.9816 kt (the first-percent rate at 119 kt).
      {"sea level, 1 % uphill", "0", "10000", "1", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  4748 (ft)\r\n", 121,
       127, 0},
      // 4400 ft of runway: 4498 ft does not fit. Band 0 gives 4275 ft at
      // 29000 lb, so the runway admits 29000 + 1000 x 125/223 = 29560.5 lb
      // (shown to the nearest pound) and the distance shown is the runway
      // length; V1 117.68 (116 to 119), VR 126.12 kt (125 to 127).
      {"field length limited", "0", "4400", "0", "0", "30000", "Field Length Limited!",
       "Max TOW Allowed ........ 29561 (lb)\r\n", "Takeoff Distance .......  4400 (ft)\r\n", 118,
       126, 0},
      // 14000 ft: every chart at its band 14000, the level-off V2 too (held
      // there above the charts). 24000 lb (row 13): 6963 ft, V1 108, VR 111,
      // V2 121 kt; the climb limit's 14000-ft row gives 24414.7 lb.
      {"14000 ft, 24000 lb", "14000", "12000", "0", "0", "24000", "Weight Not Limited!",
       "Max TOW Allowed ........ 24000 (lb)\r\n", "Takeoff Distance .......  6963 (ft)\r\n", 108,
       111, 121},
      // 30000 lb proposed: the climb limit, 24414.7 lb (shown 24415), 0.4147
      // of the way from row 13 up to row 12: 7212.6 ft (6963 to 7565),
      // V1 109.24, VR 112.24, V2 122.24 kt (each 3 kt higher on row 12).
      {"14000 ft, climb limited", "14000", "12000", "0", "0", "30000", "Climb Limited!",
       "Max TOW Allowed ........ 24415 (lb)\r\n", "Takeoff Distance .......  7213 (ft)\r\n", 109,
       112, 122},
      // 10000 ft, 30000 lb proposed: the climb limit's 10000-ft row gives
      // 28949.7 lb (shown 28950), 0.0503 of the way from row 8 down to row 9:
      // 7470.9 ft (7500 to 6922), V1 120.80 (121 to 117), VR 123.85 kt (124 to 121).
      {"10000 ft, climb limited", "10000", "12000", "0", "0", "30000", "Climb Limited!",
       "Max TOW Allowed ........ 28950 (lb)\r\n", "Takeoff Distance .......  7471 (ft)\r\n", 121,
       124, 0},
  };
  GoAndExpect(cases);
}

#ifdef ZARN_FLAPS20_SHIPPED
// Away from 15 degC only the shipped charts hold the figures (the doubles hold
// their 15 degC rows). Sea level, 30000 lb (row 7), still air, level: the
// field-length, V1 and VR charts' stated band-0 values of that row.
TEST_F(Flaps20TakeoffWindowTest, ShippedFiguresFollowTheChartsStatedRowsAwayFrom15Degrees) {
  const Flaps20Takeoff cases[] = {
      // -20 degC is colder than ISA - 15 and computed at 0 degC: 4292 ft (not
      // the 4034 ft of -20 degC), V1 119, VR 127 kt.
      {"sea level, -20 degC", "0", "10000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  4292 (ft)\r\n", 119,
       127, 0, "-20"},
      // 30 degC: 4866 ft, V1 118, VR 125 kt.
      {"sea level, 30 degC", "0", "10000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  4866 (ft)\r\n", 118,
       125, 0, "30"},
  };
  GoAndExpect(cases);
}
#endif

} // namespace zarn
