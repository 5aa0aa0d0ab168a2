#include "tests/support/chart_kinds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarn::test {

using nlohmann::json;

namespace {

using Check = std::function<std::string(const json &, const ChartProof &)>;

std::string Str(double v) { return std::to_string(v); }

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

const std::map<std::string, Check> &Kinds() {
  static const std::map<std::string, Check> kinds = {
      {"end_piece", EndPiece},
      {"end_slope", EndSlope},
      {"piece_between", PieceBetweenIs},
      {"same_share", SameShare},
      {"cross_order", CrossOrder},
      {"cross_difference", CrossDifference},
      {"cross_largest", CrossLargest},
  };
  return kinds;
}

} // namespace

std::optional<std::string> CheckGenericKind(const json &s, const ChartProof &proof) {
  const auto it = Kinds().find(s["kind"].get<std::string>());
  if (it == Kinds().end())
    return std::nullopt;
  return it->second(s, proof);
}

} // namespace zarn::test
