// The sense sweep: its checks on figures made for the test, the exceptions
// table it reads, and the coarse grid through the real takeoff and landing
// "Go" against the shipped exceptions and the ratchet.
#include "tools/sense_sweep/sense_sweep.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zarn::sense {
namespace {

/// A dry flaps-0 takeoff case of 2 altitudes, 3 temperatures and 2 weights
/// whose distance grows by 100 ft a degree, 1000 ft a 1000 ft and 500 ft a
/// 1000 lb, speeds by 1 kt a 1000 lb, limits falling.
struct Made {
  SweepCase c;
  std::vector<std::vector<Figures>> figures;
  Figures &At(size_t a, size_t t, size_t w) { return figures[0][c.Cell(a, t, w)]; }
};

Made MadeCase() {
  Made m;
  m.c.window = Window::Takeoff;
  m.c.condition = 1;
  m.c.flaps = 0;
  m.c.runway_ft = 18000;
  m.c.altitude_ft = {0, 1000};
  m.c.temperature_c = {15, 16, 17};
  m.c.weight_lb = {21000, 22000};
  m.figures.assign(1, std::vector<Figures>(m.c.Cells()));
  for (size_t a = 0; a < 2; ++a)
    for (size_t t = 0; t < 3; ++t)
      for (size_t w = 0; w < 2; ++w) {
        Figures &f = m.At(a, t, w);
        f[kStatus] = kOnChart;
        f[kGrossWeight] = m.c.weight_lb[w];
        f[kDistance] = static_cast<int32_t>(4000 + 1000 * a + 100 * t + 500 * w);
        f[kClimbLimit] = f[kBrakeLimit] = static_cast<int32_t>(35000 - 100 * a - 10 * t);
        f[kV1] = f[kVR] = f[kV2] = static_cast<int32_t>(110 + w);
      }
  return m;
}

std::vector<Exception> Table(const std::string &text) {
  std::istringstream in(text);
  return ReadExceptions(in);
}

const GroupKey kDistanceGroup{Window::Takeoff, 1, 0, "distance"};

/// A slush-group flaps-0 takeoff case.
SweepCase SlushFlaps0(int slope_pct, int wind_kt, int runway_ft, std::vector<int> altitude_ft,
                      std::vector<int> temperature_c, std::vector<int> weight_lb) {
  SweepCase c;
  c.condition = 2;
  c.flaps = 0;
  c.slope_pct = slope_pct;
  c.wind_kt = wind_kt;
  c.runway_ft = runway_ft;
  c.altitude_ft = std::move(altitude_ft);
  c.temperature_c = std::move(temperature_c);
  c.weight_lb = std::move(weight_lb);
  return c;
}

/// A slush flaps-0 field-length search at sea level at 15, 16 and 17 degC,
/// every limit `limit_lb`, every other limit the maximum.
std::pair<SweepCase, std::vector<Figures>> LimitCase(int slope_pct, int runway_ft,
                                                     int32_t limit_lb) {
  SweepCase c = SlushFlaps0(slope_pct, 0, runway_ft, {0}, {15, 16, 17}, {35650});
  c.per_weight = false;
  std::vector<Figures> f(3);
  for (Figures &x : f) {
    x[kStatus] = kOnChart;
    x[kGrossWeight] = x[kFieldLimit] = limit_lb;
    x[kClimbLimit] = x[kBrakeLimit] = 35650;
    x[kV1] = x[kVR] = x[kV2] = 120;
  }
  return {c, f};
}

TEST(SenseSweepCheck, FiguresThatMoveWithTheAircraftGiveNoPoint) {
  Made m = MadeCase();
  const SweepResult r = Check({m.c}, m.figures, {});
  EXPECT_EQ(r.outside, 0);
  EXPECT_GT(r.checks, 0);
}

TEST(SenseSweepCheck, AFallIsMeasuredFromTheHighestFigureBeforeIt) {
  Made m = MadeCase();
  // 4000, 4100, 4200 ft over the temperatures becomes 4000, 4100, 3950:
  // 150 ft below the figure at 16 degC, and below the one at 15 too.
  m.At(0, 2, 0)[kDistance] = 3950;
  // Asked to keep no worst points, it still counts them.
  EXPECT_EQ(Check({m.c}, m.figures, {}, 0).count.at(kDistanceGroup), 1);
  const SweepResult r = Check({m.c}, m.figures, {});
  ASSERT_EQ(r.count.at(kDistanceGroup), 1);
  const Finding &worst = r.worst.at(kDistanceGroup).front();
  EXPECT_EQ(worst.along, "temperature");
  EXPECT_EQ(worst.from, 4100);
  EXPECT_EQ(worst.to, 3950);
  EXPECT_EQ(worst.size, 150);
  std::ostringstream report;
  PrintReport(report, {m.c}, r);
  EXPECT_NE(report.str().find("takeoff wet 0 distance: 1 outside"), std::string::npos)
      << report.str();
  EXPECT_NE(report.str().find("\n" + std::to_string(r.checks) + " checks, 1 outside the exceptions\n"),
            std::string::npos)
      << report.str();
}

TEST(SenseSweepCheck, DisplayRoundingIsTheOnlyTolerance) {
  Made m = MadeCase();
  m.At(1, 1, 0)[kV1] = m.At(1, 1, 1)[kV1] + 1; // 1 kt: rounding
  m.At(0, 0, 1)[kV2] = m.At(0, 0, 0)[kV2] - 2; // 2 kt: a fall
  const SweepResult r = Check({m.c}, m.figures, {});
  EXPECT_EQ(r.count.count(GroupKey{Window::Takeoff, 1, 0, "V1"}), 0u);
  EXPECT_EQ(r.count.at(GroupKey{Window::Takeoff, 1, 0, "V2"}), 1);
}

TEST(SenseSweepCheck, LimitsMustNotRiseAndRunsMustNotComeBackOnTheChart) {
  Made m = MadeCase();
  m.At(1, 0, 0)[kClimbLimit] = 35100; // heavier at 1000 ft than at sea level
  m.At(1, 1, 0)[kStatus] = kOffChart; // off at 16 degC, on again at 17
  m.At(1, 1, 1)[kStatus] = kOffChart;
  const SweepResult r = Check({m.c}, m.figures, {});
  EXPECT_EQ(r.count.at(GroupKey{Window::Takeoff, 1, 0, "climb-limit"}), 1);
  EXPECT_EQ(r.count.at(GroupKey{Window::Takeoff, 1, 0, "off-chart"}), 2); // each weight
}

TEST(SenseSweepCheck, DistancesAlongAltitudeAndTemperatureCompareOneWeight) {
  Made m = MadeCase();
  // Climb-limited at 1000 ft and 17 degC: the figures are for 21500 lb, not
  // 22000, shorter than at 16 degC and 22000 lb.
  m.At(1, 2, 1)[kGrossWeight] = 21500;
  m.At(1, 2, 1)[kDistance] = 5300;
  const SweepResult r = Check({m.c}, m.figures, {});
  EXPECT_EQ(r.count.count(kDistanceGroup), 0u);
}

TEST(SenseSweepCheck, AnExceptionCoversItsStretchUpToItsSize) {
  const auto outside = [](const std::string &line) {
    Made m = MadeCase();
    m.At(0, 2, 0)[kDistance] = 3950; // 150 ft below 16 degC at sea level, 21000 lb
    m.At(0, 2, 1)[kDistance] = 4500; // and 100 ft below on the heavier row
    const std::vector<Exception> table = Table(line);
    const SweepResult r = Check({m.c}, m.figures, table);
    const auto n = r.count.find(kDistanceGroup);
    return n == r.count.end() ? 0L : n->second;
  };
  const std::string row = "takeoff condition=wet flaps=0 quantity=distance along=temperature "
                          "altitude=0 weight=21000 temperature=16..17 ";
  EXPECT_EQ(outside(""), 2);
  EXPECT_EQ(outside(row + "max=150 The light row falls by at most 150 ft"), 1);
  EXPECT_EQ(outside(row + "max=149 The light row falls by at most 149 ft"), 2);
  EXPECT_EQ(outside("takeoff condition=wet flaps=0 quantity=distance along=temperature "
                    "altitude=0 weight=21000 temperature=17 max=150 Only at 17 degC"),
            2); // the earlier point, 16 degC, lies outside the stretch
  EXPECT_EQ(outside("takeoff condition=dry quantity=distance max=500 Another runway"), 2);
  EXPECT_EQ(outside("takeoff quantity=distance max=500 Every row falls by up to 500 ft"), 0);
}

TEST(SenseSweepCheck, AStatedFallIsMeasuredWholeNotStepByStep) {
  Made m = MadeCase();
  // 4000, 3980, 3960 ft at sea level and 21000 lb: two steps of 20 ft, 40 ft
  // in all, against a line that allows 30.
  m.At(0, 1, 0)[kDistance] = 3980;
  m.At(0, 2, 0)[kDistance] = 3960;
  const std::vector<Exception> table =
      Table("takeoff quantity=distance along=temperature max=30 A fall of at most 30 ft\n");
  const SweepResult r = Check({m.c}, m.figures, table);
  ASSERT_EQ(r.count.at(kDistanceGroup), 1);
  EXPECT_EQ(r.worst.at(kDistanceGroup).front().size, 40);
}

TEST(SenseSweepCheck, ACarriedFallNeedsTheSameFallCalmAndLevel) {
  Made plain = MadeCase();
  Made windy = MadeCase();
  windy.c.wind_kt = -10;
  // With the tailwind 4000, 4100, 3950: 150 ft; calm 4000, 4100, 4050: 50 ft.
  windy.At(0, 2, 0)[kDistance] = 3950;
  plain.At(0, 2, 0)[kDistance] = 4050;
  const auto outside = [&](const std::string &lines) {
    const std::vector<Exception> table = Table(lines);
    const SweepResult r = Check({plain.c, windy.c}, {plain.figures[0], windy.figures[0]}, table);
    const auto n = r.count.find(kDistanceGroup);
    return n == r.count.end() ? 0L : n->second;
  };
  const std::string calm = "takeoff quantity=distance along=temperature max=50 Calm fall\n";
  EXPECT_EQ(outside(calm), 1);
  EXPECT_EQ(outside(calm + "takeoff quantity=distance carry=3 Corrections\n"), 0);
  EXPECT_EQ(outside(calm + "takeoff quantity=distance carry=2 Corrections\n"), 1);
  // Without a line of its own for the calm fall nothing is carried.
  EXPECT_EQ(outside("takeoff quantity=distance carry=3 Corrections\n"), 2);
}

// The contaminated takeoff's second correction pass, where it stops between
// the earlier point and the point, covers a fall up to what it added at the
// earlier point; where it starts (a headwind or an uphill slope, where it
// shortens the distance), a fall up to what it took off at the point.
TEST(SenseSweepCheck, TheSecondPassSwitchingCoversAFallUpToWhatItDid) {
  const struct {
    const char *name, *line;
    bool ran_before, ran_after;
    int32_t pass_ft, distance_ft; // what the pass did where it ran; 4100 ft at 16 degC
    long outside;
  } cases[] = {
      {"the pass stops: a fall of what it added", "stops", true, false, 400, 3700, 0},
      {"the pass stops: 1 ft of display rounding beyond it", "stops", true, false, 400, 3699, 0},
      {"the pass stops: a fall larger than what it added", "stops", true, false, 400, 3698, 1},
      {"the pass ran at neither point", "stops", false, false, 400, 3700, 1},
      {"the pass runs at both points", "stops", true, true, 400, 3700, 1},
      {"the pass starts at the point", "stops", false, true, 400, 3700, 1},
      {"the pass starts: a fall of what it took off", "starts", false, true, -400, 3700, 0},
      {"the pass starts: 1 ft of display rounding beyond it", "starts", false, true, -400, 3699,
       0},
      {"the pass starts: a fall larger than what it took off", "starts", false, true, -400, 3698,
       1},
      {"the pass starts and lengthens the distance", "starts", false, true, 400, 3700, 1},
      {"the pass runs at both points, shortening", "starts", true, true, -400, 3700, 1},
      {"the pass stops at the point, shortening", "starts", true, false, -400, 3700, 1},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<Exception> table = Table(std::string("takeoff quantity=distance second_pass=") +
                                               k.line + " max=1 The pass switches\n");
    Made m = MadeCase();
    m.c.condition = 2;
    m.c.wind_kt = k.pass_ft > 0 ? -10 : 10;
    m.At(0, 1, 0)[kSecondPass] = k.ran_before ? kPassAtWeight : 0;
    m.At(0, 1, 0)[kSecondPassFt] = k.ran_before ? k.pass_ft : 0;
    m.At(0, 2, 0)[kSecondPass] = k.ran_after ? kPassAtWeight : 0;
    m.At(0, 2, 0)[kSecondPassFt] = k.ran_after ? k.pass_ft : 0;
    m.At(0, 2, 0)[kDistance] = k.distance_ft;
    const SweepResult r = Check({m.c}, m.figures, table);
    const auto n = r.count.find(GroupKey{Window::Takeoff, 2, 0, "distance"});
    EXPECT_EQ(n == r.count.end() ? 0L : n->second, k.outside);
  }
}

// In the field-length search the pass's distance is worth the weight between
// the limit and the limit without the pass; a run back on the chart is covered
// where the earlier point would have been on it without the pass.
TEST(SenseSweepCheck, TheSecondPassStoppingCoversTheFieldLengthLimitItHeldDown) {
  const struct {
    const char *name;
    bool off_before, ran_after;
    int32_t without_pass_lb, limit_after_lb; // the limit at 16 degC is 29900 lb
    const char *quantity;
    long outside;
  } cases[] = {
      {"the limit rises by the weight the distance is worth", false, false, 30500, 30500,
       "field-length-limit", 0},
      {"and 1 lb beyond it", false, false, 30500, 30501, "field-length-limit", 0},
      {"the limit rises beyond it", false, false, 30500, 30502, "field-length-limit", 1},
      {"the pass runs at both limits", false, true, 30500, 30400, "field-length-limit", 1},
      {"back on the chart at the limit without the pass", true, false, 29000, 29001,
       "off-chart", 0},
      {"back on the chart heavier than that", true, false, 29000, 29002, "off-chart", 1},
      {"off the chart without the pass too", true, false, 0, 29000, "off-chart", 1},
  };
  const std::vector<Exception> table =
      Table("takeoff quantity=field-length-limit second_pass=stops max=1 Held down\n"
            "takeoff quantity=off-chart second_pass=stops max=1 Taken off the chart\n");
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    auto [c, f] = LimitCase(-2, 6000, 30000);
    f[1][kFieldLimit] = 29900;
    f[1][kSecondPass] = kPassAtLimit;
    f[1][kFieldLimitWithoutPass] = k.without_pass_lb;
    if (k.off_before) {
      f[0][kStatus] = f[1][kStatus] = kOffChart;
      f[0][kSecondPass] = kPassAtLimit;
      f[0][kFieldLimitWithoutPass] = k.without_pass_lb;
    }
    f[2][kFieldLimit] = k.limit_after_lb;
    f[2][kSecondPass] = k.ran_after ? kPassAtLimit : 0;
    const SweepResult r = Check({c}, {f}, table);
    const auto n = r.count.find(GroupKey{Window::Takeoff, 2, 0, k.quantity});
    EXPECT_EQ(n == r.count.end() ? 0L : n->second, k.outside);
  }
}

// What the pass leaves beyond what it did is the move of the figures without
// it: covered where another line covers that move, directly or carried from
// the calm, level case's own fall.
TEST(SenseSweepCheck, WhatThePassLeavesIsJudgedByTheOtherLines) {
  const std::string pass = "takeoff quantity=distance second_pass=stops max=1 The pass stops\n";
  const std::string stated = "takeoff quantity=distance along=temperature max=50 Stated fall\n";
  const std::string carry = "takeoff quantity=distance carry=2 Corrections\n";
  const struct {
    const char *name;
    std::string table;
    int32_t distance_ft; // at 17 degC; 4100 ft at 16 degC, 400 ft of it the pass's
    int32_t calm_ft;     // the calm, level case at 17 degC; 4100 ft at 16 degC
    long outside;
  } cases[] = {
      {"the rest within a stated fall", pass + stated, 3650, 4200, 0},
      {"the rest beyond it", pass + stated, 3649, 4200, 1},
      {"no line for the rest", pass, 3650, 4200, 1},
      {"the rest carried from the calm fall", pass + stated + carry, 3620, 4060, 0},
      {"the rest carried beyond its bound", pass + stated + carry, 3619, 4060, 1},
      {"the pass's line alone for a stated fall", stated, 3650, 4200, 1},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    Made calm = MadeCase();
    calm.c.condition = 2;
    Made windy = MadeCase();
    windy.c.condition = 2;
    windy.c.wind_kt = -10;
    windy.At(0, 1, 0)[kSecondPass] = kPassAtWeight;
    windy.At(0, 1, 0)[kSecondPassFt] = 400;
    windy.At(0, 2, 0)[kDistance] = k.distance_ft;
    calm.At(0, 2, 0)[kDistance] = k.calm_ft;
    const SweepResult r =
        Check({calm.c, windy.c}, {calm.figures[0], windy.figures[0]}, Table(k.table));
    const auto n = r.count.find(GroupKey{Window::Takeoff, 2, 0, "distance"});
    EXPECT_EQ(n == r.count.end() ? 0L : n->second, k.outside);
  }
}

// Where the pass starts at the limit and the run without it would be off the
// chart, the pass alone keeps the run on it: the whole limit is its doing.
TEST(SenseSweepCheck, ThePassStartingCoversALimitOnlyItKeepsOnTheChart) {
  const struct {
    const char *name;
    int32_t without_after; // the limit without the pass at 17 degC; 0 off the chart
    long outside;
  } cases[] = {
      {"off the chart without the pass", 0, 0},
      {"without the pass on the chart, 1 lb heavier than before", 29901, 0},
      {"without the pass on the chart, heavier than before", 30000, 1},
  };
  const std::vector<Exception> table =
      Table("takeoff quantity=field-length-limit second_pass=starts max=1 Started\n");
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    auto [c, f] = LimitCase(0, 6000, 29900);
    c.wind_kt = 10;
    f[2][kFieldLimit] = f[2][kGrossWeight] = 30900;
    f[2][kSecondPass] = kPassAtLimit;
    f[2][kFieldLimitWithoutPass] = k.without_after;
    const SweepResult r = Check({c}, {f}, table);
    const auto n = r.count.find(GroupKey{Window::Takeoff, 2, 0, "field-length-limit"});
    EXPECT_EQ(n == r.count.end() ? 0L : n->second, k.outside);
  }
}

TEST(SenseSweepExceptions, LinesTheTableCannotReadAreRefusedWithTheirNumber) {
  const char *const bad[] = {
      "taxi quantity=distance max=1 words",            // no window
      "takeoff condition=mud max=1 words",             // no such runway
      "takeoff flaps=15 max=1 words",                  // no such flaps
      "takeoff along=wind max=1 words",                // no such axis
      "takeoff altitude=high max=1 words",             // no range
      "takeoff quantity=distance words",               // no size, no carry
      "takeoff quantity=distance max=1",               // nothing says what states it
      "takeoff colour=red max=1 words",                // no such key
      "takeoff second_pass=both max=1 words",          // the pass stops or starts
  };
  for (const char *line : bad) {
    SCOPED_TRACE(line);
    try {
      Table(std::string("# a comment\n\n") + line + "\n");
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error &e) {
      EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
  }
  const std::vector<Exception> t =
      Table("landing condition=* quantity=distance along=weight weight=35450..35650 max=2 "
            "Above the top row the distance falls 1 ft for every 200 lb\n");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].window, Window::Landing);
  EXPECT_EQ(t[0].condition, -1);
  EXPECT_EQ(t[0].weight.lo, 35450);
  EXPECT_EQ(t[0].max_size, 2);
  EXPECT_EQ(t[0].words, "Above the top row the distance falls 1 ft for every 200 lb");
}

// Slush, 8000 ft, 24000 lb, 2 % downhill, 10-kt tailwind: at 19 degC V1 lies
// below Vmcg + 5 and the second pass lengthens the distance; at 20 degC V1
// reaches Vmcg + 5 and the distance shown falls by what the pass added.
TEST(SenseSweepSecondPass, TheRealTakeoffsFallWhereThePassStopsIsCoveredByItsLineAlone) {
  const SweepCase c = SlushFlaps0(-2, -10, 18000, {8000}, {19, 20}, {24000});
  const std::vector<std::vector<Figures>> figures = RunGrid({c}, 1);
  const Figures &cold = figures[0][0], &hot = figures[0][1];
  ASSERT_EQ(cold[kStatus], kOnChart);
  ASSERT_EQ(hot[kStatus], kOnChart);
  EXPECT_TRUE(cold[kSecondPass] & kPassAtWeight);
  EXPECT_FALSE(hot[kSecondPass] & kPassAtWeight);
  EXPECT_GT(cold[kDistance] - hot[kDistance], 1000);
  EXPECT_LE(cold[kDistance] - hot[kDistance], cold[kSecondPassFt] + 1);

  std::vector<Exception> shipped = ReadExceptionsFile(ZARN_SENSE_SWEEP_DIR "/exceptions.txt");
  const GroupKey distance{Window::Takeoff, 2, 0, "distance"};
  EXPECT_EQ(Check({c}, figures, shipped).count.count(distance), 0u);
  std::erase_if(shipped, [](const Exception &e) { return e.second_pass != PassSwitch::None; });
  EXPECT_EQ(Check({c}, figures, shipped).count.count(distance), 1u);
}

// Slush, sea level, 21000 lb, 2 % downhill, 10-kt tailwind: at 23 degC the
// pass lengthens the distance, at 54 degC it no longer runs; beyond what it
// added the distance falls by the lower chart's stated fall of the light rows
// as the first correction carries it.
TEST(SenseSweepSecondPass, TheRealFallBeyondThePassIsTheChartsStatedFallCarried) {
  const SweepCase calm = SlushFlaps0(0, 0, 18000, {0}, {23, 54}, {21000});
  const SweepCase windy = SlushFlaps0(-2, -10, 18000, {0}, {23, 54}, {21000});
  const auto figures = RunGrid({calm, windy}, 1);
  const Figures &cold = figures[1][0], &hot = figures[1][1];
  ASSERT_TRUE(cold[kSecondPass] & kPassAtWeight);
  ASSERT_FALSE(hot[kSecondPass] & kPassAtWeight);
  EXPECT_GT(cold[kDistance] - hot[kDistance], cold[kSecondPassFt] + 100);

  std::vector<Exception> shipped = ReadExceptionsFile(ZARN_SENSE_SWEEP_DIR "/exceptions.txt");
  const GroupKey distance{Window::Takeoff, 2, 0, "distance"};
  EXPECT_EQ(Check({calm, windy}, figures, shipped).count.count(distance), 0u);
  std::erase_if(shipped, [](const Exception &e) {
    return e.condition == 2 && e.quantity == "distance" && e.along == "temperature";
  });
  // Without the chart's stated fall neither the calm fall nor the one carried.
  EXPECT_EQ(Check({calm, windy}, figures, shipped).count.at(distance), 2);
}

// Slush field-length limits the pass holds down, through the real takeoff:
// with a tailwind on an 8000-ft runway at 1000 ft the limit at 10 degC lies
// where the pass starts (V1 reaches Vmcg + 5 just above it), at 41 degC the
// pass does not run, and the limit rises by less than the weight the pass's
// distance is worth. Uphill at -15 degC the limit lies where the pass stops
// at 8000 ft and at 9000 ft alike: the V1 rows alone place it, and as no
// light row lies more than 1 kt below the band beneath there, it does not
// rise with altitude.
TEST(SenseSweepSecondPass, TheRealLimitThePassHeldDownIsCoveredWhereItStops) {
  std::vector<SweepCase> cases = {SlushFlaps0(0, -10, 8000, {1000}, {10, 41}, {35650}),
                                  SlushFlaps0(2, 0, 8000, {8000, 9000}, {-15}, {35650})};
  for (SweepCase &c : cases)
    c.per_weight = false;
  const auto figures = RunGrid(cases, 1);
  EXPECT_TRUE(figures[0][0][kSecondPass] & kPassAtLimit);
  EXPECT_FALSE(figures[0][1][kSecondPass] & kPassAtLimit);
  EXPECT_GT(figures[0][1][kFieldLimit], figures[0][0][kFieldLimit] + 1000);
  EXPECT_GT(figures[0][0][kFieldLimitWithoutPass], figures[0][1][kFieldLimit]);
  for (const Figures &f : figures[1])
    EXPECT_TRUE(f[kSecondPass] & kPassAtLimit);
  EXPECT_LE(figures[1][1][kFieldLimit], figures[1][0][kFieldLimit]);

  const std::vector<Exception> shipped =
      ReadExceptionsFile(ZARN_SENSE_SWEEP_DIR "/exceptions.txt");
  const GroupKey limit{Window::Takeoff, 2, 0, "field-length-limit"};
  EXPECT_EQ(Check({cases[0]}, {figures[0]}, shipped).count.count(limit), 0u);
  EXPECT_EQ(Check({cases[1]}, {figures[1]}, shipped).count.count(limit), 0u);
}

// Slush, 250 ft, 12 degC: inside the V1 charts' light-weight floor the rows
// step by up to 1.5 kt either way (band 0: 115 kt at 22000 lb, 113.88 at
// 24000), and between two bands the V1 shown falls 2 kt from 22000 to 24000 lb.
TEST(SenseSweepSecondPass, TheRealV1InsideTheStatedFloorIsCoveredByItsLine) {
  const SweepCase c = SlushFlaps0(0, 0, 18000, {250}, {12}, {22000, 24000});
  const auto figures = RunGrid({c}, 1);
  EXPECT_EQ(figures[0][0][kV1] - figures[0][1][kV1], 2);
  std::vector<Exception> shipped = ReadExceptionsFile(ZARN_SENSE_SWEEP_DIR "/exceptions.txt");
  const GroupKey v1{Window::Takeoff, 2, 0, "V1"};
  EXPECT_EQ(Check({c}, figures, shipped).count.count(v1), 0u);
  std::erase_if(shipped, [](const Exception &e) { return e.condition == 2 && e.quantity == "V1"; });
  EXPECT_EQ(Check({c}, figures, shipped).count.at(v1), 1);
}

// The coarse grid through the real windows. Every designed chart is to hold
// with no point outside the exceptions; until the charts being designed again
// do, the ratchet lists the counts still outside per runway condition, flaps
// and quantity, and a count may only fall. The ratchet is temporary: it goes
// when every designed chart holds.
TEST(SenseSweepCoarseGrid, NoCountOutsideTheExceptionsGrowsBeyondTheRatchet) {
  const std::vector<Exception> exceptions =
      ReadExceptionsFile(ZARN_SENSE_SWEEP_DIR "/exceptions.txt");
  std::ifstream ratchet_file(ZARN_SENSE_SWEEP_DIR "/ratchet.txt");
  ASSERT_TRUE(ratchet_file) << "tools/sense_sweep/ratchet.txt";
  const std::map<GroupKey, long> ratchet = ReadRatchet(ratchet_file);

  const std::vector<SweepCase> cases = MakeGrid(GridOptions{});
  const SweepResult r = Check(cases, RunGrid(cases, 4), exceptions);
  std::ostringstream report;
  PrintReport(report, cases, r);
  bool any_grew = false;
  for (const auto &[key, n] : r.count) {
    const auto allowed = ratchet.find(key);
    const long limit = allowed == ratchet.end() ? 0 : allowed->second;
    if (n > limit) {
      any_grew = true;
      ADD_FAILURE() << GroupName(key) << ": " << n << " points outside the exceptions, the ratchet "
                    << "allows " << limit;
    }
  }
  EXPECT_FALSE(any_grew) << report.str();
  for (const auto &[key, limit] : ratchet) {
    const auto now = r.count.find(key);
    const long n = now == r.count.end() ? 0 : now->second;
    if (n < limit)
      std::cout << "[ ratchet  ] " << GroupName(key) << ": " << n << " outside, the ratchet says "
                << limit << ": lower it in tools/sense_sweep/ratchet.txt "
                << "(sense_sweep --write-ratchet FILE writes the counts)\n";
  }
}

} // namespace
} // namespace zarn::sense
