#include "tests/support/chart_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarn::test {

using nlohmann::json;

namespace {

using Check = std::function<std::string(const json &, const ChartProof &)>;

std::string Str(double v) { return std::to_string(v); }

double Value(const Piece &p, double t) {
  return p.c0 + p.c1 * t + p.c2 * t * t + p.c3 * t * t * t + p.c4 * t * t * t * t;
}

bool Same(const Piece &a, const Piece &b) {
  return a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2 && a.c3 == b.c3 && a.c4 == b.c4;
}

Piece Coefs(const json &c) {
  auto k = [&c](const char *key) { return c.contains(key) ? Num(c[key]) : 0.0; };
  return {k("c0"), k("c1"), k("c2"), k("c3"), k("c4")};
}

const Curve &Of(const ChartProof &proof, const json &id) { return *CurveByName(proof, id).curve; }

// The curve of the same name in the chart a statement compares with.
const Curve &OtherOf(const ChartProof &proof, const json &s, const std::string &id) {
  const auto it = proof.charts.find(s["chart"].get<std::string>());
  if (it == proof.charts.end())
    throw std::runtime_error("no curves of chart " + s["chart"].get<std::string>());
  return *CurveByName(ChartProof{it->second, {}, {}}, id).curve;
}

const Piece &PieceAt(const Curve &c, double x) {
  size_t k = 0;
  while (k < c.bp.size() && !(x < c.bp[k]))
    ++k;
  return c.pieces[k];
}

// Index of the piece from breakpoint lo to breakpoint hi, or npos.
size_t PieceBetween(const Curve &c, double lo, double hi) {
  for (size_t i = 0; i + 1 < c.bp.size(); ++i)
    if (c.bp[i] == lo && c.bp[i + 1] == hi)
      return i + 1;
  return std::string::npos;
}

// Temperatures every `step` from lo up to hi (hi itself when closed).
std::vector<double> Steps(double lo, double hi, bool closed, double step) {
  std::vector<double> ts;
  for (int k = 0; lo + step * k < hi || (closed && lo + step * k == hi); ++k)
    ts.push_back(lo + step * k);
  return ts;
}

// --- end pieces ---------------------------------------------------------------

// The first piece (below x, "T<x") or the last (from x, "T>=x") is exactly
// the given polynomial, and x is the end breakpoint.
std::string EndPiece(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  std::smatch m;
  const std::string applies = s["applies"];
  if (!std::regex_match(applies, m, std::regex(R"(T(<|>=|≥)(-?\d+(?:\.\d+)?))")))
    return "cannot read " + applies;
  const double x = std::stod(m[2]);
  const bool first = m[1] == "<";
  if (c.bp.empty() || (first ? c.bp.front() : c.bp.back()) != x)
    return "end piece does not start at " + Str(x);
  return Same(first ? c.pieces.front() : c.pieces.back(), Coefs(s["coefs"])) ? ""
                                                                              : "end piece differs";
}

// The first or last piece is a line (or a constant) of the slope; with bp,
// the end breakpoint is that temperature.
std::string EndSlope(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const bool first = s["end"] == "first";
  const Piece &p = first ? c.pieces.front() : c.pieces.back();
  if (p.c1 != Num(s["slope"]) || p.c2 != 0 || p.c3 != 0 || p.c4 != 0)
    return std::string(first ? "first" : "last") + " piece slope " + Str(p.c1);
  if (s.contains("bp") && (c.bp.empty() || (first ? c.bp.front() : c.bp.back()) != Num(s["bp"])))
    return "end piece does not start at " + Str(Num(s["bp"]));
  return "";
}

std::string PieceBetweenIs(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const size_t i = PieceBetween(c, Num(s["lo"]), Num(s["hi"]));
  if (i == std::string::npos)
    return "no piece between the breakpoints";
  return Same(c.pieces[i], Coefs(s["coefs"])) ? "" : "piece differs";
}

// From lo up to hi the curve is exactly this polynomial, whatever its
// breakpoints in between (the piece may run on past either end).
std::string PieceOn(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  std::vector<double> cuts{lo, hi};
  for (double x : c.bp)
    if (x > lo && x < hi)
      cuts.push_back(x);
  std::sort(cuts.begin(), cuts.end());
  for (size_t i = 1; i < cuts.size(); ++i)
    if (!Same(PieceAt(c, (cuts[i - 1] + cuts[i]) / 2), Coefs(s["coefs"])))
      return "another piece from " + Str(cuts[i - 1]);
  return "";
}

// --- curve identity -------------------------------------------------------------

// Length of [lo, hi] on which the two curves are the same polynomial.
double SameLength(const Curve &a, const Curve &b, double lo, double hi) {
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

// The share (percent of [lo, hi]) on which curves a and b are the same
// polynomial: at least min, at most max, below `below`.
std::string SameShare(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  const double share = SameLength(Of(proof, s["a"]), Of(proof, s["b"]), lo, hi) / (hi - lo) * 100;
  const bool ok = share >= (s.contains("min") ? Num(s["min"]) : 0.0) &&
                  (!s.contains("max") || share <= Num(s["max"])) &&
                  (!s.contains("below") || share < Num(s["below"]));
  return ok ? "" : "the same over " + Str(share) + " %";
}

// --- against another chart --------------------------------------------------------

// One curve: on its side of the other chart's curve from lo to hi, at every
// step and every breakpoint of both. Somewhere over curves: at every step
// above lo, some curve strictly on the other side.
std::string CrossOrder(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), step = Num(s["step"]);
  const bool closed = s["closed"];
  const double sign = s["side"] == "above" ? 1 : -1;
  std::vector<double> ts = Steps(lo, hi, closed, step);
  if (!s.value("somewhere", false)) {
    const std::string id = s["curve"];
    const Curve &mine = Of(proof, id), &other = OtherOf(proof, s, id);
    for (const Curve *c : {&mine, &other})
      for (double x : c->bp)
        if (x >= lo && (x < hi || (closed && x == hi)))
          ts.push_back(x);
    for (double t : ts)
      if (sign * (EvaluateCurve(mine, t) - EvaluateCurve(other, t)) < 0)
        return Str(EvaluateCurve(mine, t)) + " against " + Str(EvaluateCurve(other, t)) + " at " +
               Str(t);
    return "";
  }
  for (double t : ts) {
    if (t == lo)
      continue;
    bool across = false;
    for (const auto &id : s["curves"])
      across = across || sign * (EvaluateCurve(Of(proof, id), t) -
                                 EvaluateCurve(OtherOf(proof, s, id), t)) < 0;
    if (!across)
      return "on the stated side in every curve at " + Str(t);
  }
  return "";
}

// The other chart's curve less this chart's, at x.
std::string CrossDifference(const json &s, const ChartProof &proof) {
  const double x = Num(s["x"]);
  const std::string id = s["curve"];
  const double d = EvaluateCurve(OtherOf(proof, s, id), x) - EvaluateCurve(Of(proof, id), x);
  return std::fabs(d - Num(s["value"])) <= Num(s["tol"]) ? "" : "difference " + Str(d);
}

// The largest of the other chart's curve less this chart's over the curves,
// every step from lo to hi: its value and where.
std::string CrossLargest(const json &s, const ChartProof &proof) {
  double best = -1e300, where = 0;
  for (const auto &id : s["curves"]) {
    const Curve &mine = Of(proof, id), &other = OtherOf(proof, s, id);
    for (double t : Steps(Num(s["lo"]), Num(s["hi"]), true, Num(s["step"]))) {
      const double d = EvaluateCurve(other, t) - EvaluateCurve(mine, t);
      if (d > best) {
        best = d;
        where = t;
      }
    }
  }
  if (std::fabs(best - Num(s["value"])) > Num(s["tol"]) || where != Num(s["x"]))
    return "largest " + Str(best) + " at " + Str(where);
  return "";
}

// --- orders and crossings ---------------------------------------------------------

constexpr double kEps = 1e-9;

// A decimal or a ratio "617/12".
double Ratio(const json &v) {
  const std::string t = v.get<std::string>();
  const auto slash = t.find('/');
  if (slash == std::string::npos)
    return Num(v);
  return std::strtod(t.substr(0, slash).c_str(), nullptr) /
         std::strtod(t.substr(slash + 1).c_str(), nullptr);
}

// Each pair [upper, lower] keeps upper >= lower on [lo, hi], except the
// listed ones: free from `from` (less tol), ordered again after `to` (plus
// tol); reversed: the lower strictly above from `from` (plus tol) to hi.
std::string PairOrder(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), tol = s.contains("tol") ? Num(s["tol"]) : 0;
  const json listed = s.value("exceptions", json::array());
  std::map<std::pair<std::string, std::string>, const json *> exc;
  for (const auto &e : listed)
    exc[{e["pair"][0], e["pair"][1]}] = &e;
  size_t used = 0;
  for (const auto &p : s["pairs"]) {
    const std::string up = p[0], low = p[1];
    const Curve &u = Of(proof, up), &l = Of(proof, low);
    const auto it = exc.find({up, low});
    if (it == exc.end()) {
      if (LeastDifference(u, l, lo, hi) < -kEps)
        return up + " below " + low;
      continue;
    }
    ++used;
    const json &e = *it->second;
    const double a = Num(e["from"]);
    if (a - tol > lo && LeastDifference(u, l, lo, a - tol) < -kEps)
      return up + " below " + low + " outside its exception";
    if (e.contains("to") && Num(e["to"]) + tol < hi && LeastDifference(u, l, Num(e["to"]) + tol, hi) < -kEps)
      return up + " below " + low + " outside its exception";
    if (e.value("reversed", false)) { // strictly above, or by `margin`, from `gap` (default tol) after `from`
      const double d = LeastDifference(l, u, a + (e.contains("gap") ? Num(e["gap"]) : tol), hi);
      if (e.contains("margin") ? d < Num(e["margin"]) - kEps : !(d > 0))
        return low + " not above " + up + " from " + Str(a);
    }
  }
  return used == exc.size() ? "" : "exceptions for pairs not listed";
}

// Equal at `at`; above not below `below` from lo to at, below strictly
// above from at + eps to hi.
std::string Crossing(const json &s, const ChartProof &proof) {
  const double t = Ratio(s["at"]);
  const Curve &u = Of(proof, s["above"]), &l = Of(proof, s["below"]);
  const double d = EvaluateCurve(l, t) - EvaluateCurve(u, t);
  const bool ok = std::fabs(d) < 1e-6 && LeastDifference(u, l, Num(s["lo"]), t - 1e-6) >= -1e-6 &&
                  LeastDifference(l, u, t + Num(s["eps"]), Ratio(s["hi"])) > 0;
  return ok ? "" : "difference " + Str(d) + " at the crossing";
}

// `over` rises above `under` at the onset `at`: equal there within tol,
// strictly above on the whole stretch beyond it (side above: up to `end`,
// default hi; below: down to `end`, default lo), and on the rest of [lo, hi]
// above by at most `allow` (default 0), but in the listed inversions
// [{from, to, most}], where by at most `most`; `complete`: each listed
// inversion is there, its largest excess `most` within tol. `excess`
// {x, value, tol, largest}: over - under at x, and with `largest` the most of
// the stretch there.
std::string OnsetCrossing(const json &s, const ChartProof &proof) {
  const Curve &up = Of(proof, s["over"]), &low = Of(proof, s["under"]);
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), x = Num(s["at"]);
  const double tol = s.contains("tol") ? Num(s["tol"]) : 0.0, eps = s.contains("eps") ? Num(s["eps"]) : 0.001;
  const double d = EvaluateCurve(up, x) - EvaluateCurve(low, x);
  if (std::fabs(d) > tol + 1e-9)
    return "difference " + Str(d) + " at the onset";
  std::pair<double, double> stretch;
  std::vector<std::pair<double, double>> outside;
  if (!s.contains("side") || s["side"] == "above") {
    const double end = s.contains("end") ? Num(s["end"]) : hi;
    stretch = {x + eps, end};
    outside.push_back({lo, x - eps});
    if (end < hi)
      outside.push_back({end + eps, hi});
  } else {
    const double end = s.contains("end") ? Num(s["end"]) : lo;
    stretch = {end, x - eps};
    if (end > lo)
      outside.push_back({lo, end - eps});
    outside.push_back({x + eps, hi});
  }
  const double least = LeastDifference(up, low, stretch.first, stretch.second);
  if (!(stretch.first <= stretch.second) || !(least > kEps))
    return "not above from the onset: least difference " + Str(least);
  // Most of over - under on [a, b]; 0 on an empty span.
  auto most = [&](double a, double b) { return a <= b ? -LeastDifference(low, up, a, b) : 0.0; };
  for (const json &inv : s.value("inversions", json::array())) {
    const double f = Num(inv["from"]), t = Num(inv["to"]), m = most(f, t);
    if (m > Num(inv["most"]) + tol + 1e-9 ||
        (s.value("complete", false) && (m <= kEps || std::fabs(m - Num(inv["most"])) > tol + 1e-9)))
      return "inversion from " + Str(f) + " to " + Str(t) + " by " + Str(m);
    std::vector<std::pair<double, double>> rest;
    for (const auto &[a, b] : outside)
      for (const auto &[u, v] : {std::pair{a, std::min(b, f)}, std::pair{std::max(a, t), b}})
        if (u <= v)
          rest.push_back({u, v});
    outside = rest;
  }
  const double allow = s.contains("allow") ? Num(s["allow"]) : 0.0;
  for (const auto &[a, b] : outside)
    if (most(a, b) > allow + kEps)
      return "above by " + Str(most(a, b)) + " between " + Str(a) + " and " + Str(b);
  if (s.contains("excess")) {
    const json &e = s["excess"];
    const double at = Num(e["x"]), here = EvaluateCurve(up, at) - EvaluateCurve(low, at), etol = Num(e["tol"]);
    if (std::fabs(here - Num(e["value"])) > etol + 1e-9)
      return "excess " + Str(here) + " at " + Str(at);
    if (e.value("largest", false) && most(stretch.first, stretch.second) > here + etol + 1e-9)
      return "excess larger than at " + Str(at) + ": " + Str(most(stretch.first, stretch.second));
  }
  return "";
}

// --- falls -----------------------------------------------------------------------

bool Within(double x, const json &range) {
  return x >= Num(range[0][0]) - Num(range[0][1]) - 1e-6 &&
         x <= Num(range[1][0]) + Num(range[1][1]) + 1e-6;
}

bool Near(double x, const json &b) { return std::fabs(x - Num(b[0])) <= Num(b[1]) + 1e-6; }

// Every curve falls inside the window, its largest fall starting within
// `start` and ending within `end`, by more than `over`; the earliest start,
// latest start and latest end near the stated ones; the group's largest.
std::string Fall(const json &s, const ChartProof &proof) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  std::string most_id;
  FallRun most{0, 0, 0, 0};
  double first_start = 1e300, last_start = -1e300, last_end = -1e300;
  for (const auto &jc : s["curves"]) {
    const std::string id = jc;
    const auto runs = Falls(Of(proof, id), lo, hi);
    const FallRun *r = LargestFall(runs);
    if (!r)
      return id + " does not fall";
    if (!Within(r->t0, s["start"]) || !Within(r->t1, s["end"]))
      return id + " falls from " + Str(r->t0) + " to " + Str(r->t1);
    if (s.contains("over") && !(r->Fall() > Num(s["over"])))
      return id + " falls only " + Str(r->Fall());
    first_start = std::min(first_start, r->t0);
    last_start = std::max(last_start, r->t0);
    last_end = std::max(last_end, r->t1);
    if (most_id.empty() || r->Fall() > most.Fall()) {
      most_id = id;
      most = *r;
    }
  }
  if ((s.contains("first_start") && !Near(first_start, s["first_start"])) ||
      (s.contains("last_start") && !Near(last_start, s["last_start"])) ||
      (s.contains("last_end") && !Near(last_end, s["last_end"])))
    return "falls start " + Str(first_start) + " .. " + Str(last_start) + ", end by " + Str(last_end);
  const json &m = s["most"];
  const bool ok = std::fabs(most.Fall() - Num(m["fall"])) <= Num(m["tol"]) + 1e-6 &&
                  m.value("curve", most_id) == most_id;
  return ok ? "" : "largest " + most_id + ", " + Str(most.Fall());
}

size_t BpIndex(const Curve &c, double x) {
  for (size_t i = 0; i < c.bp.size(); ++i)
    if (c.bp[i] == x)
      return i;
  return c.bp.size();
}

double PieceValue(const Piece &p, double x) {
  const Curve one{{}, std::span<const Piece>(&p, 1)};
  return EvaluateCurve(one, x);
}

// Of all the falls of the curves inside the window, the largest is on
// `curve`, from t0 (v0) to t1 (v1): sampled every 0.01 and on both sides of
// every breakpoint, so within tol + 0.005.
std::string LargestFallIs(const json &s, const ChartProof &proof) {
  struct {
    std::string id;
    double t0, v0, t1, v1;
  } best{"", 0, 0, 0, 0};
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  for (const auto &jc : s["curves"]) {
    const std::string id = jc;
    const Curve &c = Of(proof, id);
    std::vector<std::pair<double, double>> pts;
    for (double x : SamplePoints(c, lo, hi)) {
      const size_t i = BpIndex(c, x);
      if (i < c.bp.size())
        pts.push_back({x, PieceValue(c.pieces[i], x)});
      pts.push_back({x, EvaluateCurve(c, x)});
    }
    size_t start = 0;
    for (size_t i = 1; i <= pts.size(); ++i) {
      if (i < pts.size() && pts[i].second <= pts[i - 1].second + 1e-7) // a step of rounding is no rise
        continue;
      const double fall = pts[start].second - pts[i - 1].second;
      if (fall > best.v0 - best.v1)
        best = {id, pts[start].first, pts[start].second, pts[i - 1].first, pts[i - 1].second};
      start = i;
    }
  }
  const double tol = Num(s["tol"]) + 0.005;
  const bool ok = best.id == s["curve"] && std::fabs(best.t0 - Num(s["t0"])) <= tol &&
                  std::fabs(best.v0 - Num(s["v0"])) <= tol && std::fabs(best.t1 - Num(s["t1"])) <= tol &&
                  std::fabs(best.v1 - Num(s["v1"])) <= tol;
  return ok ? "" : best.id + " falls from " + Str(best.t0) + " to " + Str(best.t1);
}

// --- coefficients ------------------------------------------------------------------

bool HasDecimals(double v, int dp) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", dp, v);
  return std::strtod(buf, nullptr) == v;
}

// Every coefficient within its decimals; an exception (a curve's piece,
// "last" or an index) has its own, with `exact` also the fewest.
std::string Precision(const json &s, const ChartProof &proof) {
  const json listed = s.value("exceptions", json::array());
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const json *exc = nullptr;
      for (const auto &e : listed)
        if (e["curve"] == id && (e["piece"] == "last" ? i + 1 == c.pieces.size()
                                                       : e["piece"].is_number() && e["piece"] == i))
          exc = &e;
      const Piece &p = c.pieces[i];
      const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
      for (const auto &[k, n] : s["decimals"].items()) {
        int want = n.get<int>();
        bool exact = false;
        if (exc && (*exc)["decimals"].contains(k)) {
          want = (*exc)["decimals"][k].get<int>();
          exact = exc->value("exact", false);
        }
        const double v = coef[k[1] - '0'];
        if (!HasDecimals(v, want) || (exact && want > 0 && HasDecimals(v, want - 1)))
          return id.get<std::string>() + " piece " + std::to_string(i) + ": " + k + " = " + Str(v);
      }
    }
  }
  return "";
}

// --- breakpoints and steps -----------------------------------------------------

// Value at breakpoint x of the piece below it (the curve's own summation order).
double BelowAt(const NamedCurve &nc, double x) {
  const size_t i = BpIndex(*nc.curve, x);
  if (i == nc.curve->bp.size())
    throw std::runtime_error(std::string("no breakpoint at ") + Str(x) + " in " + nc.id);
  const Curve piece{{}, nc.curve->pieces.subspan(i, 1)};
  return EvaluateCurve(piece, x, nc.order);
}

// At breakpoint x: the piece below gives `below`, the piece from x `above`,
// the step between them `step`, each within tol.
std::string Breakpoint(const json &s, const ChartProof &proof) {
  const NamedCurve &nc = CurveByName(proof, s["curve"]);
  const double x = Num(s["x"]), tol = Num(s["tol"]) + 1e-9;
  const double below = BelowAt(nc, x), above = EvaluateCurve(*nc.curve, x, nc.order);
  if (s.contains("below") && std::fabs(below - Num(s["below"])) > tol)
    return "below " + Str(below);
  if (s.contains("above") && std::fabs(above - Num(s["above"])) > tol)
    return "above " + Str(above);
  if (s.contains("step") && std::fabs(above - below - Num(s["step"])) > tol)
    return "step " + Str(above - below);
  return "";
}

// Every step at a breakpoint smaller than `limit`, but the listed ones.
std::string StepsBelow(const json &s, const ChartProof &proof) {
  for (const auto &id : s["curves"]) {
    const NamedCurve &nc = CurveByName(proof, id);
    for (double b : nc.curve->bp) {
      bool skipped = false;
      for (const auto &k : s["skip"])
        skipped = skipped || (k["curve"] == id && Num(k["x"]) == b);
      const double step = EvaluateCurve(*nc.curve, b, nc.order) - BelowAt(nc, b);
      if (!skipped && !(std::fabs(step) < Num(s["limit"])))
        return id.get<std::string>() + " steps " + Str(step) + " at " + Str(b);
    }
  }
  return "";
}

int DegreeOf(const Piece &p) {
  return p.c4 != 0 ? 4 : p.c3 != 0 ? 3 : p.c2 != 0 ? 2 : p.c1 != 0 ? 1 : 0;
}

std::string PieceDegree(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const size_t i = BpIndex(c, Num(s["x"]));
  if (i == c.bp.size())
    return "no breakpoint there";
  return DegreeOf(c.pieces[i + 1]) == s["degree"].get<int>() ? "" : "degree differs";
}

// Every first and last piece a line, no piece above degree 2.
std::string EndsLinear(const json &s, const ChartProof &proof) {
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    if (DegreeOf(c.pieces.front()) != 1 || DegreeOf(c.pieces.back()) != 1)
      return id;
    for (const Piece &p : c.pieces)
      if (DegreeOf(p) > 2)
        return id;
  }
  return "";
}

// The least and greatest slope of the first pieces, and of the last.
std::string EndSlopeRange(const json &s, const ChartProof &proof) {
  double f0 = 1e300, f1 = -1e300, l0 = 1e300, l1 = -1e300;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    f0 = std::min(f0, c.pieces.front().c1);
    f1 = std::max(f1, c.pieces.front().c1);
    l0 = std::min(l0, c.pieces.back().c1);
    l1 = std::max(l1, c.pieces.back().c1);
  }
  const bool ok = f0 == Num(s["first"][0]) && f1 == Num(s["first"][1]) && l0 == Num(s["last"][0]) &&
                  l1 == Num(s["last"][1]);
  return ok ? "" : "slopes " + Str(f0) + ".." + Str(f1) + ", " + Str(l0) + ".." + Str(l1);
}

// --- two curves at a point or over a stretch ------------------------------------

std::string Above(const json &s, const ChartProof &proof) {
  const double x = Num(s["x"]);
  const NamedCurve &u = CurveByName(proof, s["upper"]), &l = CurveByName(proof, s["lower"]);
  const double d = EvaluateCurve(*u.curve, x, u.order) - EvaluateCurve(*l.curve, x, l.order);
  return d > 0 ? "" : "lies below by " + Str(-d);
}

// Over `range`, upper >= lower except from lo to hi (within tol), where lower
// is strictly above; the largest excess `diff`, reached at `at`.
std::string Inversion(const json &s, const ChartProof &proof) {
  const Curve &up = Of(proof, s["upper"]), &low = Of(proof, s["lower"]);
  const double a = Num(s["lo"]), b = Num(s["hi"]), tol = Num(s["tol"]);
  const double r0 = Num(s["range"][0]), r1 = Num(s["range"][1]);
  bool ok = LeastDifference(up, low, r0, a - tol) >= -kEps && LeastDifference(up, low, b + tol, r1) >= -kEps &&
            LeastDifference(low, up, a + tol, b - tol) > 0;
  const double worst = -LeastDifference(up, low, a, b);
  const double at = Num(s["at"]);
  const double here = EvaluateCurve(low, at) - EvaluateCurve(up, at);
  ok = ok && std::fabs(worst - Num(s["diff"])) <= tol + 1e-6 && std::fabs(here - worst) <= tol + 1e-6;
  return ok ? "" : "largest " + Str(worst) + ", " + Str(here) + " at the stated temperature";
}

// --- counts and complete lists over a set of curves --------------------------------

// The least and greatest value of the curves on [lo, hi] (sampled with every
// breakpoint and vertex, to 1e-6).
std::string ValueExtent(const json &s, const ChartProof &proof) {
  double mn = 1e300, mx = -1e300;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (double x : SamplePoints(c, Num(s["lo"]), Num(s["hi"]))) {
      mn = std::min(mn, EvaluateCurve(c, x));
      mx = std::max(mx, EvaluateCurve(c, x));
    }
  }
  const bool ok = std::fabs(mn - Num(s["min"])) < 1e-6 && std::fabs(mx - Num(s["max"])) < 1e-6;
  return ok ? "" : "range " + Str(mn) + " .. " + Str(mx);
}

// The curve's lowest value on [lo, hi] (to less than tol) is reached from
// `from` to `to`, and nowhere farther than `slack` outside them.
std::string LowestAt(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  auto least = [&c](double a, double b) {
    double m = 1e300;
    for (double x : SamplePoints(c, a, b))
      m = std::min(m, EvaluateCurve(c, x));
    return a == b ? EvaluateCurve(c, a) : m;
  };
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), from = Num(s["from"]), to = Num(s["to"]);
  const double tol = Num(s["tol"]), slack = s.contains("slack") ? Num(s["slack"]) : 0.0;
  const double m = least(lo, hi);
  if (least(from, to) >= m + tol - 1e-9)
    return "lowest " + Str(m) + " not reached from " + Str(from) + " to " + Str(to);
  for (const auto &[a, b] : {std::pair{lo, from - slack}, std::pair{to + slack, hi}})
    if (a <= b && least(a, b) < m + tol - 1e-9)
      return "lowest " + Str(m) + " also between " + Str(a) + " and " + Str(b);
  return "";
}

// So many pieces of each listed degree; with `breakpoints`, so many in all.
std::string DegreeCounts(const json &s, const ChartProof &proof) {
  std::map<std::string, int> got;
  size_t bps = 0;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    bps += c.bp.size();
    for (const Piece &p : c.pieces)
      ++got[std::to_string(DegreeOf(p))];
  }
  for (const auto &[d, n] : s["degrees"].items())
    if (got[d] != n.get<int>())
      return std::to_string(got[d]) + " pieces of degree " + d;
  if (s.contains("breakpoints") && bps != s["breakpoints"].get<size_t>())
    return std::to_string(bps) + " breakpoints";
  return "";
}

// Exactly the listed pieces [curve, index, c0] have a negative c0.
std::string NegativeConstants(const json &s, const ChartProof &proof) {
  std::map<std::pair<std::string, size_t>, double> want, got;
  for (const auto &p : s["pieces"])
    want[{p[0].get<std::string>(), p[1].get<size_t>()}] = Num(p[2]);
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.pieces.size(); ++i)
      if (c.pieces[i].c0 < 0)
        got[{id, i}] = c.pieces[i].c0;
  }
  return got == want ? "" : std::to_string(got.size()) + " negative c0";
}

// Exactly at the listed [curve, breakpoint] both sides are one polynomial.
std::string SamePolynomial(const json &s, const ChartProof &proof) {
  std::set<std::pair<std::string, double>> want, got;
  for (const auto &a : s["at"])
    want.insert({a[0].get<std::string>(), Num(a[1])});
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.bp.size(); ++i)
      if (Same(c.pieces[i], c.pieces[i + 1]))
        got.insert({id, c.bp[i]});
  }
  return got == want ? "" : std::to_string(got.size()) + " breakpoints between one polynomial";
}

// Exactly the listed [curve, start (null: the first piece), value] are
// constant pieces.
std::string ConstantPieces(const json &s, const ChartProof &proof) {
  std::set<std::tuple<std::string, double, double>> want, got;
  for (const auto &a : s["at"])
    want.insert({a[0].get<std::string>(), a[1].is_null() ? -INFINITY : Num(a[1]), Num(a[2])});
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.pieces.size(); ++i)
      if (DegreeOf(c.pieces[i]) == 0)
        got.insert({id, i ? c.bp[i - 1] : -INFINITY, c.pieces[i].c0});
  }
  return got == want ? "" : std::to_string(got.size()) + " constant pieces";
}

// Each listed value is the coefficient `coef` of some piece of the curves.
std::string CoefExamples(const json &s, const ChartProof &proof) {
  const int k = s["coef"].get<std::string>()[1] - '0';
  for (const auto &v : s["values"]) {
    bool held = false;
    for (const auto &id : s["curves"])
      for (const Piece &p : Of(proof, id).pieces) {
        const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
        held = held || coef[k] == Num(v);
      }
    if (!held)
      return "no piece holds " + v.get<std::string>();
  }
  return "";
}

// Of the curves, exactly the listed pieces ([curve, start], null: the first)
// have the degree, or (`listed`) exactly the listed curves hold a piece of it.
std::string DegreePlaces(const json &s, const ChartProof &proof) {
  const int d = s["degree"].get<int>();
  const bool by_piece = s.contains("pieces");
  std::set<std::pair<std::string, double>> want, got;
  for (const auto &e : by_piece ? s["pieces"] : s["listed"])
    want.insert(by_piece ? std::pair{e[0].get<std::string>(), e[1].is_null() ? -INFINITY : Num(e[1])}
                         : std::pair{e.get<std::string>(), 0.0});
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.pieces.size(); ++i)
      if (DegreeOf(c.pieces[i]) == d)
        got.insert({id, by_piece ? (i ? c.bp[i - 1] : -INFINITY) : 0.0});
  }
  return got == want ? "" : std::to_string(got.size()) + " places of degree " + std::to_string(d);
}

// A piece from breakpoint lo to breakpoint hi of the degree.
std::string PieceSpan(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const size_t i = PieceBetween(c, Num(s["lo"]), Num(s["hi"]));
  if (i == std::string::npos)
    return "no piece between the breakpoints";
  return DegreeOf(c.pieces[i]) == s["degree"].get<int>() ? "" : "degree " + std::to_string(DegreeOf(c.pieces[i]));
}

// The steps at the breakpoints: so many of each size in `counts` (the sizes
// of `at` exactly at those places, the others inside `window`), `tiny` below
// `tiny_below`, the `listed` ones apart, no other; with `each_group`, every
// group holds a step of that size.
std::string StepCensus(const json &s, const ChartProof &proof) {
  std::map<std::string, int> counts;
  int tiny = 0, listed_found = 0;
  std::set<std::pair<std::string, double>> listed;
  const json listed_at = s.value("listed", json::array());
  for (const auto &l : listed_at)
    listed.insert({l[0].get<std::string>(), Num(l[1])});
  std::map<std::pair<std::string, double>, std::string> at;
  const json at_sizes = s.value("at", json::object());
  for (const auto &[size, where] : at_sizes.items())
    for (const auto &w : where)
      at[{w[0].get<std::string>(), Num(w[1])}] = size;
  const double lo = s.contains("window") ? Num(s["window"][0]) : -1e9;
  const double hi = s.contains("window") ? Num(s["window"][1]) : 1e9;
  std::map<std::string, std::set<std::string>> sized_at;
  std::string other;
  for (const auto &jid : s["curves"]) {
    const std::string id = jid;
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.bp.size(); ++i) {
      const double b = c.bp[i];
      const double d = std::fabs(PieceValue(c.pieces[i + 1], b) - PieceValue(c.pieces[i], b));
      if (d < 1e-7)
        continue;
      char key[16];
      std::snprintf(key, sizeof key, "%.1f", d);
      const bool on_tenth = std::fabs(d - std::strtod(key, nullptr)) < 1e-6;
      if (d < Num(s["tiny_below"])) {
        ++tiny;
      } else if (listed.count({id, b})) {
        ++listed_found;
      } else if (at.count({id, b}) && on_tenth && at.at({id, b}) == key) {
        ++counts[key];
      } else if (on_tenth && s["counts"].contains(key) &&
                 !s.value("at", json::object()).contains(key) && b >= lo && b <= hi) {
        ++counts[key];
        sized_at[key].insert(id);
      } else if (other.empty()) {
        other = id + " at " + std::to_string(b) + " by " + std::to_string(d);
      }
    }
  }
  std::map<std::string, int> want;
  for (const auto &[k, v] : s["counts"].items())
    want[k] = v.get<int>();
  bool ok = counts == want && tiny == s["tiny"].get<int>() && other.empty() &&
            listed_found == static_cast<int>(listed.size());
  if (s.contains("each_group"))
    for (const auto &g : s["each_group"]["groups"]) {
      const auto &with = sized_at[s["each_group"]["size"].get<std::string>()];
      ok = ok && std::any_of(g.begin(), g.end(), [&](const json &c) { return with.count(c) > 0; });
    }
  std::ostringstream o;
  o << "tiny " << tiny << ", listed " << listed_found;
  for (const auto &[k, v] : counts)
    o << ", " << k << ": " << v;
  if (!other.empty())
    o << ", other " << other;
  return ok ? "" : o.str();
}

// The steps smaller than `below`: exactly the listed ones (signed), or each
// within the size range at the last breakpoint of one of the named curves.
std::string SmallSteps(const json &s, const ChartProof &proof) {
  std::map<std::pair<std::string, double>, double> got;
  for (const auto &jid : s["curves"]) {
    const std::string id = jid;
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.bp.size(); ++i) {
      const double d = PieceValue(c.pieces[i + 1], c.bp[i]) - PieceValue(c.pieces[i], c.bp[i]);
      if (std::fabs(d) > 1e-7 && std::fabs(d) < Num(s["below"]))
        got[{id, c.bp[i]}] = d;
    }
  }
  std::map<std::pair<std::string, double>, double> want;
  if (s.contains("at")) {
    for (const auto &a : s["at"])
      want[{a[0].get<std::string>(), Num(a[1])}] = Num(a[2]);
  } else {
    for (const auto &c : s["last_of"])
      want[{c.get<std::string>(), Of(proof, c).bp.back()}] = 0;
  }
  if (got.size() != want.size())
    return std::to_string(got.size()) + " small steps";
  for (const auto &[at, d] : got) {
    if (!want.count(at))
      return at.first + " steps at " + std::to_string(at.second);
    const bool ok = s.contains("at") ? std::fabs(d - want[at]) < 1e-6
                                     : std::fabs(d) >= Num(s["size"][0]) - 1e-9 &&
                                           std::fabs(d) <= Num(s["size"][1]) + 1e-9;
    if (!ok)
      return at.first + " steps by " + std::to_string(d);
  }
  return "";
}

// Above t the unlisted neighbouring rows keep their order on their extended
// last lines: the heavier one longer at t and at least as steep.

// Above t every pair [upper, lower] but the listed ones keeps its order on
// its extended last lines: both past their last breakpoints by t, upper not
// below lower at t and at least as steep.
std::string PairsBeyond(const json &s, const ChartProof &proof) {
  const double t = Num(s["t"]);
  std::set<std::pair<std::string, std::string>> listed;
  for (const auto &x : s["listed"])
    listed.insert({x[0].get<std::string>(), x[1].get<std::string>()});
  for (const auto &p : s["pairs"]) {
    const std::string h = p[0], l = p[1];
    if (listed.count({h, l}))
      continue;
    const Curve &ch = Of(proof, h), &cl = Of(proof, l);
    const bool ok = ch.bp.back() <= t && cl.bp.back() <= t && EvaluateCurve(ch, t) >= EvaluateCurve(cl, t) &&
                    cl.pieces.back().c1 <= ch.pieces.back().c1;
    if (!ok)
      return l + " crosses " + h + " above " + Str(t);
  }
  return "";
}

// Over rows (per band, ascending, its curves in slot order): the last
// breakpoint (with grid_step, the top one on that grid) never falls along a
// band's curves and never rises from one band to the next.
std::string BreakpointOrder(const json &s, const ChartProof &proof) {
  auto key = [&](const json &id) {
    double top = -1e300;
    for (double b : Of(proof, id).bp)
      if (!s.contains("grid_step") || std::fmod(b, Num(s["grid_step"])) == 0)
        top = std::max(top, b);
    return top;
  };
  const json &rows = s["rows"];
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t k = 0; k < rows[i].size(); ++k)
      if ((k + 1 < rows[i].size() && key(rows[i][k]) > key(rows[i][k + 1])) ||
          (i + 1 < rows.size() && key(rows[i + 1][k]) > key(rows[i][k])))
        return rows[i][k].get<std::string>() + " out of order";
  return "";
}

// So many pieces fall inside the window; the listed ones ([curve, piece
// start]) by more than `over`, every other by less than `under`.
std::string FallingPieces(const json &s, const ChartProof &proof) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  std::set<std::pair<std::string, double>> listed;
  for (const auto &l : s["listed"])
    listed.insert({l[0].get<std::string>(), Num(l[1])});
  int n = 0;
  std::string wrong;
  for (const auto &jid : s["curves"]) {
    const std::string id = jid;
    const Curve &c = Of(proof, id);
    std::vector<double> edges{lo};
    for (double b : c.bp)
      if (b > lo && b < hi)
        edges.push_back(b);
    edges.push_back(hi);
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
      const auto runs = Falls(c, edges[i], edges[i + 1]);
      const FallRun *r = LargestFall(runs);
      if (!r)
        continue;
      ++n;
      const bool big = listed.erase({id, edges[i]}) > 0;
      if ((big && !(r->Fall() > Num(s["over"]))) || (!big && !(r->Fall() < Num(s["under"]))))
        wrong = id + " from " + Str(edges[i]) + " falls " + Str(r->Fall());
    }
  }
  if (n != s["count"].get<int>() || !wrong.empty() || !listed.empty())
    return std::to_string(n) + " falling pieces; " + wrong +
           (listed.empty() ? "" : "; " + listed.begin()->first + " does not fall");
  return "";
}

// In every group some curve falls inside the window, and only curves of `allowed`.
std::string FallingRows(const json &s, const ChartProof &proof) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  std::set<std::string> allowed;
  for (const auto &c : s["allowed"])
    allowed.insert(c);
  for (const auto &g : s["groups"]) {
    bool some = false;
    for (const auto &id : g) {
      if (Falls(Of(proof, id), lo, hi).empty())
        continue;
      if (!allowed.count(id))
        return id.get<std::string>() + " falls";
      some = true;
    }
    if (!some)
      return "no row of " + g[0].get<std::string>() + "'s group falls";
  }
  return "";
}

// Each curve has exactly `count` breakpoints.
std::string BreakpointCount(const json &s, const ChartProof &proof) {
  for (const auto &id : s["curves"])
    if (Of(proof, id).bp.size() != s["count"].get<size_t>())
      return id.get<std::string>() + " has " + std::to_string(Of(proof, id).bp.size()) + " breakpoints";
  return "";
}

// The two curves of each pair within `max` of each other on [lo, hi].
std::string PairWithin(const json &s, const ChartProof &proof) {
  const double most = Num(s["max"]), lo = Num(s["lo"]), hi = Num(s["hi"]);
  for (const auto &p : s["pairs"]) {
    const Curve &a = Of(proof, p[0]), &b = Of(proof, p[1]);
    if (LeastDifference(a, b, lo, hi) < -most - kEps || LeastDifference(b, a, lo, hi) < -most - kEps)
      return p[0].get<std::string>() + " and " + p[1].get<std::string>() + " further apart";
  }
  return "";
}

bool Listed(const json &list, const json &id) {
  return std::any_of(list.begin(), list.end(), [&](const json &v) { return v == id; });
}

// Every piece of a speed chart's curves against its stated vocabulary:
// whole-knot plateaus within range, whole knots at finite bounds, the largest
// step at its listed places only, the bounded rises and falls (but the
// excepted curves), at most one piece not level in `one_feature` (but the
// excepted), `common_count` linear pieces of the common slopes.
std::string PieceVocabulary(const json &s, const ChartProof &proof) {
  const double tol = Num(s["bound_tol"]), largest = Num(s["largest"]);
  int common = 0;
  for (const auto &id : s["curves"]) {
    const std::string cid = id;
    const Curve &c = Of(proof, id);
    int moving = 0;
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const Piece &p = c.pieces[i];
      const int d = DegreeOf(p);
      moving += d > 0;
      if (d == 0 && (p.c0 != std::round(p.c0) || p.c0 < Num(s["plateau_min"]) || p.c0 > Num(s["plateau_max"])))
        return cid + ": plateau " + Str(p.c0);
      for (size_t j : {i - 1, i})
        if (j < c.bp.size() && std::fabs(Value(p, c.bp[j]) - std::round(Value(p, c.bp[j]))) > tol + 1e-9)
          return cid + ": no whole knot at " + Str(c.bp[j]);
      if (i > 0) {
        const double x = c.bp[i - 1], step = std::fabs(Value(p, x) - Value(c.pieces[i - 1], x));
        bool at = false;
        for (const auto &e : s["largest_at"])
          at = at || (e[0] == cid && Num(e[1]) == x);
        if (step > largest + 1e-9 || (step > largest - 1e-9) != at)
          return cid + ": mismatch " + Str(step) + " at " + Str(x);
      }
      if (d == 1)
        common += p.c1 == Num(s["common_slopes"][0]) || p.c1 == Num(s["common_slopes"][1]);
      if (d != 1 || i == 0 || i + 1 == c.pieces.size())
        continue;
      const double span = c.bp[i] - c.bp[i - 1];
      if (p.c1 > 0 && !Listed(s["rise_except"], id) && (p.c1 != Num(s["rise"]) || span != Num(s["rise_span"])))
        return cid + ": rise over " + Str(span);
      if (p.c1 < 0 && !Listed(s["fall_except"], id) &&
          (p.c1 != Num(s["fall"]) || std::fmod(span, Num(s["fall_step"])) != 0 || span > Num(s["fall_max"])))
        return cid + ": fall over " + Str(span);
    }
    if (moving > 1 && Listed(s["one_feature"], id) && !Listed(s["one_feature_except"], id))
      return cid + ": " + std::to_string(moving) + " pieces not level";
  }
  return common == s["common_count"].get<int>() ? "" : std::to_string(common) + " linear pieces of the common slopes";
}

// --- whole procedures ---------------------------------------------------------------

// The input values of a grid: a list, or {from, to, step}.
std::vector<std::string> GridOf(const json &values) {
  std::vector<std::string> out;
  if (values.is_array()) {
    for (const auto &v : values)
      out.push_back(v.get<std::string>());
    return out;
  }
  const double from = Num(values["from"]), to = Num(values["to"]), step = Num(values["step"]);
  for (int k = 0; from + k * step <= to + 1e-9; ++k) {
    std::ostringstream o;
    o.precision(17);
    o << from + k * step;
    out.push_back(o.str());
  }
  return out;
}

// Every procedure named gives the same output at every combination of the
// inputs (a band two charts share, read through both).
std::string SameResults(const json &s, const ChartProof &proof) {
  std::vector<json> combos{json::object()};
  for (const auto &[name, values] : s["inputs"].items()) {
    std::vector<json> more;
    for (const json &c : combos)
      for (const std::string &v : GridOf(values)) {
        json next = c;
        next[name] = v;
        more.push_back(next);
      }
    combos = more;
  }
  for (const json &in : combos) {
    double first = 0;
    for (size_t i = 0; i < s["procedures"].size(); ++i) {
      const auto it = proof.entries.find(s["procedures"][i]);
      if (it == proof.entries.end())
        return "no runner for " + s["procedures"][i].get<std::string>();
      const double v = it->second(in, s["output"]);
      if (i == 0)
        first = v;
      else if (v != first)
        return Str(first) + " against " + Str(v) + " at " + in.dump();
    }
  }
  return "";
}

const std::map<std::string, Check> &Kinds() {
  static const std::map<std::string, Check> kinds = {
      {"end_piece", EndPiece},
      {"end_slope", EndSlope},
      {"piece_between", PieceBetweenIs},
      {"piece_on", PieceOn},
      {"same_share", SameShare},
      {"cross_order", CrossOrder},
      {"cross_difference", CrossDifference},
      {"cross_largest", CrossLargest},
      {"pair_order", PairOrder},
      {"crossing", Crossing},
      {"onset_crossing", OnsetCrossing},
      {"fall", Fall},
      {"largest_fall", LargestFallIs},
      {"precision", Precision},
      {"breakpoint", Breakpoint},
      {"steps_below", StepsBelow},
      {"piece_degree", PieceDegree},
      {"ends_linear", EndsLinear},
      {"end_slope_range", EndSlopeRange},
      {"above", Above},
      {"inversion", Inversion},
      {"value_extent", ValueExtent},
      {"lowest_at", LowestAt},
      {"degree_counts", DegreeCounts},
      {"negative_constants", NegativeConstants},
      {"same_polynomial", SamePolynomial},
      {"constant_pieces", ConstantPieces},
      {"coef_examples", CoefExamples},
      {"degree_places", DegreePlaces},
      {"piece_span", PieceSpan},
      {"step_census", StepCensus},
      {"small_steps", SmallSteps},
      {"pairs_beyond", PairsBeyond},
      {"breakpoint_order", BreakpointOrder},
      {"falling_pieces", FallingPieces},
      {"falling_rows", FallingRows},
      {"breakpoint_count", BreakpointCount},
      {"pair_within", PairWithin},
      {"piece_vocabulary", PieceVocabulary},
      {"same_results", SameResults},
  };
  return kinds;
}

} // namespace

std::vector<double> SamplePoints(const Curve &c, double lo, double hi) {
  std::vector<double> xs;
  for (int i = 0; lo + i * 0.01 <= hi + 1e-12; ++i)
    xs.push_back(lo + i * 0.01);
  for (double x : c.bp)
    if (x > lo && x < hi)
      xs.push_back(x);
  for (const Piece &p : c.pieces)
    if (p.c2 != 0) {
      const double v = -p.c1 / (2 * p.c2);
      if (v > lo && v < hi)
        xs.push_back(v);
    }
  std::sort(xs.begin(), xs.end());
  return xs;
}

std::vector<FallRun> Falls(const Curve &c, double lo, double hi) {
  constexpr double kRound = 1e-7; // rounding of a double evaluation: no rise, no fall
  std::vector<double> cuts{lo, hi};
  for (double b : c.bp)
    if (b > lo && b < hi)
      cuts.push_back(b);
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<double, double>> pts;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1];
    const Piece &p = PieceAt(c, (a + b) / 2);
    pts.push_back({a, PieceValue(p, a)});
    if (p.c2 != 0 && -p.c1 / (2 * p.c2) > a && -p.c1 / (2 * p.c2) < b)
      pts.push_back({-p.c1 / (2 * p.c2), PieceValue(p, -p.c1 / (2 * p.c2))});
    pts.push_back({b, PieceValue(p, b)});
  }
  std::vector<FallRun> out;
  bool in = false;
  FallRun cur{};
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto [x0, v0] = pts[i];
    const auto [x1, v1] = pts[i + 1];
    if (v1 < v0 - kRound || (in && std::fabs(v1 - v0) <= kRound)) {
      cur = in ? FallRun{cur.t0, cur.v0, x1, v1} : FallRun{x0, v0, x1, v1};
      in = true;
    } else {
      if (in && cur.t1 > cur.t0)
        out.push_back(cur);
      in = false;
    }
  }
  if (in && cur.t1 > cur.t0)
    out.push_back(cur);
  return out;
}

const FallRun *LargestFall(const std::vector<FallRun> &runs) {
  const FallRun *best = nullptr;
  for (const FallRun &r : runs)
    if (!best || r.Fall() > best->Fall())
      best = &r;
  return best;
}

double LeastDifference(const Curve &u, const Curve &l, double lo, double hi) {
  std::vector<double> cuts{lo, hi};
  for (const Curve *c : {&u, &l})
    for (double x : c->bp)
      if (x > lo && x < hi)
        cuts.push_back(x);
  std::sort(cuts.begin(), cuts.end());
  double worst = 1e300;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1];
    if (!(b > a))
      continue;
    const double mid = (a + b) / 2;
    const Piece &pu = PieceAt(u, mid), &pl = PieceAt(l, mid);
    std::vector<double> xs{a, b};
    const double d2 = pu.c2 - pl.c2, d1 = pu.c1 - pl.c1;
    if (pu.c3 != pl.c3 || pu.c4 != pl.c4) { // above degree 2: a fine sample, as the generator's verifier
      for (int k = 1; k < 400; ++k)
        xs.push_back(a + (b - a) * k / 400);
    } else if (d2 != 0 && -d1 / (2 * d2) > a && -d1 / (2 * d2) < b) {
      xs.push_back(-d1 / (2 * d2));
    }
    for (double x : xs)
      worst = std::min(worst, PieceValue(pu, x) - PieceValue(pl, x));
  }
  return worst;
}

std::optional<std::string> CheckGenericKind(const json &s, const ChartProof &proof) {
  const auto it = Kinds().find(s["kind"].get<std::string>());
  if (it == Kinds().end())
    return std::nullopt;
  return it->second(s, proof);
}

} // namespace zarn::test
