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
