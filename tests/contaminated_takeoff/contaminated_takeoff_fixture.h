#pragma once
// The takeoff window open for whole flaps-0 takeoffs on one contaminated
// runway condition (its entry in the window's list), no SID or obstacle, and
// the checks that every contaminated condition's whole takeoffs share.

#include <cmath>
#include <span>

// The chart tables before the window headers, whose "slots" is a word of their own.
#include "tests/support/telling_rows_chart.h"

#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "tests/windows/flaps0_takeoff_script.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

constexpr int kSlushEntry = 2;         // "Slush,Standing Water,Loose Snow"
constexpr int kCompactedSnowEntry = 3; // "Compacted Snow"

template <int kEntry> class ContaminatedTakeoffWindow : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }

  /// Flaps 0 on this runway condition, no SID or obstacle.
  void Go(const Flaps0Takeoff &c) {
    t().CommandNoneClick();
    GoFlaps0(t(), c, kEntry);
  }

  /// At 3000 ft on a 2 % downhill runway with a 10 kt tailwind the
  /// brake-energy limit governs, and it is the dry flaps-0 limit of the same
  /// conditions (shown to the pound).
  void ExpectTheDryBrakeEnergyLimit() {
    PerformanceState &s = State();
    Go({"brake energy", "3000", "18000", "-2", "-10", "35650", "", nullptr, "", 0, 0, 0});
    EXPECT_EQ(t().LabelWarning->Caption(), "Brake Energy Limited!");
    const double brake_energy = s.TOWLimitLb[3];
    s.PressAltFt = 3000;
    s.OATDegC = 15;
    s.RunwaySlopePct = -2;
    s.HeadwindKt = -10;
    BrakeEnergyWtF00();
    EXPECT_EQ(std::floor(s.TOWLimitLb[3] + 0.5), brake_energy);
  }

  /// With a departure procedure or an obstacle at sea level the limit weight
  /// comes from the flight path, which starts at the contaminated distance;
  /// the distance and speeds shown are the band-0 rows of the stated tables
  /// at that weight (the condition's own distance, V1 and VR, the
  /// slush-group V2).
  void ExpectSidAndObstacleLimitsTakeTheRowsAtTheirWeight(std::span<const test::TellingBand> tofl,
                                                          std::span<const test::TellingBand> v1,
                                                          std::span<const test::TellingBand> vr,
                                                          std::span<const test::TellingBand> v2) {
    const struct {
      const char *name;
      void (Form1T::*mode)();
      const char *box9, *box10, *warning;
    } cases[] = {
        {"SID 600 ft/nm to 3000 ft", &Form1T::CommandSidClick, "600", "3000", "SID Limited!"},
        {"obstacle 600 ft high 10000 ft out", &Form1T::CommandObsClick, "600", "10000",
         "Obstacle Limited!"},
    };
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      (t().*c.mode)();
      GoFlaps0(t(), {c.name, "0", "12000", "0", "0", "35650", "", nullptr, "", 0, 0, 0}, kEntry,
               c.box9, c.box10);
      const PerformanceState &s = State();
      EXPECT_EQ(t().LabelWarning->Caption(), c.warning);
      const double w = s.GrossWeightLb;
      EXPECT_EQ(w, s.TOWLimitLb[4]);
      EXPECT_LT(w, 35000);
      EXPECT_EQ(s.TOFLFt, std::floor(test::RowAt(tofl, 0, w) + 0.5));
      EXPECT_EQ(s.V1Kt, std::floor(test::RowAt(v1, 0, w) + 0.5));
      EXPECT_EQ(s.VRKt, std::floor(test::RowAt(vr, 0, w) + 0.5));
      EXPECT_EQ(s.VftoKt, std::floor(test::RowAt(v2, 0, w) + 0.5));
    }
  }
};

} // namespace zarn
