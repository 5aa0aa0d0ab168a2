// The dry landing distance charts against what the chart data state: the
// telling values, the listed edge values, the shape of every curve and the
// properties over −60..60 °C.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "catalogue.h"
#include "core/chart.h"
#include "core/performance_state.h"
#include "landing/landing_chart_tables.h"
#include "landing/landing_distance.h"

namespace zarn {
namespace {

using Chart = void (*)(double);

/// Slot `slot` of `chart` at `band` and `oat`.
double SlotAt(Chart chart, double band, int slot, double oat) {
  State().OATDegC = oat;
  State().GrossWeightLb = 30000;
  chart(band);
  return State().ChartSlot[static_cast<size_t>(slot)];
}

struct ChartCase {
  const char *key; // "lo" or "hi"
  Chart chart;
  const ChartTable &(*table)();
};
const ChartCase kCharts[] = {{"lo", ChartLandDistLo, LandDistLoTable},
                             {"hi", ChartLandDistHi, LandDistHiTable}};

TEST(DryLandingDistanceCharts, TellingValues) {
  ResetState();
  for (const ChartCase &c : kCharts) {
    const auto &t15 = Catalogue()[std::string(c.key) + "_tell15"];
    for (size_t slot = 1; slot <= 15; ++slot)
      for (size_t b = 0; b < t15["bands"].size(); ++b) {
        const double band = Num(t15["bands"][b]);
        SCOPED_TRACE(std::string(c.key) + " band " + std::to_string(band) + " slot " +
                     std::to_string(slot) + " at 15 °C");
        EXPECT_NEAR(SlotAt(c.chart, band, static_cast<int>(slot), 15),
                    Num(t15["rows"][slot - 1][b]), 1e-6);
      }
    const auto &tx = Catalogue()[std::string(c.key) + "_tellx"];
    for (size_t col = 0; col < tx["cols"].size(); ++col) {
      const std::string name = tx["cols"][col].get<std::string>();
      const double band = std::stod(name);
      const double oat = name.find("40 °C") != std::string::npos ? 40 : -20;
      for (size_t slot = 1; slot <= 15; ++slot) {
        SCOPED_TRACE(std::string(c.key) + " " + name + " slot " + std::to_string(slot));
        EXPECT_NEAR(SlotAt(c.chart, band, static_cast<int>(slot), oat),
                    Num(tx["rows"][slot - 1][col]), 1e-6);
      }
    }
  }
}

TEST(DryLandingDistanceCharts, ListedEdgeValues) {
  ResetState();
  struct {
    const char *name;
    Chart chart;
    double band;
    int slot;
    double oat, expected;
  } cases[] = {
      {"low 0 ft slot 1 on -50 takes the piece above", ChartLandDistLo, 0, 1, -50, 3065.2},
      {"low 0 ft slot 1 just below -50", ChartLandDistLo, 0, 1, -50 - 1e-9, 3065.0},
      {"low 0 ft slot 1 on 20", ChartLandDistLo, 0, 1, 20, 3805.8},
      {"low 0 ft slot 1 just below 20", ChartLandDistLo, 0, 1, 20 - 1e-9, 3806.0},
      {"low 0 ft slot 1 at -60, unclamped", ChartLandDistLo, 0, 1, -60, 2957.5},
      {"low 0 ft slot 1 at 50, unclamped", ChartLandDistLo, 0, 1, 50, 4118.0},
      {"high 14000 ft slot 4 on -40", ChartLandDistHi, 14000, 4, -40, 4619.0},
      {"high 14000 ft slot 4 just below -40", ChartLandDistHi, 14000, 4, -40 - 1e-9, 4618.7},
      {"high 10000 ft slot 9 on -35", ChartLandDistHi, 10000, 9, -35, 3604.3},
      {"high 10000 ft slot 9 just below -35", ChartLandDistHi, 10000, 9, -35 - 1e-9, 3604.5},
      {"high 14000 ft slot 1 at -60", ChartLandDistHi, 14000, 1, -60, 4566.0},
      {"high 14000 ft slot 1 at 40", ChartLandDistHi, 14000, 1, 40, 6259.0},
      {"band 7000 in the low chart", ChartLandDistLo, 7000, 1, 15, 4641.0},
      {"band 7000 in the high chart", ChartLandDistHi, 7000, 15, 15, 2931.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SlotAt(c.chart, c.band, c.slot, c.oat), c.expected, 1e-6);
  }
  // On a row weight the interpolated answer is that row.
  PerformanceState &s = State();
  s.OATDegC = 15;
  s.GrossWeightLb = 30000;
  ChartLandDistLo(0);
  EXPECT_NEAR(s.ChartResult, 3284.7, 1e-6);
  s.GrossWeightLb = 35450;
  ChartLandDistHi(14000);
  EXPECT_NEAR(s.ChartResult, 5834.0, 1e-6);
}

TEST(DryLandingDistanceCharts, BandNotHeldWritesNothing) {
  struct {
    Chart chart;
    double band;
  } cases[] = {{ChartLandDistLo, 8000},  {ChartLandDistLo, 15000}, {ChartLandDistLo, 500},
               {ChartLandDistLo, -1000}, {ChartLandDistHi, 6000},  {ChartLandDistHi, 15000},
               {ChartLandDistHi, 7500},  {ChartLandDistHi, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.band);
    ResetState();
    PerformanceState &s = State();
    s.ChartSlot.fill(-5);
    s.ChartResult = 99;
    c.chart(c.band);
    EXPECT_EQ(s.ChartResult, 0);
    for (double v : s.ChartSlot)
      EXPECT_EQ(v, -5);
  }
}

TEST(DryLandingDistanceCharts, BandSevenThousandIsOneSetOfCurves) {
  ResetState();
  for (double oat = -60; oat <= 60; oat += 0.5)
    for (int slot = 1; slot <= 15; ++slot)
      ASSERT_EQ(SlotAt(ChartLandDistLo, 7000, slot, oat), SlotAt(ChartLandDistHi, 7000, slot, oat));
}

/// The breakpoints the chart lists for one curve.
std::vector<double> ListedBreakpoints(const std::string &key, double band, int slot, double last) {
  if (key == "hi" && band == 10000 && slot >= 9)
    return {-50, -35, -25, -15, -5, 5, 15, 25};
  std::vector<double> bp;
  const double top = std::floor(last / 10) * 10;
  for (double t = -50; t <= top; t += 10)
    bp.push_back(t);
  if (last != top)
    bp.push_back(last);
  return bp;
}

TEST(DryLandingDistanceCharts, ShapeAsListed) {
  struct {
    const char *key;
    int pieces, quadratic, equal_pairs;
    std::set<double> c2;
  } expected[] = {{"lo", 1312, 242, 65, {0.04, -0.04, 0.06, -0.06, 0.24}},
                  {"hi", 1027, 109, 81, {0.04, -0.04, 0.06, -0.06, 0.08}}};
  for (size_t i = 0; i < 2; ++i) {
    const auto &e = expected[i];
    SCOPED_TRACE(e.key);
    const ChartTable &t = kCharts[i].table();
    const auto &last = Catalogue()[std::string(e.key) + "_lastbp"];
    const auto &degrees = Catalogue()[std::string(e.key) + "_degrees"];
    int pieces = 0, quadratic = 0, pairs = 0;
    std::set<double> c2;
    ASSERT_EQ(t.bands.size(), 8u);
    for (const Band &band : t.bands) {
      const std::string b = std::to_string(static_cast<int>(band.band_ft));
      ASSERT_EQ(band.first_slot, 1);
      ASSERT_EQ(band.slots.size(), 15u);
      for (int slot = 1; slot <= 15; ++slot) {
        SCOPED_TRACE("band " + b + " slot " + std::to_string(slot));
        const Curve &c = band.slots[static_cast<size_t>(slot - 1)];
        const std::vector<double> bp = ListedBreakpoints(
            e.key, band.band_ft, slot, Num(last[b][static_cast<size_t>(slot - 1)]));
        EXPECT_EQ(std::vector<double>(c.bp.begin(), c.bp.end()), bp);
        const std::string deg = degrees[b][static_cast<size_t>(slot - 1)];
        ASSERT_EQ(c.pieces.size(), deg.size());
        for (size_t j = 0; j < c.pieces.size(); ++j) {
          const Piece &p = c.pieces[j];
          EXPECT_EQ(p.c3, 0);
          EXPECT_EQ(p.c4, 0);
          EXPECT_EQ(p.c2 != 0, deg[j] == 'Q') << "piece " << j;
          if (p.c2 != 0)
            c2.insert(p.c2);
          if (j + 1 < c.pieces.size()) {
            const Piece &q = c.pieces[j + 1];
            pairs += p.c0 == q.c0 && p.c1 == q.c1 && p.c2 == q.c2;
            const double x = c.bp[j];
            EXPECT_LE(std::fabs(EvaluateCurve(c, x) - EvaluateCurve(c, std::nextafter(x, -1e9))),
                      0.6 + 1e-9)
                << "join at " << x;
          }
        }
        pieces += static_cast<int>(c.pieces.size());
        quadratic += static_cast<int>(std::count(deg.begin(), deg.end(), 'Q'));
      }
    }
    EXPECT_EQ(pieces, e.pieces);
    EXPECT_EQ(quadratic, e.quadratic);
    EXPECT_EQ(pairs, e.equal_pairs);
    EXPECT_EQ(c2, e.c2);
  }
}

TEST(DryLandingDistanceCharts, OrderedByWeightAndAltitudeWithinTheirRange) {
  ResetState();
  struct {
    Chart chart;
    double first, lo, hi;
  } charts[] = {{ChartLandDistLo, 0, 1920, 5244}, {ChartLandDistHi, 7000, 2326, 6599}};
  for (const auto &c : charts) {
    for (double oat = -60; oat <= 60; oat += 0.25) {
      std::array<double, 16> below{};
      for (int b = 0; b < 8; ++b) {
        const double band = c.first + 1000 * b;
        SCOPED_TRACE(std::to_string(band) + " ft at " + std::to_string(oat));
        std::array<double, 16> v{};
        for (int slot = 1; slot <= 15; ++slot)
          v[static_cast<size_t>(slot)] = SlotAt(c.chart, band, slot, oat);
        for (int slot = 1; slot <= 15; ++slot) {
          const double x = v[static_cast<size_t>(slot)];
          EXPECT_GE(x, c.lo);
          EXPECT_LE(x, c.hi);
          if (slot > 1) {
            EXPECT_LT(x, v[static_cast<size_t>(slot - 1)]) << "slot " << slot;
          }
          if (b > 0) {
            EXPECT_GT(x, below[static_cast<size_t>(slot)]) << "slot " << slot;
          }
        }
        below = v;
      }
    }
  }
}

} // namespace
} // namespace zarn
