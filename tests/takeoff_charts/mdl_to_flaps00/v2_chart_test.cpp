#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/speed_chart_curves.h"
#include "tests/takeoff_charts/mdl_to_flaps00/speed_proof.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::CurveByName;
using test::Num;
using test::RunChart;

std::string RowName(const json &band, int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "b%05d.s%02d", std::stoi(band.get<std::string>()), slot);
  return name;
}

// Temperatures every 0.01 degC from lo to hi and every breakpoint between.
std::vector<double> Temperatures(const Curve &a, const Curve &b, double lo, double hi) {
  std::vector<double> ts;
  for (int k = 0; lo + 0.01 * k <= hi + 1e-9; ++k)
    ts.push_back(lo + 0.01 * k);
  for (const Curve *c : {&a, &b})
    for (double x : c->bp)
      if (x >= lo && x <= hi)
        ts.push_back(x);
  return ts;
}

double At(const Curve &c, double t) { return EvaluateCurve(c, t); }

// Above lo, neighbouring rows keep their order except the listed pairs, whose
// lighter row is above the heavier one from just after the onset.
std::string CheckCrossingsAbove(const json &s, const test::ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  for (int slot = 0; slot < 16; ++slot) {
    const std::string h = RowName(s["band"], slot), l = RowName(s["band"], slot + 1);
    const Curve &ch = *CurveByName(proof, h).curve, &cl = *CurveByName(proof, l).curve;
    bool listed = false;
    double onset = hi;
    for (const auto &p : s["pairs"])
      if (p["heavier"] == h && p["lighter"] == l) {
        listed = true;
        onset = Num(p["above"]);
      }
    std::vector<double> ts = Temperatures(ch, cl, lo, hi);
    if (listed) {
      ts.push_back(onset);
      ts.push_back(onset + 0.00001);
    }
    for (double t : ts) {
      const bool crossed = listed && t > onset;
      if (!crossed && At(cl, t) > At(ch, t))
        return l + " above " + h + " at " + std::to_string(t);
      if (crossed && !(At(cl, t) > At(ch, t)))
        return l + " not above " + h + " at " + std::to_string(t);
    }
  }
  return "";
}

// The 17 rows of a band reach exactly the stated least and greatest values.
// Every row of two neighbouring bands within max kt of each other on [lo, hi].
std::string CheckBandStep(const json &s, const test::ChartProof &proof) {
  for (int slot = 0; slot < 17; ++slot) {
    const Curve &a = *CurveByName(proof, RowName(s["band"], slot)).curve;
    const Curve &b = *CurveByName(proof, RowName(s["other"], slot)).curve;
    for (double t : Temperatures(a, b, Num(s["lo"]), Num(s["hi"])))
      if (std::fabs(At(a, t) - At(b, t)) > Num(s["max"]) + 1e-9)
        return "row " + std::to_string(slot) + " differs by " +
               std::to_string(At(a, t) - At(b, t)) + " at " + std::to_string(t);
  }
  return "";
}

double PieceAt(const Piece &p, double t) {
  return p.c0 + p.c1 * t + p.c2 * t * t + p.c3 * t * t * t + p.c4 * t * t * t * t;
}

int Degree(const Piece &p) {
  return p.c4 != 0 ? 4 : p.c3 != 0 ? 3 : p.c2 != 0 ? 2 : p.c1 != 0 ? 1 : 0;
}

bool Listed(const json &list, const std::string &cid) {
  return std::any_of(list.begin(), list.end(), [&](const json &v) { return v == cid; });
}

// Every piece of one row against the piece rules; counts the linear pieces
// of the common slopes into `common`.
std::string CheckRowPieces(const json &s, const std::string &cid, const Curve &c, int &common) {
  const double tol = Num(s["bound_tol"]), largest = Num(s["largest"]);
  int moving = 0;
  for (size_t i = 0; i < c.pieces.size(); ++i) {
    const Piece &p = c.pieces[i];
    const int d = Degree(p);
    moving += d > 0;
    if (d == 0 &&
        (p.c0 != std::round(p.c0) || p.c0 < Num(s["plateau_min"]) || p.c0 > Num(s["plateau_max"])))
      return cid + ": plateau " + std::to_string(p.c0);
    for (size_t j : {i - 1, i})
      if (j < c.bp.size() &&
          std::fabs(PieceAt(p, c.bp[j]) - std::round(PieceAt(p, c.bp[j]))) > tol + 1e-9)
        return cid + ": no whole knot at " + std::to_string(c.bp[j]);
    if (i > 0) {
      const double x = c.bp[i - 1], step = std::fabs(PieceAt(p, x) - PieceAt(c.pieces[i - 1], x));
      bool at = false;
      for (const auto &e : s["largest_at"])
        at = at || (e[0] == cid && Num(e[1]) == x);
      if (step > largest + 1e-9 || (step > largest - 1e-9) != at)
        return cid + ": mismatch " + std::to_string(step) + " at " + std::to_string(x);
    }
    if (d == 1)
      common += p.c1 == Num(s["common_slopes"][0]) || p.c1 == Num(s["common_slopes"][1]);
    if (d != 1 || i == 0 || i + 1 == c.pieces.size())
      continue;
    const double span = c.bp[i] - c.bp[i - 1];
    if (p.c1 > 0 && !Listed(s["rise_except"], cid) &&
        (p.c1 != Num(s["rise"]) || span != Num(s["rise_span"])))
      return cid + ": rise over " + std::to_string(span);
    if (p.c1 < 0 && !Listed(s["fall_except"], cid) &&
        (p.c1 != Num(s["fall"]) || std::fmod(span, Num(s["fall_step"])) != 0 ||
         span > Num(s["fall_max"])))
      return cid + ": fall over " + std::to_string(span);
  }
  const int slot = std::stoi(cid.substr(8));
  if (moving <= 1 || Listed(s["one_feature_except"], cid))
    return "";
  for (const auto &v : s["one_feature_slots"])
    if (v.get<int>() == slot)
      return cid + ": " + std::to_string(moving) + " pieces not level";
  return "";
}

// The one piece of the curve from breakpoint lo to breakpoint hi, or null.
const Piece *PieceFromTo(const json &s, const test::ChartProof &proof) {
  const Curve &c = *CurveByName(proof, s["curve"]).curve;
  for (size_t i = 0; i + 1 < c.bp.size(); ++i)
    if (c.bp[i] == Num(s["lo"]) && c.bp[i + 1] == Num(s["hi"]))
      return &c.pieces[i + 1];
  return nullptr;
}

// One piece from lo to hi, exactly v + a (T - lo)(T - hi) expanded.
std::string CheckQuadPiece(const json &s, const test::ChartProof &proof) {
  const Piece *p = PieceFromTo(s, proof);
  if (p == nullptr)
    return "no piece from " + s["lo"].get<std::string>() + " to " + s["hi"].get<std::string>();
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), v = Num(s["v"]), a = Num(s["a"]);
  const bool same = std::fabs(p->c0 - (v + a * lo * hi)) < 1e-9 &&
                    std::fabs(p->c1 + a * (lo + hi)) < 1e-12 && p->c2 == a && p->c3 == 0 &&
                    p->c4 == 0;
  return same ? "" : "not the stated quadratic";
}

test::ChartProof V2Proof() {
  test::ChartProof proof = test::SpeedProof(V2F00Curves());
  const test::ChartProof plain{V2F00Curves(), {}, {}};
  proof.properties["crossings_above"] = [plain](const json &s) {
    return CheckCrossingsAbove(s, plain);
  };
  proof.properties["band_step"] = [plain](const json &s) { return CheckBandStep(s, plain); };
  proof.properties["piece_rules"] = [](const json &s) {
    int common = 0;
    for (const NamedCurve &nc : V2F00Curves()) {
      const std::string finding = CheckRowPieces(s, nc.id, *nc.curve, common);
      if (!finding.empty())
        return finding;
    }
    return common == s["common_count"].get<int>()
               ? std::string()
               : std::to_string(common) + " linear pieces of the common slopes";
  };
  proof.properties["quad_piece"] = [plain](const json &s) { return CheckQuadPiece(s, plain); };
  proof.properties["bp_count"] = [plain](const json &s) -> std::string {
    const size_t n = CurveByName(plain, s["curve"]).curve->bp.size();
    return n == s["count"].get<size_t>() ? "" : std::to_string(n) + " breakpoints";
  };
  return proof;
}

TEST(ChartV2F00, EveryCatalogueStatementHolds) { test::ProveCatalogue("v2_f00", V2Proof()); }

TEST(ChartV2F00, BandNotHeldLeavesSlotsAndGivesZero) { test::ExpectBandsNotHeld(ChartV2F00); }

TEST(ChartV2F00, WeightsBetweenAndBeyondTheRows) {
  struct {
    const char *name;
    double band, t, w, want;
  } cases[] = {
      {"between rows 7 and 8", 0, 15, 30500, 154.5},
      {"above the heaviest row, rows 0 and 1 equal", 0, 15, 36000, 168},
      {"below the lightest row, extended from 136 and 134", 0, 15, 20000, 132},
      {"lighter row higher above 45 degC", 5000, 50, 32500, 162.5},
      {"on a row weight", 0, 15, 21000, 134},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    EXPECT_NEAR(RunChart(ChartV2F00, c.band, c.t, c.w), c.want, 1e-9);
  }
}

TEST(ChartV2F00, BreakpointTakesThePieceAboveAndEndsExtend) {
  struct {
    const char *name;
    double band, t;
    int slot;
    double want, tol;
  } cases[] = {
      {"on 45 degC: 144 + 0.33333 T", 1000, 45, 5, 158.99985, 1e-9},
      {"just below 45 degC", 1000, 44.9999999, 5, 159, 1e-6},
      {"on -30 degC: the cubic", 14000, -30, 16, 130.999909, 5e-7},
      {"just below -30 degC", 14000, -30.0000001, 16, 131, 1e-6},
      {"55 degC on the falling end piece", 0, 55, 16, 128, 1e-9},
      {"55 degC on the rising end piece", 5000, 55, 5, 164, 1e-9},
      {"-60 degC below the first breakpoint", 14000, -60, 16, 128.5, 1e-9},
      {"dip bottom", 6000, 7.5, 8, 149.875, 1e-9},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    RunChart(ChartV2F00, c.band, c.t, 30000);
    EXPECT_NEAR(State().ChartSlot[static_cast<size_t>(c.slot)], c.want, c.tol);
  }
  ResetState();
  for (double t : {25.0, 40.0, 80.0}) {
    RunChart(ChartV2F00, 0, t, 30000);
    EXPECT_EQ(State().ChartSlot[0], 169) << t;
  }
}

TEST(ChartV2F00, TwoBandEntryInterpolatesInAltitude) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = 15;
  s.GrossWeightLb = 21000;
  s.PressAltFt = 500;
  const double lo = RunChart(ChartV2F00, 0, 15, 21000);
  const double hi = RunChart(ChartV2F00, 1000, 15, 21000);
  s.PressAltFt = 500;
  EXPECT_NEAR(EntryTwoBands(ChartV2F00), (lo + hi) / 2, 1e-9);
  // From 14000 ft the upper band 15000 is not held and reads 0.
  s.PressAltFt = 14000;
  EXPECT_NEAR(EntryTwoBands(ChartV2F00), RunChart(ChartV2F00, 14000, 15, 21000), 1e-9);
}

} // namespace
} // namespace zarn
