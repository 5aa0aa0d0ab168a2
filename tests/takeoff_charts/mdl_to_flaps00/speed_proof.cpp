#include "tests/takeoff_charts/mdl_to_flaps00/speed_proof.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/performance_state.h"

namespace zarn::test {

using nlohmann::json;

namespace {

// Index of the piece from breakpoint lo to breakpoint hi, or npos.
size_t PieceBetween(const Curve &c, double lo, double hi) {
  for (size_t i = 0; i + 1 < c.bp.size(); ++i)
    if (c.bp[i] == lo && c.bp[i + 1] == hi)
      return i + 1;
  return std::string::npos;
}

double Value(const Piece &p, double t) {
  return p.c0 + p.c1 * t + p.c2 * t * t + p.c3 * t * t * t + p.c4 * t * t * t * t;
}

// One cubic piece from lo to hi that moves 2 kt between whole knots around v.
std::string CheckCubicStep(const json &s, const ChartProof &proof, double sign) {
  const NamedCurve &nc = CurveByName(proof, s["curve"]);
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), v = Num(s["v"]);
  const size_t i = PieceBetween(*nc.curve, lo, hi);
  if (i == std::string::npos)
    return "no piece from " + std::to_string(lo) + " to " + std::to_string(hi);
  const Piece &p = nc.curve->pieces[i];
  if (p.c3 != sign * 0.002666667 || p.c4 != 0)
    return "not the cubic step";
  if (std::fabs(Value(p, lo) - (v - sign)) > 0.00015 ||
      std::fabs(Value(p, hi) - (v + sign)) > 0.00015)
    return "ends miss the whole knots";
  return "";
}

std::string CheckEndPiece(const json &s, const ChartProof &proof) {
  const NamedCurve &nc = CurveByName(proof, s["curve"]);
  std::smatch m;
  const std::string applies = s["applies"];
  if (!std::regex_match(applies, m, std::regex(R"(T(<|>=|≥)(-?\d+))")))
    return "cannot read " + applies;
  const double x = std::stod(m[2]);
  const Curve &c = *nc.curve;
  const bool first = m[1] == "<";
  if (c.bp.empty() || (first ? c.bp.front() : c.bp.back()) != x)
    return "end piece does not start at " + std::to_string(x);
  const Piece &p = first ? c.pieces.front() : c.pieces.back();
  const double c0 = s["coefs"].contains("c0") ? Num(s["coefs"]["c0"]) : 0.0;
  const double c1 = s["coefs"].contains("c1") ? Num(s["coefs"]["c1"]) : 0.0;
  if (p.c0 != c0 || p.c1 != c1 || p.c2 != 0 || p.c3 != 0)
    return "end piece differs";
  return "";
}

// The piece below the first breakpoint is linear with the given slope.
std::string CheckFirstSlope(const json &s, const ChartProof &proof) {
  const Piece &p = CurveByName(proof, s["curve"]).curve->pieces.front();
  if (p.c1 != Num(s["slope"]) || p.c2 != 0 || p.c3 != 0 || p.c4 != 0)
    return "first piece slope " + std::to_string(p.c1);
  return "";
}

// Temperatures every 0.25 degC from lo up to hi (hi itself when closed).
std::vector<double> Samples(double lo, double hi, bool closed) {
  std::vector<double> ts;
  for (int k = 0; lo + 0.25 * k < hi || (closed && lo + 0.25 * k == hi); ++k)
    ts.push_back(lo + 0.25 * k);
  return ts;
}

// VR against V1. One row: VR not below V1 from lo to hi, sampled and on
// every breakpoint of both rows. A band (somewhere): VR below V1 in at least
// one row at every sampled temperature above lo.
std::string CheckVrRelation(const json &s, const ChartProof &v1, const ChartProof &vr) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  const bool closed = s["closed"];
  std::vector<double> ts = Samples(lo, hi, closed);
  if (!s["somewhere"]) {
    const Curve &a = *CurveByName(v1, s["curve"]).curve;
    const Curve &b = *CurveByName(vr, s["curve"]).curve;
    for (const Curve *c : {&a, &b})
      for (double x : c->bp)
        if (x >= lo && (x < hi || (closed && x == hi)))
          ts.push_back(x);
    for (double t : ts)
      if (EvaluateCurve(b, t) < EvaluateCurve(a, t))
        return "VR " + std::to_string(EvaluateCurve(b, t)) + " below V1 " +
               std::to_string(EvaluateCurve(a, t)) + " at " + std::to_string(t);
    return "";
  }
  const int band = std::stoi(s["band"].get<std::string>());
  std::vector<std::pair<const Curve *, const Curve *>> rows;
  char name[32];
  for (int slot = 0; slot < 17; ++slot) {
    std::snprintf(name, sizeof name, "b%05d.s%02d", band, slot);
    rows.emplace_back(CurveByName(v1, name).curve, CurveByName(vr, name).curve);
  }
  for (double t : ts) {
    if (t == lo)
      continue;
    bool below = false;
    for (const auto &[a, b] : rows)
      below = below || EvaluateCurve(*b, t) < EvaluateCurve(*a, t);
    if (!below)
      return "VR not below V1 in any row at " + std::to_string(t);
  }
  return "";
}

double Last(const Curve &c) { return c.bp.empty() ? -1e300 : c.bp.back(); }

std::string CheckPieceOn(const json &s, const ChartProof &proof) {
  const Curve &c = *CurveByName(proof, s["curve"]).curve;
  const size_t i = PieceBetween(c, Num(s["lo"]), Num(s["hi"]));
  if (i == std::string::npos)
    return "no piece between the breakpoints";
  const Piece &p = c.pieces[i];
  double w[5] = {0, 0, 0, 0, 0};
  for (int k = 0; k < 5; ++k)
    if (s["coefs"].contains("c" + std::to_string(k)))
      w[k] = Num(s["coefs"]["c" + std::to_string(k)]);
  if (p.c0 != w[0] || p.c1 != w[1] || p.c2 != w[2] || p.c3 != w[3] || p.c4 != w[4])
    return "piece differs";
  return "";
}

std::string CheckEndSlope(const json &s, const ChartProof &proof) {
  const Curve &c = *CurveByName(proof, s["curve"]).curve;
  const Piece &p = c.pieces.back();
  if (Last(c) != Num(s["bp"]) || p.c1 != Num(s["slope"]) || p.c2 != 0 || p.c3 != 0 || p.c4 != 0)
    return "last piece slope " + std::to_string(p.c1) + " from " + std::to_string(Last(c));
  return "";
}

bool Same(const Piece &a, const Piece &b) {
  return a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2 && a.c3 == b.c3 && a.c4 == b.c4;
}

const Piece &PieceAt(const Curve &c, double x) {
  size_t k = 0;
  while (k < c.bp.size() && !(x < c.bp[k]))
    ++k;
  return c.pieces[k];
}

// Length of [lo, hi] on which the two curves are the same polynomial.
double SameStretches(const Curve &a, const Curve &b, double lo, double hi) {
  std::vector<double> cuts{lo, hi};
  for (const Curve *c : {&a, &b})
    for (double x : c->bp)
      if (x > lo && x < hi)
        cuts.push_back(x);
  std::sort(cuts.begin(), cuts.end());
  double same = 0;
  for (size_t i = 1; i < cuts.size(); ++i) {
    const double m = (cuts[i - 1] + cuts[i]) / 2;
    if (Same(PieceAt(a, m), PieceAt(b, m)))
      same += cuts[i] - cuts[i - 1];
  }
  return same;
}

std::string CheckEqualShare(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), want = Num(s["share"]);
  const double share =
      SameStretches(*CurveByName(proof, s["a"]).curve, *CurveByName(proof, s["b"]).curve, lo, hi) /
      (hi - lo) * 100;
  if (share < want || share >= want + 5)
    return "equal over " + std::to_string(share) + " %";
  return "";
}

std::string CheckApart(const json &s, const ChartProof &proof) {
  const double same = SameStretches(*CurveByName(proof, s["a"]).curve,
                                    *CurveByName(proof, s["b"]).curve, Num(s["lo"]), Num(s["hi"]));
  return same == 0 ? "" : "the same over " + std::to_string(same) + " degC";
}

// V1 − VR at one temperature, and the largest over every row.
std::string CheckV1MinusVr(const json &s, const ChartProof &v1, const ChartProof &vr) {
  const double x = Num(s["x"]);
  const double d = EvaluateCurve(*CurveByName(v1, s["curve"]).curve, x) -
                   EvaluateCurve(*CurveByName(vr, s["curve"]).curve, x);
  return std::fabs(d - Num(s["value"])) <= 0.005 ? "" : "V1 - VR " + std::to_string(d);
}

std::string CheckV1Shortfall(const json &s, const ChartProof &v1, const ChartProof &vr) {
  double best = -1e300, where = 0;
  for (const NamedCurve &c : vr.curves) {
    const Curve &a = *CurveByName(v1, c.id).curve;
    for (double t : Samples(Num(s["lo"]), Num(s["hi"]), true)) {
      const double d = EvaluateCurve(a, t) - EvaluateCurve(*c.curve, t);
      if (d > best) {
        best = d;
        where = t;
      }
    }
  }
  if (std::fabs(best - Num(s["value"])) > 0.005 || where != Num(s["x"]))
    return "largest " + std::to_string(best) + " at " + std::to_string(where);
  return "";
}

} // namespace

ChartProof VrProof(std::span<const NamedCurve> vr_curves, std::span<const NamedCurve> v1_curves) {
  ChartProof proof = SpeedProof(vr_curves);
  const ChartProof vr{vr_curves, {}, {}};
  const ChartProof v1{v1_curves, {}, {}};
  proof.properties["piece_on"] = [vr](const json &s) { return CheckPieceOn(s, vr); };
  proof.properties["end_slope"] = [vr](const json &s) { return CheckEndSlope(s, vr); };
  proof.properties["equal_share"] = [vr](const json &s) { return CheckEqualShare(s, vr); };
  proof.properties["apart"] = [vr](const json &s) { return CheckApart(s, vr); };
  proof.properties["not_below_v1"] = [v1, vr](const json &s) { return CheckVrRelation(s, v1, vr); };
  proof.properties["v1_minus_vr"] = [v1, vr](const json &s) { return CheckV1MinusVr(s, v1, vr); };
  proof.properties["v1_shortfall"] = [v1, vr](const json &s) {
    return CheckV1Shortfall(s, v1, vr);
  };
  return proof;
}

ChartProof SpeedProof(std::span<const NamedCurve> curves) {
  ChartProof proof{curves, {}, {}};
  const ChartProof plain{curves, {}, {}};
  proof.properties["cubic_step"] = [plain](const json &s) { return CheckCubicStep(s, plain, -1); };
  proof.properties["end_piece"] = [plain](const json &s) { return CheckEndPiece(s, plain); };
  proof.properties["first_slope"] = [plain](const json &s) { return CheckFirstSlope(s, plain); };
  return proof;
}

void AddVrRelation(ChartProof &v1, std::span<const NamedCurve> vr_curves) {
  const ChartProof plain{v1.curves, {}, {}};
  const ChartProof vr{vr_curves, {}, {}};
  v1.properties["not_above_vr"] = [plain, vr](const json &s) {
    return CheckVrRelation(s, plain, vr);
  };
}

double RunChart(void (*chart)(double), double band, double t, double w) {
  PerformanceState &s = State();
  s.OATDegC = t;
  s.GrossWeightLb = w;
  chart(band);
  return s.ChartResult;
}

void ExpectBandsNotHeld(void (*chart)(double)) {
  for (double band : {500.0, 15000.0, -1000.0}) {
    SCOPED_TRACE(band);
    ResetState();
    State().ChartSlot.fill(-7);
    State().ChartResult = 99;
    EXPECT_EQ(RunChart(chart, band, 15, 30000), 0);
    for (double v : State().ChartSlot)
      EXPECT_EQ(v, -7);
  }
}

} // namespace zarn::test
