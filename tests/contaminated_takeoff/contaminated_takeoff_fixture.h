#pragma once
// The takeoff window open for whole flaps-0 takeoffs on one contaminated
// runway condition (its entry in the window's list), no SID or obstacle, and
// the checks that every contaminated condition's whole takeoffs share.

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

// The chart tables before the window headers, whose "slots" is a word of their own.
#include "tests/support/telling_rows_chart.h"

#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "tests/windows/flaps0_takeoff_script.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

constexpr int kSlushEntry = 2;         // "Slush,Standing Water,Loose Snow"
constexpr int kCompactedSnowEntry = 3; // "Compacted Snow"
constexpr int kWetIceEntry = 4;        // "Wet Ice"

/// A figure case away from 15 degC: at 29000 lb, calm and level, 18000 ft of
/// runway, the distance, V1 and VR shown are the case's, the weight not limited.
struct AwayFrom15 {
  const char *name, *elevation, *oat, *distance_line;
  int v1, vr;
};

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

  /// Every case's warning, distance and speeds, V2 too.
  void ExpectFiguresOf(const std::vector<Flaps0Takeoff> &cases) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      Go(c);
      ExpectFigures(t(), c);
    }
  }

  void ExpectAwayFrom15(std::initializer_list<AwayFrom15> cases) {
    for (const auto &a : cases) {
      SCOPED_TRACE(a.name);
      Flaps0Takeoff c{a.name, a.elevation, "18000", "0", "0", "29000", "Weight Not Limited!",
                      "Max TOW Allowed ........ 29000 (lb)\r\n", a.distance_line, a.v1, a.vr, 0};
      c.oat = a.oat;
      Go(c);
      ExpectDistanceAndSpeeds(t(), c);
    }
  }

  /// At every altitude of the charts and temperatures from -40 to 50 degC,
  /// calm and level or with a strong headwind down a slope (the corrections
  /// that shorten a distance most): a run that the window takes either ends
  /// off the chart with no figure, or every figure shown is a real one, never
  /// one made from the off-chart marks (999999 ft, 9999 kt) of a chart not
  /// made yet.
  void ExpectNoFigureFromTheOffChartMark() {
    const struct {
      const char *slope, *wind;
    } runways[] = {{"0", "0"}, {"-2", "30"}};
    int runs = 0;
    for (const auto &r : runways)
      for (int elevation = 0; elevation <= 10000; elevation += 500)
        for (int oat = -40; oat <= 50; oat += 10) {
          const std::string e = std::to_string(elevation), o = std::to_string(oat);
          SCOPED_TRACE(e + " ft, " + o + " degC, slope " + r.slope + " %, headwind " + r.wind);
          Flaps0Takeoff c{"", e.c_str(), "18000", r.slope, r.wind, "30000", "", nullptr, "", 0, 0, 0};
          c.oat = o.c_str();
          Go(c);
          const PerformanceState &s = State();
          const std::string a = t().TextOutputA->Text(), b = t().TextOutputB->Text();
          const bool off_chart = t().LabelWarning->Caption() == "Off the Takeoff Chart!";
          const bool figures = a.find("Takeoff Distance") != std::string::npos;
          if (off_chart || !figures) { // off the chart, or a temperature the window refuses here
            EXPECT_FALSE(figures) << a;
            EXPECT_EQ(b.find("(Kts)"), std::string::npos) << b;
            runs += off_chart;
            continue;
          }
          ++runs;
          EXPECT_LT(s.TOFLContamFt, 40000);
          EXPECT_LE(s.TOFLFt, 18000);
          EXPECT_LT(s.V1Kt, 200);
          EXPECT_LT(s.VRKt, 200);
          EXPECT_LT(s.V2Kt, 200);
        }
    EXPECT_GT(runs, 300); // most of the temperatures are taken at every altitude
  }

  /// Above 10000 ft the window refuses the takeoff and shows no speeds.
  void ExpectTheRefusalAbove10000Ft() {
    for (const char *elevation : {"10001", "14000"}) {
      SCOPED_TRACE(elevation);
      Go({"", elevation, "18000", "0", "0", "30000", "", nullptr, "", 0, 0, 0});
      EXPECT_EQ(t().TextOutputA->Text(),
                "Contaminated Runway:\r\nNo Data For Pressure Altitudes Greater Than 10000 ft!\r\n");
      EXPECT_EQ(t().TextOutputB->Text().find("(Kts)"), std::string::npos);
    }
  }

  /// The climb limit at 8000 ft is the contaminated table's (30732 lb), not
  /// the dry one. At sea level on a runway of `runway_ft` the field-length
  /// limit is a weight whose contaminated distance fits, short of the weight
  /// whose distance is the runway (`runway_weight_lb`, from the rows) by less
  /// than the last step of the search (1 lb). The brake-energy limit is the
  /// dry one.
  void ExpectTheLimitWeights(const char *runway_ft, double runway_weight_lb) {
    PerformanceState &s = State();
    Go({"climb", "8000", "18000", "0", "0", "35650", "", nullptr, "", 0, 0, 0});
    EXPECT_EQ(s.TOWLimitLb[2], 30732);
    Go({"field length", "0", runway_ft, "0", "0", "35650", "", nullptr, "", 0, 0, 0});
    EXPECT_LE(s.TOWLimitLb[1], runway_weight_lb);
    EXPECT_GT(s.TOWLimitLb[1], runway_weight_lb - 1);
    ExpectTheDryBrakeEnergyLimit();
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
