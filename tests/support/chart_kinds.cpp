#include "tests/support/chart_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/chart.h"
#include "core/performance_state.h"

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
  return *CurveByName(ChartProof{it->second, {}}, id).curve;
}

// The curves of the proof being checked that the evaluator tests from the top
// with a strict greater-than (a value on a breakpoint takes the piece below),
// the proof's own and those of the charts it compares with.
struct FromTop {
  std::vector<const NamedCurve *> key;
  std::set<const Curve *> curves;
};

FromTop &FromTopNow() {
  static thread_local FromTop now;
  return now;
}

void NoteFromTop(const ChartProof &proof) {
  std::vector<const NamedCurve *> key{proof.curves.data()};
  for (const auto &[name, curves] : proof.charts)
    key.push_back(curves.data());
  FromTop &now = FromTopNow();
  if (key == now.key)
    return;
  now.key = key;
  now.curves.clear();
  auto note = [&now](std::span<const NamedCurve> curves) {
    for (const NamedCurve &nc : curves)
      if (nc.on_breakpoint_below)
        now.curves.insert(nc.curve);
  };
  note(proof.curves);
  for (const auto &[name, curves] : proof.charts)
    note(curves);
}

bool TestedFromTop(const Curve &c) { return FromTopNow().curves.count(&c) > 0; }

// The piece the evaluator takes at x.
const Piece &PieceAt(const Curve &c, double x) {
  size_t k = 0;
  if (TestedFromTop(c)) {
    while (k < c.bp.size() && x > c.bp[k])
      ++k;
    return c.pieces[k];
  }
  while (k < c.bp.size() && !(x < c.bp[k]))
    ++k;
  return c.pieces[k];
}

// The curve's value at x as the evaluator gives it.
double ValueAt(const Curve &c, double x) {
  return TestedFromTop(c) ? EvaluateCurveBelow(c, x, SumOrder::HighFirst) : EvaluateCurve(c, x);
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

// x is a breakpoint of the curve, and the piece just below it is exactly
// this polynomial, wherever that piece starts.
std::string PieceEnding(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const auto at = std::find(c.bp.begin(), c.bp.end(), Num(s["x"]));
  if (at == c.bp.end())
    return "no breakpoint at " + s["x"].get<std::string>();
  return Same(c.pieces[static_cast<size_t>(at - c.bp.begin())], Coefs(s["coefs"])) ? "" : "piece below differs";
}

int DegreeOf(const Piece &p);

// Each curve's end piece (first or last) is a line or a constant reaching to
// x: the last breakpoint at or below x (the first at or above it).
std::string EndLinesFrom(const json &s, const ChartProof &proof) {
  const double x = Num(s["x"]);
  const bool first = s["end"] == "first";
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    const Piece &p = first ? c.pieces.front() : c.pieces.back();
    if (DegreeOf(p) > 1)
      return id.get<std::string>() + ": end piece of degree " + std::to_string(DegreeOf(p));
    if (!c.bp.empty() && (first ? c.bp.front() < x : c.bp.back() > x))
      return id.get<std::string>() + ": end piece from " + Str(first ? c.bp.front() : c.bp.back());
  }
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
// breakpoints in between (the piece may run on past either end); a null lo or
// hi: without limit that way (the first or last piece too).
std::string PieceOn(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const double lo = !s["lo"].is_null() ? Num(s["lo"])
                                       : std::min(c.bp.empty() ? Num(s["hi"]) : c.bp.front(), Num(s["hi"])) - 1;
  const double hi = !s["hi"].is_null() ? Num(s["hi"]) : std::max(c.bp.empty() ? lo : c.bp.back(), lo) + 1;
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
      if (sign * (ValueAt(mine, t) - ValueAt(other, t)) < 0)
        return Str(ValueAt(mine, t)) + " against " + Str(ValueAt(other, t)) + " at " +
               Str(t);
    return "";
  }
  for (double t : ts) {
    if (t == lo)
      continue;
    bool across = false;
    for (const auto &id : s["curves"])
      across = across || sign * (ValueAt(Of(proof, id), t) -
                                 ValueAt(OtherOf(proof, s, id), t)) < 0;
    if (!across)
      return "on the stated side in every curve at " + Str(t);
  }
  return "";
}

// The other chart's curve less this chart's, at x.
std::string CrossDifference(const json &s, const ChartProof &proof) {
  const double x = Num(s["x"]);
  const std::string id = s["curve"];
  const double d = ValueAt(OtherOf(proof, s, id), x) - ValueAt(Of(proof, id), x);
  return std::fabs(d - Num(s["value"])) <= Num(s["tol"]) ? "" : "difference " + Str(d);
}

// The largest of the other chart's curve less this chart's over the curves,
// every step from lo to hi: its value and where.
std::string CrossLargest(const json &s, const ChartProof &proof) {
  double best = -1e300, where = 0;
  for (const auto &id : s["curves"]) {
    const Curve &mine = Of(proof, id), &other = OtherOf(proof, s, id);
    for (double t : Steps(Num(s["lo"]), Num(s["hi"]), true, Num(s["step"]))) {
      const double d = ValueAt(other, t) - ValueAt(mine, t);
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

// At x, the rows of each group (in the order the place is to move along)
// where the other chart's curve less this chart's is largest: every row within
// tol of the group's largest holds it. From each group to the next, the first
// and the last of those rows each lie no earlier in the order.
std::string CrossLargestMoves(const json &s, const ChartProof &proof) {
  constexpr double kRound = 1e-9;
  const double x = Num(s["x"]), tol = (s.contains("tol") ? Num(s["tol"]) : 0) + kRound;
  size_t first0 = 0, last0 = 0;
  std::string was;
  for (size_t k = 0; k < s["groups"].size(); ++k) {
    const json &g = s["groups"][k];
    std::vector<double> d;
    for (const auto &id : g)
      d.push_back(ValueAt(OtherOf(proof, s, id), x) - ValueAt(Of(proof, id), x));
    const double top = *std::max_element(d.begin(), d.end());
    size_t first = d.size(), last = 0;
    for (size_t i = 0; i < d.size(); ++i)
      if (d[i] >= top - tol) {
        first = std::min(first, i);
        last = i;
      }
    const std::string here = g[first].get<std::string>() + ".." + g[last].get<std::string>();
    if (k > 0 && (first < first0 || last < last0))
      return "largest on " + here + ", after " + was;
    first0 = first;
    last0 = last;
    was = here;
  }
  return "";
}

// How many stretches, over "curves" together, this chart's curve lies more
// than tol above the other chart's, every step from lo to hi.
std::string CrossStretches(const json &s, const ChartProof &proof) {
  int n = 0;
  for (const auto &id : s["curves"]) {
    const Curve &mine = Of(proof, id), &other = OtherOf(proof, s, id);
    bool was = false;
    for (double t : Steps(Num(s["lo"]), Num(s["hi"]), true, Num(s["step"]))) {
      const bool now = ValueAt(mine, t) - ValueAt(other, t) > Num(s["tol"]);
      n += now && !was;
      was = now;
    }
  }
  if (n != s["count"].get<int>())
    return std::to_string(n) + " stretches";
  return "";
}

// --- against another chart: shares --------------------------------------------------

// This chart's curve and the compared one of an entry of "curves": a name
// stands for the curve of that name in both, a pair names the two.
std::pair<std::string, std::string> Compared(const json &c) {
  if (c.is_string())
    return {c.get<std::string>(), c.get<std::string>()};
  return {c[0].get<std::string>(), c[1].get<std::string>()};
}

struct Term {
  const Curve *curve;
  double weight;
};

double PieceValue(const Piece &p, double x);
size_t BpIndex(const Curve &c, double x);

// The coefficients of the sum of weight · piece at x.
Piece Sum(const std::vector<Term> &terms, double x) {
  Piece p{0, 0, 0, 0, 0};
  for (const Term &t : terms) {
    const Piece &q = PieceAt(*t.curve, x);
    p = {p.c0 + t.weight * q.c0, p.c1 + t.weight * q.c1, p.c2 + t.weight * q.c2, p.c3 + t.weight * q.c3,
         p.c4 + t.weight * q.c4};
  }
  return p;
}

// lo, hi and every breakpoint of the terms between them, ascending.
std::vector<double> Cuts(const std::vector<Term> &terms, double lo, double hi) {
  std::vector<double> cuts{lo, hi};
  for (const Term &t : terms)
    for (double x : t.curve->bp)
      if (x > lo && x < hi)
        cuts.push_back(x);
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

// The spans less the open interval (a, b).
std::vector<std::pair<double, double>> SpansLess(const std::vector<std::pair<double, double>> &spans, double a,
                                                 double b) {
  std::vector<std::pair<double, double>> rest;
  for (const auto &[x, y] : spans)
    for (const auto &[u, v] : {std::pair{x, std::min(y, a)}, std::pair{std::max(x, b), y}})
      if (u <= v)
        rest.push_back({u, v});
  return rest;
}

// The least and the most of a count: n, or [least, most].
std::pair<int, int> CountBounds(const json &n) {
  return n.is_array() ? std::pair{n[0].get<int>(), n[1].get<int>()} : std::pair{n.get<int>(), n.get<int>()};
}

// Least over [lo, hi] of the sum of weight · curve: on each stretch where
// every term keeps one piece the sum is one polynomial, least at an end or
// its vertex (sampled finely above degree 2, as the generator's verifier).
double LeastOf(const std::vector<Term> &terms, double lo, double hi) {
  if (lo == hi) {
    double v = 0;
    for (const Term &t : terms)
      v += t.weight * ValueAt(*t.curve, lo);
    return v;
  }
  const std::vector<double> cuts = Cuts(terms, lo, hi);
  double worst = 1e300;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1];
    if (!(b > a))
      continue;
    std::vector<const Piece *> pieces;
    for (const Term &t : terms)
      pieces.push_back(&PieceAt(*t.curve, (a + b) / 2));
    const Piece p = Sum(terms, (a + b) / 2); // the sum's coefficients: where to look
    std::vector<double> xs{a, b};
    if (p.c3 != 0 || p.c4 != 0) {
      for (int k = 1; k < 400; ++k)
        xs.push_back(a + (b - a) * k / 400);
    } else if (p.c2 != 0 && -p.c1 / (2 * p.c2) > a && -p.c1 / (2 * p.c2) < b) {
      xs.push_back(-p.c1 / (2 * p.c2));
    }
    for (double x : xs) { // each term as the evaluator gives it
      double v = 0;
      for (size_t k = 0; k < terms.size(); ++k)
        v += terms[k].weight * PieceValue(*pieces[k], x);
      worst = std::min(worst, v);
    }
  }
  for (const double x : {lo, hi}) { // an end on a breakpoint takes the piece the evaluator takes there
    double v = 0;
    for (const Term &t : terms)
      v += t.weight * ValueAt(*t.curve, x);
    worst = std::min(worst, v);
  }
  return worst;
}

// This chart's curve as a percentage of the compared curve of "chart",
// within [min, max] at every step from lo to hi, or, without a step,
// everywhere on [lo, hi]. With tol, min and max are the least and greatest
// share to within tol: none passes them by more, each is reached.
std::string CrossRatio(const json &s, const ChartProof &proof) {
  constexpr double kRound = 1e-9; // relative: the shares of double evaluations
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  const bool stated = s.contains("tol");
  const double tol = stated ? Num(s["tol"]) : 0;
  std::vector<std::pair<const Curve *, const Curve *>> pairs;
  for (const auto &c : s["curves"]) {
    const auto [mine, theirs] = Compared(c);
    pairs.push_back({&Of(proof, mine), &OtherOf(proof, s, theirs)});
  }
  if (s.contains("step")) {
    double mn = 1e300, mx = -1e300;
    for (const auto &[mine, theirs] : pairs)
      for (double t : Steps(lo, hi, true, Num(s["step"]))) {
        if (!(ValueAt(*theirs, t) > 0))
          return "a compared value not above zero";
        const double share = ValueAt(*mine, t) / ValueAt(*theirs, t) * 100;
        mn = std::min(mn, share);
        mx = std::max(mx, share);
      }
    const double e = kRound * 100;
    const bool ok = (!s.contains("min") || (mn >= Num(s["min"]) - tol - e && (!stated || mn <= Num(s["min"]) + tol + e))) &&
                    (!s.contains("max") || (mx <= Num(s["max"]) + tol + e && (!stated || mx >= Num(s["max"]) - tol - e)));
    return ok ? "" : "shares " + Str(mn) + " .. " + Str(mx) + " %";
  }
  for (const auto &[mine, theirs] : pairs)
    if (LeastOf({{theirs, 1}}, lo, hi) <= 0)
      return "the compared curve is not above zero";
  for (const auto &[key, sign] : {std::pair{"min", 1.0}, std::pair{"max", -1.0}}) {
    if (!s.contains(key))
      continue;
    const double bound = Num(s[key]) - sign * tol, reach = Num(s[key]) + sign * tol;
    bool reached = false;
    for (const auto &[mine, theirs] : pairs) {
      const double scale = kRound * std::fabs(ValueAt(*theirs, lo));
      if (LeastOf({{mine, sign}, {theirs, -sign * bound / 100}}, lo, hi) < -scale)
        return std::string("passes the ") + key + " share";
      reached = reached || LeastOf({{mine, sign}, {theirs, -sign * reach / 100}}, lo, hi) <= scale;
    }
    if (stated && !reached)
      return std::string("the ") + key + " share is not reached";
  }
  return "";
}

// d = the compared curve of "chart" less this chart's curve, at every step
// from lo to hi: within [min, max] (each optional, widened by tol) but at
// the places of "outside" ({curve, x}; {curve, from[, to]}: any place of it
// on that stretch; or {curve}: any place of it), where d lies outside them
// and within the entry's own min and max when given; exactly the listed
// places lie outside (a stretch or curve-wide entry at one place at least). With "equal", exactly there |d| <= tol. least and greatest (a
// value or [lo, hi], within tol): the least and greatest d of the others;
// greatest_on: every place of the greatest (within tol) on those curves.
std::string CrossBetween(const json &s, const ChartProof &proof) {
  constexpr double kRound = 1e-9;
  const double tol = (s.contains("tol") ? Num(s["tol"]) : 0) + kRound;
  auto inside = [tol](double d, const json &e) {
    return (!e.contains("min") || d >= Num(e["min"]) - tol) && (!e.contains("max") || d <= Num(e["max"]) + tol);
  };
  using Place = std::pair<std::string, std::optional<double>>;
  auto place = [](const json &e) {
    return Place{e["curve"].get<std::string>(), e.contains("x") ? std::optional(Num(e["x"])) : std::nullopt};
  };
  const json listed = s.value("outside", json::array());
  std::map<Place, const json *> outside;
  std::vector<const json *> stretches; // {curve, from[, to]}: found by their index
  for (const auto &e : listed) {
    if (e.contains("from"))
      stretches.push_back(&e);
    else
      outside[place(e)] = &e;
  }
  // the entry a place falls under: its own, a stretch's, the curve's (or none)
  auto entry = [&](const std::string &c, double t) -> std::pair<std::string, const json *> {
    if (outside.count(Place{c, t}) == 0)
      for (std::size_t k = 0; k < stretches.size(); ++k) {
        const json &e = *stretches[k];
        if (e["curve"].get<std::string>() == c && Num(e["from"]) <= t && (!e.contains("to") || t <= Num(e["to"])))
          return {"stretch " + std::to_string(k), &e};
      }
    const Place key = outside.count(Place{c, t}) ? Place{c, t} : Place{c, std::nullopt};
    const auto it = outside.find(key);
    return {key.second ? c + " at " + Str(*key.second) : c, it == outside.end() ? nullptr : it->second};
  };
  std::set<Place> equal;
  std::set<std::string> found;
  for (const auto &e : s.value("equal", json::array()))
    equal.insert(place(e));
  std::vector<double> ordinary;
  std::vector<std::string> where; // the curve of each ordinary place
  for (const auto &c : s["curves"]) {
    const auto [mine, theirs] = Compared(c);
    const Curve &m = Of(proof, mine), &o = OtherOf(proof, s, theirs);
    for (double t : Steps(Num(s["lo"]), Num(s["hi"]), true, Num(s["step"]))) {
      const double d = ValueAt(o, t) - ValueAt(m, t);
      const std::string at = mine + " at " + Str(t) + ": " + Str(d);
      const Place here{mine, t}, anywhere{mine, std::nullopt};
      if (s.contains("equal")) {
        const bool listed = equal.count(here) || equal.count(anywhere);
        if (listed != (std::fabs(d) <= tol))
          return at + (listed ? ", listed equal" : ", equal");
        if (listed)
          continue;
      }
      const auto [key, e] = entry(mine, t);
      if (inside(d, s)) {
        if (outside.count(here))
          return at + ", listed outside";
        ordinary.push_back(d);
        where.push_back(mine);
      } else if (e == nullptr || !inside(d, *e)) {
        return at;
      } else {
        found.insert(key);
      }
    }
  }
  if (found.size() != outside.size() + stretches.size())
    return "a listed place is never outside";
  for (const char *name : {"least", "greatest"}) {
    if (!s.contains(name))
      continue;
    if (ordinary.empty())
      return std::string("no place for the ") + name + " difference";
    const double v = name[0] == 'l' ? *std::min_element(ordinary.begin(), ordinary.end())
                                    : *std::max_element(ordinary.begin(), ordinary.end());
    const json &want = s[name];
    if (want.is_array() ? v < Num(want[0]) - tol || v > Num(want[1]) + tol : std::fabs(v - Num(want)) > tol)
      return std::string(name) + " " + Str(v);
  }
  if (s.contains("greatest_on") && !ordinary.empty()) {
    const double top = *std::max_element(ordinary.begin(), ordinary.end());
    const std::set<std::string> on = s["greatest_on"];
    for (size_t i = 0; i < ordinary.size(); ++i)
      if (ordinary[i] >= top - tol && !on.count(where[i]))
        return "the greatest difference also on " + where[i];
  }
  return "";
}

// --- crossings of a level, extremes, differences -----------------------------------------

struct Stretch {
  double a, b;
  Piece p;
};

// The pieces on [lo, hi] of an entry of "curves": a curve (less the curve of
// that name of "chart", when given) or a pair [a, b], a less b (b of "chart"
// when given); its slope with of: slope.
std::vector<Stretch> Quantity(const json &s, const ChartProof &proof, const json &e) {
  const bool other = s.contains("chart");
  std::vector<Term> terms;
  if (e.is_string()) {
    terms.push_back({&Of(proof, e), 1});
    if (other)
      terms.push_back({&OtherOf(proof, s, e.get<std::string>()), -1});
  } else {
    terms.push_back({&Of(proof, e[0]), 1});
    terms.push_back({other ? &OtherOf(proof, s, e[1].get<std::string>()) : &Of(proof, e[1]), -1});
  }
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  const std::vector<double> cuts = Cuts(terms, lo, hi);
  std::vector<Stretch> out;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (!(cuts[i + 1] > cuts[i]))
      continue;
    Piece p = Sum(terms, (cuts[i] + cuts[i + 1]) / 2);
    if (s.value("of", "value") == "slope")
      p = {p.c1, 2 * p.c2, 3 * p.c3, 4 * p.c4, 0};
    out.push_back({cuts[i], cuts[i + 1], p});
  }
  // An end on a breakpoint takes the pieces the evaluator takes there.
  auto at = [&](double x) {
    Piece p = Sum(terms, x);
    if (s.value("of", "value") == "slope")
      p = {p.c1, 2 * p.c2, 3 * p.c3, 4 * p.c4, 0};
    return Stretch{x, x, p};
  };
  const Stretch first = at(lo), last = at(hi);
  const bool inner = !out.empty();
  if (!inner || !Same(last.p, out.back().p))
    out.push_back(last);
  if (!inner || !Same(first.p, out.front().p))
    out.insert(out.begin(), first);
  return out;
}

int DegreeOf(const Piece &p);

// Points of [a, b] where p may take its extremes: the ends, the roots of its
// slope up to degree 3, a sample of 400 above.
std::vector<double> Critical(const Piece &p, double a, double b) {
  std::vector<double> xs{a, b};
  const int d = DegreeOf(p);
  if (d == 2) {
    xs.push_back(-p.c1 / (2 * p.c2));
  } else if (d == 3) {
    const double qa = 3 * p.c3, qb = 2 * p.c2, qc = p.c1, disc = qb * qb - 4 * qa * qc;
    if (disc >= 0)
      xs.insert(xs.end(), {(-qb - std::sqrt(disc)) / (2 * qa), (-qb + std::sqrt(disc)) / (2 * qa)});
  } else if (d > 3) {
    for (int k = 1; k < 400; ++k)
      xs.push_back(a + (b - a) * k / 400);
  }
  std::erase_if(xs, [a, b](double x) { return x < a || x > b; });
  std::sort(xs.begin(), xs.end());
  return xs;
}

double MinOn(const Piece &p, double a, double b) {
  double v = 1e300;
  for (double x : Critical(p, a, b))
    v = std::min(v, Value(p, x));
  return v;
}

// The first x of [a, b] with q(x) >= 0: exact for a line, else a sample of
// 400 and the vertex of a quadratic, then halving to about 1e-12.
std::optional<double> FirstReach(const Piece &q, double a, double b) {
  if (Value(q, a) >= 0)
    return a;
  const int d = DegreeOf(q);
  if (d == 0)
    return std::nullopt;
  if (d == 1) {
    const double x = -q.c0 / q.c1;
    return x > a && x <= b ? std::optional(x) : std::nullopt;
  }
  std::vector<double> xs;
  for (int k = 1; k <= 400; ++k)
    xs.push_back(a + (b - a) * k / 400);
  if (d == 2 && -q.c1 / (2 * q.c2) > a && -q.c1 / (2 * q.c2) < b)
    xs.push_back(-q.c1 / (2 * q.c2));
  std::sort(xs.begin(), xs.end());
  double prev = a;
  for (double x : xs) {
    if (Value(q, x) >= 0) {
      double lo = prev, hi = x;
      for (int k = 0; k < 45; ++k) {
        const double m = (lo + hi) / 2;
        (Value(q, m) >= 0 ? hi : lo) = m;
      }
      return hi;
    }
    prev = x;
  }
  return std::nullopt;
}

// q - level, turned so that "beyond the level" is positive.
Piece Beyond(Piece p, double level, double sign) {
  return {sign * (p.c0 - level), sign * p.c1, sign * p.c2, sign * p.c3, sign * p.c4};
}

// The first temperature of [lo, hi] at which one of the curves (a curve or a
// difference, its value or its slope) reaches the level going up or down is
// at, within tol, and on "curve" when named; with latest, every one reaches
// it and the last of them to do so is meant; with stays, that curve stays at
// or beyond the level from there to hi.
std::string LevelCrossing(const json &s, const ChartProof &proof) {
  const double level = s.contains("level") ? Num(s["level"]) : 0;
  const double sign = s.value("direction", "up") == "up" ? 1 : -1;
  const double late = s.value("latest", false) ? 1 : -1;
  std::optional<double> best;
  const json *first = nullptr;
  for (const auto &e : s["curves"]) {
    std::optional<double> x;
    for (const Stretch &st : Quantity(s, proof, e))
      if ((x = FirstReach(Beyond(st.p, level, sign), st.a, st.b)))
        break;
    if (!x && late > 0)
      return "a curve never reaches the level";
    if (x && (!best || late * (*x - *best) > 0)) {
      best = x;
      first = &e;
    }
  }
  if (!best)
    return "nothing reaches the level";
  const std::string name = first->is_string() ? first->get<std::string>() : (*first)[0].get<std::string>();
  if (std::fabs(*best - Num(s["at"])) > Num(s["tol"]) + 1e-9 || s.value("curve", name) != name)
    return "first at " + Str(*best) + " on " + name;
  if (s.value("stays", false))
    for (const Stretch &st : Quantity(s, proof, *first))
      if (st.b > *best && MinOn(Beyond(st.p, level, sign), std::max(st.a, *best), st.b) < -1e-9)
        return name + " leaves the level again after " + Str(*best);
  return "";
}

// The greatest (which: max) or least (min) value of the curve on [lo, hi]
// lies at "at" within tol (the first such place); with value, within value_tol.
std::string ExtremeAt(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const double sign = s["which"] == "max" ? 1 : -1, lo = Num(s["lo"]), hi = Num(s["hi"]);
  std::vector<double> cuts{lo, hi};
  for (double x : c.bp)
    if (x > lo && x < hi)
      cuts.push_back(x);
  std::sort(cuts.begin(), cuts.end());
  double at = lo, best = -1e300;
  auto consider = [&](const Piece &p, double a, double b) {
    for (double x : Critical(p, a, b))
      if (sign * Value(p, x) > best + 1e-9) {
        best = sign * Value(p, x);
        at = x;
      }
  };
  consider(PieceAt(c, lo), lo, lo); // the ends as the evaluator gives them
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
    consider(PieceAt(c, (cuts[i] + cuts[i + 1]) / 2), cuts[i], cuts[i + 1]);
  consider(PieceAt(c, hi), hi, hi);
  const bool ok = std::fabs(at - Num(s["at"])) <= Num(s["tol"]) + 1e-9 &&
                  (!s.contains("value") || std::fabs(sign * best - Num(s["value"])) <= Num(s["value_tol"]) + 1e-9);
  return ok ? "" : s["which"].get<std::string>() + " " + Str(sign * best) + " at " + Str(at);
}

// a less b (b of "chart" when given) is the polynomial coefs within tol everywhere on [lo, hi].
std::string DifferenceIs(const json &s, const ChartProof &proof) {
  const Piece want = Coefs(s["coefs"]);
  const double tol = Num(s["tol"]) + 1e-9;
  for (const Stretch &st : Quantity(s, proof, json::array({s["a"], s["b"]}))) {
    const Piece d{st.p.c0 - want.c0, st.p.c1 - want.c1, st.p.c2 - want.c2, st.p.c3 - want.c3, st.p.c4 - want.c4};
    const Piece neg{-d.c0, -d.c1, -d.c2, -d.c3, -d.c4};
    if (MinOn(d, st.a, st.b) < -tol || MinOn(neg, st.a, st.b) < -tol)
      return "off the polynomial on [" + Str(st.a) + ", " + Str(st.b) + "]";
  }
  return "";
}

// --- whole values on a grid -----------------------------------------------------------------

// Each curve a whole multiple of unit (default 1), within tol, at every
// multiple of step in its range (lo to hi, else its own lowest to highest
// breakpoint), at each temperature of "at", and with breakpoints at each of
// its breakpoints in range; with both_sides, where such a place is a
// breakpoint, the piece below it too. Exactly the exceptions are not.
std::string WholeGrid(const json &s, const ChartProof &proof) {
  const double unit = s.contains("unit") ? Num(s["unit"]) : 1, tol = Num(s["tol"]) + 1e-9;
  std::set<std::pair<std::string, double>> want, got;
  for (const auto &e : s.value("exceptions", json::array()))
    want.insert({e[0].get<std::string>(), Num(e[1])});
  auto whole = [unit, tol](double v) { return std::fabs(v / unit - std::round(v / unit)) * unit <= tol; };
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    double r0 = 1, r1 = 0;
    if (s.contains("lo")) {
      r0 = Num(s["lo"]);
      r1 = Num(s["hi"]);
    } else if (!c.bp.empty()) {
      r0 = c.bp.front();
      r1 = c.bp.back();
    }
    std::set<double> xs;
    for (const auto &x : s.value("at", json::array()))
      xs.insert(Num(x));
    if (s.contains("step") && r0 <= r1) {
      const double step = Num(s["step"]);
      for (double k = std::ceil(r0 / step - 1e-9); k * step <= r1 + 1e-9; ++k)
        xs.insert(k * step);
    }
    if (s.value("breakpoints", false))
      for (double b : c.bp)
        if (b >= r0 && b <= r1)
          xs.insert(b);
    for (double x : xs) {
      bool ok = whole(ValueAt(c, x));
      const size_t i = BpIndex(c, x);
      if (s.value("both_sides", false) && i < c.bp.size())
        ok = ok && whole(PieceValue(c.pieces[i], x));
      if (!ok)
        got.insert({id.get<std::string>(), x});
    }
  }
  if (got == want)
    return "";
  for (const auto &[id, x] : got)
    if (!want.count({id, x}))
      return id + " not whole at " + Str(x);
  return "a listed place is whole";
}

// --- the same curves ------------------------------------------------------------------------

bool Identical(const Curve &a, const Curve &b) {
  return std::equal(a.bp.begin(), a.bp.end(), b.bp.begin(), b.bp.end()) &&
         std::equal(a.pieces.begin(), a.pieces.end(), b.pieces.begin(), b.pieces.end(), Same);
}

// The greatest |a - b| on [lo, hi].
double Apart(const Curve &a, const Curve &b, double lo, double hi) {
  return -std::min(LeastOf({{&a, 1}, {&b, -1}}, lo, hi), LeastOf({{&b, 1}, {&a, -1}}, lo, hi));
}

// Pairs of curves (a pair of this chart's curves when no chart is named; a
// third element names the pair's own chart) identical: the same breakpoints and pieces. A pair with spans ({curve, lo,
// hi, max}, by its first curve) differs only there: one polynomial
// everywhere else, not one somewhere in each span, at most max apart there.
// With count (n or [least, most]) only so many of the other pairs are
// identical, exactly the listed ones when given; within {lo, hi, max}: the
// pairs not identical at most max apart on [lo, hi].
std::string SameCurves(const json &s, const ChartProof &proof) {
  constexpr double kRound = 1e-9;
  const json spans = s.value("spans", json::array());
  std::vector<std::string> same;
  for (const auto &c : s["curves"]) {
    const auto [mine, theirs] = Compared(c);
    // the pair's own chart, else the statement's (read in place: a statement may list thousands of pairs)
    const json own_chart = c.is_array() && c.size() == 3 ? json{{"chart", c[2]}} : json();
    const json &in = own_chart.is_null() ? s : own_chart;
    const Curve &a = Of(proof, mine), &b = in.contains("chart") ? OtherOf(proof, in, theirs) : Of(proof, theirs);
    std::vector<const json *> own;
    for (const auto &e : spans)
      if (e["curve"] == mine)
        own.push_back(&e);
    if (own.empty()) {
      if (Identical(a, b)) {
        same.push_back(mine);
      } else if (!s.contains("count")) {
        return mine + " differs from " + theirs;
      } else if (s.contains("within")) {
        const json &w = s["within"];
        if (Apart(a, b, Num(w["lo"]), Num(w["hi"])) > Num(w["max"]) + kRound)
          return mine + " and " + theirs + " further apart";
      }
      continue;
    }
    std::vector<double> cuts(a.bp.begin(), a.bp.end());
    cuts.insert(cuts.end(), b.bp.begin(), b.bp.end());
    for (const json *e : own)
      cuts.insert(cuts.end(), {Num((*e)["lo"]), Num((*e)["hi"])});
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::set<const json *> differ;
    for (size_t i = 0; i <= cuts.size(); ++i) { // the stretches between the cuts and the two unbounded ends
      const bool bounded = i > 0 && i < cuts.size();
      const double m = i == 0 ? cuts.front() - 1 : i == cuts.size() ? cuts.back() + 1 : (cuts[i - 1] + cuts[i]) / 2;
      if (Same(PieceAt(a, m), PieceAt(b, m)))
        continue;
      const auto e = std::find_if(own.begin(), own.end(), [&](const json *e) {
        return bounded && Num((*e)["lo"]) <= cuts[i - 1] && cuts[i] <= Num((*e)["hi"]);
      });
      if (e == own.end())
        return mine + " differs from " + theirs + " outside its spans, near " + Str(m);
      differ.insert(*e);
    }
    for (const json *e : own) {
      if (!differ.count(e))
        return mine + " the same as " + theirs + " on a listed span";
      if (e->contains("max") && Apart(a, b, Num((*e)["lo"]), Num((*e)["hi"])) > Num((*e)["max"]) + kRound)
        return mine + " further from " + theirs + " on its span";
    }
  }
  if (s.contains("count")) {
    const json &n = s["count"];
    const size_t least = n.is_array() ? n[0].get<size_t>() : n.get<size_t>();
    const size_t most = n.is_array() ? n[1].get<size_t>() : least;
    if (same.size() < least || same.size() > most)
      return std::to_string(same.size()) + " identical";
    if (s.contains("listed")) {
      std::vector<std::string> want = s["listed"];
      std::sort(want.begin(), want.end());
      std::sort(same.begin(), same.end());
      if (want != same)
        return "other curves identical";
    }
  }
  return "";
}

// --- spreads and common values ------------------------------------------------------------------

// The greatest spread (highest less lowest curve at one temperature) on [lo, hi].
double Widest(const json &curves, const ChartProof &proof, double lo, double hi) {
  double w = -1e300;
  for (const auto &a : curves)
    for (const auto &b : curves)
      if (a != b)
        w = std::max(w, -LeastOf({{&Of(proof, b), 1}, {&Of(proof, a), -1}}, lo, hi));
  return w;
}

// The curves within max of one another everywhere on [lo, hi]; with min, by
// at least that somewhere; with beyond (eps), by more than max somewhere on
// [hi, hi + eps]: the range ends at hi.
std::string Spread(const json &s, const ChartProof &proof) {
  constexpr double kRound = 1e-9;
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  const double w = Widest(s["curves"], proof, lo, hi);
  bool ok = (!s.contains("max") || w <= Num(s["max"]) + kRound) && (!s.contains("min") || w >= Num(s["min"]) - kRound);
  if (ok && s.contains("beyond"))
    ok = Widest(s["curves"], proof, hi, hi + Num(s["beyond"])) > Num(s["max"]) + kRound;
  return ok ? "" : "spread up to " + Str(w);
}

// At x, of the curves exactly those of each group ({value, curves}) hold its
// value within tol; with most (and lo, hi, step), at no step from lo to hi
// do more than most of the curves hold one value within tol.
std::string CommonValue(const json &s, const ChartProof &proof) {
  const double tol = Num(s["tol"]) + 1e-9;
  for (const auto &g : s.value("groups", json::array())) {
    std::set<std::string> got, want;
    for (const auto &c : g["curves"])
      want.insert(c.get<std::string>());
    for (const auto &c : s["curves"])
      if (std::fabs(ValueAt(Of(proof, c), Num(s["x"])) - Num(g["value"])) <= tol)
        got.insert(c.get<std::string>());
    if (got != want)
      return "other curves at " + Str(Num(g["value"]));
  }
  if (s.contains("most"))
    for (double t : Steps(Num(s["lo"]), Num(s["hi"]), true, Num(s["step"]))) {
      std::vector<double> vals;
      for (const auto &c : s["curves"])
        vals.push_back(ValueAt(Of(proof, c), t));
      for (double v : vals)
        if (std::count_if(vals.begin(), vals.end(), [&](double w) { return std::fabs(w - v) <= tol; }) >
            s["most"].get<long>())
          return "more curves share a value at " + Str(t);
    }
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
// An exception with `most` frees its pair by that much only: over its stretch
// no row of the chain of pairs it lies in (a pair's lower row the next pair's
// upper) lies above a heavier one across it by more than the largest `most`
// between them, so that a fall over several rows is no larger than the stated one;
// over a stretch of `forced` naming two rows of the chain, the larger of that and
// the forced `most`, no more than the sum of the `most`s between.
std::string MostBreach(const json &s, const ChartProof &proof,
                       const std::map<std::pair<std::string, std::string>, const json *> &exc,
                       double lo, double hi, double allow) {
  std::map<std::string, std::string> after;
  std::set<std::string> lowers;
  for (const auto &p : s["pairs"]) {
    after[p[0]] = p[1];
    lowers.insert(p[1]);
  }
  for (const auto &p : s["pairs"]) {
    if (lowers.count(p[0]))
      continue;
    std::vector<std::string> chain{p[0]};
    while (after.count(chain.back()))
      chain.push_back(after.at(chain.back()));
    const auto at = [&](size_t m) -> const json * {
      const auto it = exc.find({chain[m], chain[m + 1]});
      return it == exc.end() ? nullptr : it->second;
    };
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
      const json *e = at(k);
      if (!e || !e->contains("most"))
        continue;
      const double a = std::max(lo, Num((*e)["from"])), z = e->contains("to") ? std::min(hi, Num((*e)["to"])) : hi;
      for (size_t i = 0; i <= k; ++i)
        for (size_t j = k + 1; j < chain.size(); ++j) {
          double most = 0, total = 0;
          bool bounded = true;
          for (size_t m = i; m < j; ++m) {
            const json *b = at(m);
            if (b && !b->contains("most"))
              bounded = false;
            else if (b) {
              most = std::max(most, Num((*b)["most"]));
              total += Num((*b)["most"]);
            }
          }
          if (!bounded || a > z)
            continue;
          // over a `forced` stretch naming the two rows: the larger of the chain's
          // largest `most` and the forced one, no more than the sum between
          std::vector<std::tuple<double, double, double>> spans;
          std::vector<std::pair<double, double>> rest{{a, z}};
          for (const auto &f : s.value("forced", json::array())) {
            if (f["pair"][0] != chain[i] || f["pair"][1] != chain[j])
              continue;
            const double fa = std::max(a, Num(f["from"])), fz = std::min(z, Num(f["to"]));
            if (fa > fz)
              continue;
            spans.emplace_back(fa, fz, std::min(total, std::max(most, Num(f["most"]))));
            std::vector<std::pair<double, double>> left;
            for (const auto &[x, y] : rest)
              for (const auto &[u, v] : {std::pair{x, std::min(y, fa)}, std::pair{std::max(x, fz), y}})
                if (u < v)
                  left.emplace_back(u, v);
            rest = left;
          }
          for (const auto &[x, y] : rest)
            if (x < y || spans.empty())
              spans.emplace_back(x, y, most);
          for (const auto &[x, y, bound] : spans)
            if (LeastDifference(Of(proof, chain[i]), Of(proof, chain[j]), x, y) < -bound - allow - kEps)
              return chain[j] + " above " + chain[i] + " by more than " + Str(bound);
        }
    }
  }
  return "";
}

std::string PairOrder(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), tol = s.contains("tol") ? Num(s["tol"]) : 0;
  // a pair in order may be reversed by less than `allow`
  const double allow = s.contains("allow") ? Num(s["allow"]) : 0;
  const json listed = s.value("exceptions", json::array());
  std::map<std::pair<std::string, std::string>, const json *> exc;
  for (const auto &e : listed)
    exc[{e["pair"][0], e["pair"][1]}] = &e;
  if (const std::string bad = MostBreach(s, proof, exc, lo, hi, allow); !bad.empty())
    return bad;
  size_t used = 0;
  for (const auto &p : s["pairs"]) {
    const std::string up = p[0], low = p[1];
    const Curve &u = Of(proof, up), &l = Of(proof, low);
    const auto it = exc.find({up, low});
    if (it == exc.end()) {
      if (LeastDifference(u, l, lo, hi) < -kEps - allow)
        return up + " below " + low;
      continue;
    }
    ++used;
    const json &e = *it->second;
    const double a = Num(e["from"]);
    if (a - tol > lo && LeastDifference(u, l, lo, a - tol) < -kEps - allow)
      return up + " below " + low + " outside its exception";
    if (e.contains("to") && Num(e["to"]) + tol < hi &&
        LeastDifference(u, l, Num(e["to"]) + tol, hi) < -kEps - allow)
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
  const double d = ValueAt(l, t) - ValueAt(u, t);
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
  const double d = ValueAt(up, x) - ValueAt(low, x);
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
    outside = SpansLess(outside, f, t);
  }
  const double allow = s.contains("allow") ? Num(s["allow"]) : 0.0;
  for (const auto &[a, b] : outside)
    if (most(a, b) > allow + kEps)
      return "above by " + Str(most(a, b)) + " between " + Str(a) + " and " + Str(b);
  if (s.contains("excess")) {
    const json &e = s["excess"];
    const double at = Num(e["x"]), here = ValueAt(up, at) - ValueAt(low, at), etol = Num(e["tol"]);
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

// Every curve falls inside the window (with `step_tol`, through rises at
// breakpoints up to it), its largest fall starting within
// `start` and ending within `end`, by more than `over`; the earliest start,
// latest start and latest end near the stated ones; with `most`, the group's
// largest.
std::string Fall(const json &s, const ChartProof &proof) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  std::string most_id;
  FallRun most{0, 0, 0, 0};
  double first_start = 1e300, last_start = -1e300, last_end = -1e300;
  for (const auto &jc : s["curves"]) {
    const std::string id = jc;
    const auto runs = Falls(Of(proof, id), lo, hi, true, true, s.contains("step_tol") ? Num(s["step_tol"]) : 0);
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
  if (!s.contains("most"))
    return "";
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
// Every curve rises with temperature on [lo, hi]: outside its free spans
// (where the sheet lets it fall) no fall is larger than `over`.
std::string Rises(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), over = Num(s["over"]);
  std::map<std::string, std::vector<std::pair<double, double>>> free;
  for (const auto &e : s.value("free", json::array()))
    free[e["curve"].get<std::string>()].push_back({Num(e["lo"]), Num(e["hi"])});
  for (const auto &jc : s["curves"]) {
    const std::string id = jc;
    std::vector<std::pair<double, double>> spans{{lo, hi}};
    for (const auto &[a, b] : free[id]) {
      std::vector<std::pair<double, double>> cut;
      for (const auto &[x, y] : spans)
        for (const auto &[u, v] : {std::pair{x, std::min(y, a)}, std::pair{std::max(x, b), y}})
          if (u < v)
            cut.push_back({u, v});
      spans = cut;
    }
    for (const auto &[a, b] : spans)
      for (const FallRun &r : Falls(Of(proof, id), a, b, true, true))
        if (r.Fall() > over + 1e-6)
          return id + " falls " + Str(r.Fall()) + " ft from " + Str(r.t0) + " to " + Str(r.t1);
  }
  return "";
}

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
      pts.push_back({x, ValueAt(c, x)});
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

bool Listed(const json &list, const json &id);
double BpOrInf(const json &v, double inf);

// The fewest decimals that write v (99: more than 15).
int FewestDecimals(double v) {
  for (int dp = 0; dp <= 15; ++dp)
    if (HasDecimals(v, dp))
      return dp;
  return 99;
}

// Every coefficient within its decimals (a number, or a list of the counts
// allowed); an exception (a curve's piece: "last" or an index, or its start
// breakpoint in `from`) has its own, with `exact` also the fewest; its
// `values` are the coefficient exactly, its `near` a coefficient off its
// decimals by at most eps.
std::string Precision(const json &s, const ChartProof &proof) {
  const json listed = s.value("exceptions", json::array());
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const json *exc = nullptr;
      for (const auto &e : listed) {
        if (e["curve"] != id)
          continue;
        const bool here = e.contains("from") ? BpOrInf(e["from"], -INFINITY) == (i ? c.bp[i - 1] : -INFINITY)
                          : e["piece"] == "last" ? i + 1 == c.pieces.size()
                                                 : e["piece"].is_number() && e["piece"] == i;
        if (here)
          exc = &e;
      }
      const Piece &p = c.pieces[i];
      const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
      json limits = s["decimals"];
      if (exc && exc->contains("decimals"))
        for (const auto &[k, n] : (*exc)["decimals"].items())
          limits[k] = n;
      for (const auto &[k, n] : limits.items()) {
        const double v = coef[k[1] - '0'];
        bool ok;
        if (exc && exc->contains("values") && (*exc)["values"].contains(k)) {
          ok = v == Num((*exc)["values"][k]);
        } else if (exc && exc->contains("near") && (*exc)["near"].contains(k)) {
          int most = 0;
          for (const auto &d : n.is_array() ? n : json::array({n}))
            most = std::max(most, d.get<int>());
          const double scale = std::pow(10.0, most);
          ok = !HasDecimals(v, most) && std::fabs(v - std::round(v * scale) / scale) <= Num((*exc)["near"][k]) + 1e-15;
        } else if (n.is_array()) {
          ok = Listed(n, FewestDecimals(v));
        } else {
          const int want = n.get<int>();
          const bool exact = exc && exc->value("exact", false) && (*exc).contains("decimals") &&
                             (*exc)["decimals"].contains(k);
          ok = HasDecimals(v, want) && !(exact && want > 0 && HasDecimals(v, want - 1));
        }
        if (!ok)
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

// Every step at a breakpoint is 0 (to the double's rounding), but where a
// piece beside it has a coefficient written with literal_decimals decimals or
// more: there it is at most tol.
std::string JoinsExact(const json &s, const ChartProof &proof) {
  const int long_decimals = s["literal_decimals"].get<int>();
  for (const auto &id : s["curves"]) {
    const NamedCurve &nc = CurveByName(proof, id);
    for (size_t i = 0; i < nc.curve->bp.size(); ++i) {
      const double b = nc.curve->bp[i];
      bool written = false;
      for (const Piece &p : {nc.curve->pieces[i], nc.curve->pieces[i + 1]})
        for (double v : {p.c0, p.c1, p.c2, p.c3, p.c4})
          written = written || FewestDecimals(v) >= long_decimals;
      const double step = std::fabs(EvaluateCurve(*nc.curve, b, nc.order) - BelowAt(nc, b));
      if (step > (written ? Num(s["tol"]) + 1e-12 : 1e-9))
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

// The least and greatest slope of the first pieces, and of the last (either alone where only one is given).
std::string EndSlopeRange(const json &s, const ChartProof &proof) {
  double f0 = 1e300, f1 = -1e300, l0 = 1e300, l1 = -1e300;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    f0 = std::min(f0, c.pieces.front().c1);
    f1 = std::max(f1, c.pieces.front().c1);
    l0 = std::min(l0, c.pieces.back().c1);
    l1 = std::max(l1, c.pieces.back().c1);
  }
  const bool first = !s.contains("first") || (f0 == Num(s["first"][0]) && f1 == Num(s["first"][1]));
  const bool last = !s.contains("last") || (l0 == Num(s["last"][0]) && l1 == Num(s["last"][1]));
  const bool ok = s.contains("ends") ? std::min(f0, l0) == Num(s["ends"][0]) && std::max(f1, l1) == Num(s["ends"][1])
                                     : first && last;
  return ok ? "" : "slopes " + Str(f0) + ".." + Str(f1) + ", " + Str(l0) + ".." + Str(l1);
}

// --- two curves at a point or over a stretch ------------------------------------

// A curve of the proof at x as the evaluator gives it, in its own summation order.
double NamedAt(const ChartProof &proof, const json &id, double x) {
  const NamedCurve &nc = CurveByName(proof, id);
  return nc.on_breakpoint_below ? EvaluateCurveBelow(*nc.curve, x, nc.order)
                                : EvaluateCurve(*nc.curve, x, nc.order);
}

std::string Above(const json &s, const ChartProof &proof) {
  const double x = Num(s["x"]);
  const double d = NamedAt(proof, s["upper"], x) - NamedAt(proof, s["lower"], x);
  return d > 0 ? "" : "lies below by " + Str(-d);
}

// Each of `meets` [a, b, curve, x]: a and b within tol of each other at the
// temperature that `curve` gives at x.
std::string MeetAtCurve(const json &s, const ChartProof &proof) {
  for (const auto &m : s["meets"]) {
    const double t = NamedAt(proof, m[2], Num(m[3]));
    const double d = NamedAt(proof, m[0], t) - NamedAt(proof, m[1], t);
    if (std::fabs(d) > Num(s["tol"]) + 1e-9)
      return m[0].get<std::string>() + " and " + m[1].get<std::string>() + " differ by " + Str(d) +
             " at " + Str(t);
  }
  return "";
}

// Over `range`, upper >= lower except from lo to hi (within tol), where lower
// is strictly above; the largest excess `diff`, reached at `at` (without
// `at`, somewhere on [lo, hi]).
std::string Inversion(const json &s, const ChartProof &proof) {
  const Curve &up = Of(proof, s["upper"]), &low = Of(proof, s["lower"]);
  const double a = Num(s["lo"]), b = Num(s["hi"]), tol = Num(s["tol"]);
  const double r0 = Num(s["range"][0]), r1 = Num(s["range"][1]);
  bool ok = LeastDifference(up, low, r0, a - tol) >= -kEps && LeastDifference(up, low, b + tol, r1) >= -kEps &&
            LeastDifference(low, up, a + tol, b - tol) > 0;
  const double worst = -LeastDifference(up, low, a, b);
  const double here = s.contains("at") ? ValueAt(low, Num(s["at"])) - ValueAt(up, Num(s["at"])) : worst;
  ok = ok && std::fabs(worst - Num(s["diff"])) <= tol + 1e-6 && std::fabs(here - worst) <= tol + 1e-6;
  return ok ? "" : "largest " + Str(worst) + ", " + Str(here) + " at the stated temperature";
}

// --- counts and complete lists over a set of curves --------------------------------

// The least and greatest value of the curves on [lo, hi] (sampled with every
// breakpoint and vertex, to 1e-6, or within `tol` where the sheet rounds them).
std::string ValueExtent(const json &s, const ChartProof &proof) {
  double mn = 1e300, mx = -1e300;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (double x : SamplePoints(c, Num(s["lo"]), Num(s["hi"]))) {
      mn = std::min(mn, ValueAt(c, x));
      mx = std::max(mx, ValueAt(c, x));
    }
  }
  const double tol = (s.contains("tol") ? Num(s["tol"]) : 0) + 1e-6;
  const bool ok = std::fabs(mn - Num(s["min"])) < tol && std::fabs(mx - Num(s["max"])) < tol;
  return ok ? "" : "range " + Str(mn) + " .. " + Str(mx);
}

// The curve's lowest value on [lo, hi] (to less than tol) is reached from
// `from` to `to`, and nowhere farther than `slack` outside them.
std::string LowestAt(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  auto least = [&c](double a, double b) {
    double m = 1e300;
    for (double x : SamplePoints(c, a, b))
      m = std::min(m, ValueAt(c, x));
    return a == b ? ValueAt(c, a) : m;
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

// So many pieces of each listed degree; with `pieces` and `breakpoints`, so
// many in all; each of `groups` ({curves, degrees, pieces}) the same over its
// own curves.
std::string DegreeCounts(const json &s, const ChartProof &proof) {
  std::vector<const json *> groups{&s};
  if (s.contains("groups"))
    for (const auto &g : s["groups"])
      groups.push_back(&g);
  for (const json *g : groups) {
    std::map<std::string, int> got;
    size_t bps = 0, pieces = 0;
    for (const auto &id : (*g)["curves"]) {
      const Curve &c = Of(proof, id);
      bps += c.bp.size();
      pieces += c.pieces.size();
      for (const Piece &p : c.pieces)
        ++got[std::to_string(DegreeOf(p))];
    }
    const std::string where =
        g == &s ? "" : " in the group of " + (*g)["curves"][0].get<std::string>();
    for (const auto &[d, n] : (*g)["degrees"].items())
      if (got[d] != n.get<int>())
        return std::to_string(got[d]) + " pieces of degree " + d + where;
    if (g->contains("pieces") && pieces != (*g)["pieces"].get<size_t>())
      return std::to_string(pieces) + " pieces" + where;
    if (g->contains("breakpoints") && bps != (*g)["breakpoints"].get<size_t>())
      return std::to_string(bps) + " breakpoints" + where;
  }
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

// Exactly at the listed [curve, breakpoint] both sides are one polynomial;
// or (`count`) at so many breakpoints, wherever they are.
std::string SamePolynomial(const json &s, const ChartProof &proof) {
  std::set<std::pair<std::string, double>> want, got;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.bp.size(); ++i)
      if (Same(c.pieces[i], c.pieces[i + 1]))
        got.insert({id, c.bp[i]});
  }
  if (s.contains("count"))
    return got.size() == s["count"].get<size_t>()
               ? ""
               : std::to_string(got.size()) + " breakpoints between one polynomial";
  for (const auto &a : s["at"])
    want.insert({a[0].get<std::string>(), Num(a[1])});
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

// Each listed value is the coefficient `coef` of some piece of the curves
// (with `degree`, of some piece of exactly that degree).
std::string CoefExamples(const json &s, const ChartProof &proof) {
  const int k = s["coef"].get<std::string>()[1] - '0';
  const int only = s.value("degree", -1);
  for (const auto &v : s["values"]) {
    bool held = false;
    for (const auto &id : s["curves"])
      for (const Piece &p : Of(proof, id).pieces) {
        const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
        held = held || (coef[k] == Num(v) && (only < 0 || DegreeOf(p) == only));
      }
    if (!held)
      return "no piece holds " + v.get<std::string>();
  }
  return "";
}

// Every coefficient `coef` of the curves' pieces (with min_degree, of the
// pieces of at least that degree) lies within [min, max]; unless `reached` is
// false, some piece holds exactly min and some exactly max.
std::string CoefExtent(const json &s, const ChartProof &proof) {
  const int k = s["coef"].get<std::string>()[1] - '0';
  const int least = s.value("min_degree", 0);
  const double lo = Num(s["min"]), hi = Num(s["max"]);
  double got_lo = INFINITY, got_hi = -INFINITY;
  for (const auto &id : s["curves"])
    for (const Piece &p : Of(proof, id).pieces) {
      const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
      if (DegreeOf(p) < least)
        continue;
      if (coef[k] < lo || coef[k] > hi)
        return id.get<std::string>() + ": " + Str(coef[k]) + " outside the extent";
      got_lo = std::min(got_lo, coef[k]);
      got_hi = std::max(got_hi, coef[k]);
    }
  if (s.value("reached", true) && (got_lo != lo || got_hi != hi))
    return "from " + Str(got_lo) + " to " + Str(got_hi);
  return "";
}

// Each listed value is, up to its sign, one of the coefficients `coefs` of
// some piece of at least degree `min_degree` of the curves.
std::string CoefMagnitudes(const json &s, const ChartProof &proof) {
  const int least = s.value("min_degree", 0);
  for (const auto &v : s["values"]) {
    bool held = false;
    for (const auto &id : s["curves"])
      for (const Piece &p : Of(proof, id).pieces) {
        const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
        for (const auto &c : s["coefs"])
          held = held || (DegreeOf(p) >= least &&
                          std::fabs(coef[c.get<std::string>()[1] - '0']) == std::fabs(Num(v)));
      }
    if (!held)
      return "no piece holds +-" + v.get<std::string>();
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

// A piece from breakpoint lo to breakpoint hi of this degree; with an
// `element` of `knots` (not `centred`), through the value at lo plus each knot
// at evenly spaced temperatures from lo to hi, within 0.005.
std::string PieceSpan(const json &s, const ChartProof &proof) {
  const Curve &c = Of(proof, s["curve"]);
  const size_t i = PieceBetween(c, Num(s["lo"]), Num(s["hi"]));
  if (i == std::string::npos)
    return "no piece between the breakpoints";
  if (DegreeOf(c.pieces[i]) != s["degree"].get<int>())
    return "degree " + std::to_string(DegreeOf(c.pieces[i]));
  const json e = s.value("element", json::object());
  if (e.contains("knots") && !e.value("centred", false)) { // through v + each knot, evenly from lo to hi
    const double lo = Num(s["lo"]), hi = Num(s["hi"]), v = ValueAt(c, lo);
    const size_t n = e["knots"].size();
    for (size_t j = 0; j < n; ++j)
      if (std::fabs(ValueAt(c, lo + (hi - lo) * j / (n - 1)) - v - Num(e["knots"][j])) > 0.005 + kEps)
        return "not through its knots";
  }
  return "";
}

bool InBin(double x, const json &b, double tol = 1e-9);

// The steps as a histogram: so many breakpoints; the step sizes (zero too)
// counted in bins (with x and only: all at that breakpoint, on those curves); the largest; the steps of at least `from` exactly the
// listed ones, signed, within tol.
std::string StepBins(const json &s, const ChartProof &proof) {
  struct Step {
    std::string id;
    double x, d;
  };
  std::vector<Step> steps;
  double most = 0;
  for (const auto &jid : s["curves"]) {
    const Curve &c = Of(proof, jid);
    for (size_t i = 0; i < c.bp.size(); ++i) {
      const double d = PieceValue(c.pieces[i + 1], c.bp[i]) - PieceValue(c.pieces[i], c.bp[i]);
      steps.push_back({jid, c.bp[i], d});
      most = std::max(most, std::fabs(d));
    }
  }
  const double tol = (s.contains("tol") ? Num(s["tol"]) : 0) + 1e-6;
  if (s.contains("breakpoints") && steps.size() != s["breakpoints"].get<size_t>())
    return std::to_string(steps.size()) + " breakpoints";
  for (const auto &b : s["bins"]) {
    int n = 0;
    for (const Step &st : steps) {
      if (!InBin(std::fabs(st.d), b, 1e-7))
        continue;
      ++n;
      if ((b.contains("x") && st.x != Num(b["x"])) || (b.contains("only") && !Listed(b["only"], st.id)))
        return st.id + " steps " + Str(st.d) + " at " + Str(st.x) + ", outside " + b.dump();
    }
    if (n != b["count"].get<int>())
      return std::to_string(n) + " steps in " + b.dump();
  }
  if (s.contains("largest") && std::fabs(most - Num(s["largest"])) > tol)
    return "largest step " + Str(most);
  if (s.contains("listed")) {
    std::map<std::pair<std::string, double>, double> want;
    for (const auto &w : s["listed"]["steps"])
      want[{w[0].get<std::string>(), Num(w[1])}] = Num(w[2]);
    size_t found = 0;
    for (const Step &st : steps) {
      if (std::fabs(st.d) < Num(s["listed"]["from"]) - 1e-7)
        continue;
      const auto it = want.find({st.id, st.x});
      if (it == want.end() || std::fabs(it->second - st.d) > tol)
        return st.id + " steps " + Str(st.d) + " at " + Str(st.x);
      ++found;
    }
    if (found != want.size())
      return "listed steps missing";
  }
  return "";
}

// The steps at the breakpoints: so many of each size in `counts` (the sizes
// of `at` exactly at those places, the others inside `window`), `tiny` below
// `tiny_below`, the `listed` ones apart, no other; with `each_group`, every
// group holds a step of that size. With `bins`, a histogram instead.
std::string StepCensus(const json &s, const ChartProof &proof) {
  if (s.contains("bins"))
    return StepBins(s, proof);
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
    const bool ok = ch.bp.back() <= t && cl.bp.back() <= t && ValueAt(ch, t) >= ValueAt(cl, t) &&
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
      const auto runs = Falls(c, edges[i], edges[i + 1], i == 0, i + 2 == edges.size());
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

// In every group of pairs [upper, lower] some pair is reversed: its lower
// curve above the upper by more than `tol` somewhere on [lo, hi]. With
// `largest` {at, most, listed}: at `at` the listed pairs are reversed by
// `most` or more, every other pair by no more (each within tol); with
// `alone` in it, every other pair by less than `most` (less tol): none as large.
std::string SomeReversal(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), tol = s.contains("tol") ? Num(s["tol"]) : 0;
  for (const auto &g : s["groups"]) {
    double worst = 1e300;
    for (const auto &p : g)
      worst = std::min(worst, LeastDifference(Of(proof, p[0]), Of(proof, p[1]), lo, hi));
    if (!(worst < -tol))
      return "no pair of " + g[0][0].get<std::string>() + "'s group reversed by more than " + Str(tol);
  }
  if (!s.contains("largest"))
    return "";
  const json &lg = s["largest"];
  const double at = Num(lg["at"]), most = Num(lg["most"]);
  const bool alone = lg.value("alone", false);
  std::set<std::pair<std::string, std::string>> listed, seen;
  for (const auto &p : lg["listed"])
    listed.insert({p[0].get<std::string>(), p[1].get<std::string>()});
  for (const auto &g : s["groups"])
    for (const auto &p : g) {
      const std::pair<std::string, std::string> key{p[0].get<std::string>(), p[1].get<std::string>()};
      const double d = NamedAt(proof, p[1], at) - NamedAt(proof, p[0], at);
      if (listed.count(key)) {
        seen.insert(key);
        if (d < most - tol - kEps)
          return key.second + " over " + key.first + " by " + Str(d) + " only";
      } else if (alone && d > most - tol - kEps) {
        return key.second + " over " + key.first + " by " + Str(d) + ", an unlisted case as large";
      } else if (d > most + tol + kEps) {
        return key.second + " over " + key.first + " by " + Str(d) + ", an unlisted case larger";
      }
    }
  return seen.size() == listed.size() ? "" : "listed pairs of no group";
}

// Each curve has exactly `count` breakpoints.
std::string BreakpointCount(const json &s, const ChartProof &proof) {
  for (const auto &id : s["curves"])
    if (Of(proof, id).bp.size() != s["count"].get<size_t>())
      return id.get<std::string>() + " has " + std::to_string(Of(proof, id).bp.size()) + " breakpoints";
  return "";
}

// Exactly count (n, or [least, most]) of the curves have exactly the
// breakpoints bp.
std::string BpListCount(const json &s, const ChartProof &proof) {
  std::vector<double> want;
  for (const auto &b : s["bp"])
    want.push_back(Num(b));
  const auto n = std::count_if(s["curves"].begin(), s["curves"].end(),
                               [&](const json &id) { return std::ranges::equal(Of(proof, id).bp, want); });
  const auto [least, most] = CountBounds(s["count"]);
  return least <= n && n <= most ? "" : std::to_string(n) + " curves with these breakpoints";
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

// a − b on each stretch of [x, y] on which both keep one piece.
struct DiffSpan {
  Piece d;
  double a, b;
};

std::vector<DiffSpan> DiffSpans(const Curve &a, const Curve &b, double x, double y) {
  std::vector<DiffSpan> out;
  if (!(x < y))
    return out;
  const std::vector<Term> terms{{&a, 1}, {&b, -1}};
  const std::vector<double> cuts = Cuts(terms, x, y);
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
    if (cuts[i + 1] > cuts[i])
      out.push_back({Sum(terms, (cuts[i] + cuts[i + 1]) / 2), cuts[i], cuts[i + 1]});
  return out;
}

// Each pair [a, b] within tol of each other on each of its listed stretches
// [{pair, from, to}] (null: the range's end), read on the pieces lying in the
// stretch (an end on a breakpoint takes the piece inside it); with complete,
// more than tol apart on every stretch of positive length of [lo, hi]
// outside them (within tol at single points only).
// The difference d, within tol at `near` (the end of a stretch where the
// pair is equal), moves steadily away to beyond tol at `far`: the two rows
// parting there, within tol only on the way out.
bool Parts(const Piece &d, double near, double far, double tol) {
  const double a = std::min(near, far), b = std::max(near, far);
  const Piece slope{d.c1, 2 * d.c2, 3 * d.c3, 4 * d.c4, 0};
  const bool steady = MinOn(slope, a, b) >= 0 || MinOn(Beyond(slope, 0, -1), a, b) >= 0;
  return DegreeOf(d) > 0 && std::fabs(Value(d, near)) <= tol + kEps && std::fabs(Value(d, far)) > tol && steady;
}

std::string EqualStretches(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]), tol = Num(s["tol"]);
  auto end = [](const json &e, const char *key, double whole) {
    return !e.contains(key) || e[key].is_null() ? whole : Num(e[key]);
  };
  std::map<std::pair<std::string, std::string>, std::vector<std::pair<double, double>>> own;
  for (const auto &p : s["pairs"])
    own[{p[0].get<std::string>(), p[1].get<std::string>()}];
  for (const auto &e : s["stretches"]) {
    const std::pair<std::string, std::string> key{e["pair"][0].get<std::string>(), e["pair"][1].get<std::string>()};
    const auto it = own.find(key);
    if (it == own.end())
      return "a stretch of a pair not listed: " + key.first + ", " + key.second;
    const double x = std::max(lo, end(e, "from", lo)), y = std::min(hi, end(e, "to", hi));
    if (x < y)
      it->second.push_back({x, y});
    for (const DiffSpan &d : DiffSpans(Of(proof, key.first), Of(proof, key.second), x, y)) {
      const double apart = std::max(-MinOn(d.d, d.a, d.b), -MinOn(Beyond(d.d, 0, -1), d.a, d.b));
      if (apart > tol + kEps)
        return key.first + " and " + key.second + " " + Str(apart) + " apart between " + Str(d.a) + " and " +
               Str(d.b);
    }
  }
  if (!s.value("complete", false))
    return "";
  for (const auto &[key, stretches] : own) {
    std::vector<std::pair<double, double>> outside{{lo, hi}};
    for (const auto &[x, y] : stretches)
      outside = SpansLess(outside, x, y);
    std::set<double> stretch_ends;
    for (const auto &[x, y] : stretches)
      stretch_ends.insert({x, y});
    for (const auto &[x, y] : outside) {
      const std::vector<DiffSpan> spans = DiffSpans(Of(proof, key.first), Of(proof, key.second), x, y);
      for (size_t i = 0; i < spans.size(); ++i) {
        const DiffSpan &d = spans[i];
        if ((i == 0 && stretch_ends.count(d.a) && Parts(d.d, d.a, d.b, tol)) ||
            (i + 1 == spans.size() && stretch_ends.count(d.b) && Parts(d.d, d.b, d.a, tol)))
          continue;
        const double least = MinOn(d.d, d.a, d.b), most = -MinOn(Beyond(d.d, 0, -1), d.a, d.b);
        if (std::max(least, -tol) < std::min(most, tol) - kEps ||
            (DegreeOf(d.d) == 0 && std::fabs(d.d.c0) <= tol + kEps))
          return key.first + " and " + key.second + " within " + Str(tol) + " between " + Str(d.a) + " and " +
                 Str(d.b) + ", outside their stretches";
      }
    }
  }
  return "";
}

// Every curve's highest breakpoint lies in [min, max], exactly the min_at
// curves have it at min, and some curve has it at max (with max_at, exactly
// those).
std::string LastBreakpointRange(const json &s, const ChartProof &proof) {
  const double lo = Num(s["min"]), hi = Num(s["max"]);
  std::set<std::string> at_min, at_max;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    if (c.bp.empty())
      return id.get<std::string>() + " has no breakpoint";
    if (c.bp.back() < lo || c.bp.back() > hi)
      return id.get<std::string>() + " ends its breakpoints at " + Str(c.bp.back());
    if (c.bp.back() == lo)
      at_min.insert(id.get<std::string>());
    if (c.bp.back() == hi)
      at_max.insert(id.get<std::string>());
  }
  auto listed = [](const json &names) {
    std::vector<std::string> v = names;
    std::sort(v.begin(), v.end());
    return v;
  };
  if (std::vector(at_min.begin(), at_min.end()) != listed(s["min_at"]))
    return std::to_string(at_min.size()) + " curves with their last breakpoint at " + Str(lo);
  if (at_max.empty() || (s.contains("max_at") && std::vector(at_max.begin(), at_max.end()) != listed(s["max_at"])))
    return std::to_string(at_max.size()) + " curves with their last breakpoint at " + Str(hi);
  return "";
}

// Rows heavy to light (`weights` in lb) at x fall steeply down to the `knee`
// row and only slightly below it: every step per 1000 lb down to the knee row
// at least `above_min`, every step from the row after it at most `below_max`
// (with `skip_last`, the last step left out); the step on from the knee is free.
std::string Knee(const json &s, const ChartProof &proof) {
  const double x = Num(s["x"]);
  const json &rows = s["rows"];
  size_t k = 0;
  while (k < rows.size() && rows[k] != s["knee"])
    ++k;
  if (k == rows.size())
    return "the knee row is not among the rows";
  std::vector<double> steps;
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    steps.push_back((ValueAt(Of(proof, rows[i]), x) - ValueAt(Of(proof, rows[i + 1]), x)) * 1000 /
                    (Num(s["weights"][i]) - Num(s["weights"][i + 1])));
  const size_t end = steps.size() - (s.value("skip_last", false) ? 1 : 0);
  for (size_t i = 0; i < k; ++i)
    if (steps[i] < Num(s["above_min"]) - kEps)
      return "a step above the knee of " + Str(steps[i]);
  for (size_t i = k + 1; i < end; ++i)
    if (steps[i] > Num(s["below_max"]) + kEps)
      return "a step below the knee of " + Str(steps[i]);
  return "";
}

// The least of upper - lower over the pairs, each on [lo, hi] or (`to_top`)
// up to its upper curve's top breakpoint, is no less than `least` within tol,
// and with `pair`, that pair comes that close near `at` (within `at_tol`).
std::string LeastGap(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), least = Num(s["least"]), tol = Num(s["tol"]);
  for (const auto &p : s["pairs"]) {
    const Curve &u = Of(proof, p[0]), &l = Of(proof, p[1]);
    const double hi = s.value("to_top", false) ? (u.bp.empty() ? lo : u.bp.back()) : Num(s["hi"]);
    if (hi > lo && LeastDifference(u, l, lo, hi) < least - tol - kEps)
      return p[0].get<std::string>() + " over " + p[1].get<std::string>() + " by less";
  }
  if (!s.contains("pair"))
    return "";
  const double at = Num(s["at"]), near = Num(s["at_tol"]);
  if (LeastDifference(Of(proof, s["pair"][0]), Of(proof, s["pair"][1]), at - near, at + near) > least + tol + kEps)
    return "the named pair further apart near " + Str(at);
  return "";
}

// A weighted sum of curves (`terms` [{curve, weight}]) within [min, max]
// (either may be left out) on [lo, hi], sampled with every breakpoint and
// vertex of its curves.
std::string ComboRange(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  std::vector<std::pair<const Curve *, double>> terms;
  std::vector<double> xs;
  for (const auto &t : s["terms"]) {
    terms.emplace_back(&Of(proof, t["curve"]), Num(t["weight"]));
    const std::vector<double> more = SamplePoints(*terms.back().first, lo, hi);
    xs.insert(xs.end(), more.begin(), more.end());
  }
  double mn = 1e300, mx = -1e300;
  for (double x : xs) {
    double v = 0;
    for (const auto &[c, w] : terms)
      v += w * ValueAt(*c, x);
    mn = std::min(mn, v);
    mx = std::max(mx, v);
  }
  const bool ok = (!s.contains("min") || mn >= Num(s["min"]) - kEps) && (!s.contains("max") || mx <= Num(s["max"]) + kEps);
  return ok ? "" : "range " + Str(mn) + " .. " + Str(mx);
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

// --- behaviour counts, turning pieces and curve frames ---------------------------------

// x within a bin: any of `from` (x >= a), `above` (x > a), `to` (x <= b), `below` (x < b).
bool InBin(double x, const json &b, double tol) {
  return (!b.contains("from") || x >= Num(b["from"]) - tol) && (!b.contains("above") || x > Num(b["above"]) + tol) &&
         (!b.contains("to") || x <= Num(b["to"]) + tol) && (!b.contains("below") || x < Num(b["below"]) - tol);
}

struct Turn {
  double t;
  bool minimum;
};

// Where the piece turns strictly inside (a, b): its slope changes sign there.
std::vector<Turn> TurningPoints(const Piece &p, double a, double b) {
  std::vector<Turn> found;
  const int deg = DegreeOf(p);
  if (deg == 2) {
    found.push_back({-p.c1 / (2 * p.c2), p.c2 > 0});
  } else if (deg == 3) {
    const double A = 3 * p.c3, B = 2 * p.c2, C = p.c1, disc = B * B - 4 * A * C;
    if (disc > 0) {
      const double q = -0.5 * (B + (B < 0 ? -1 : 1) * std::sqrt(disc)); // no cancellation
      double x1 = q / A, x2 = C / q;
      if (x1 > x2)
        std::swap(x1, x2);
      found.push_back({x1, p.c3 < 0}); // the slope runs + - + when c3 > 0
      found.push_back({x2, p.c3 > 0});
    }
  } else if (deg == 4) {
    auto slope = [&p](double x) { return p.c1 + x * (2 * p.c2 + x * (3 * p.c3 + x * 4 * p.c4)); };
    std::vector<double> grid; // between samples of opposite slope (a sample of zero slope skipped)
    for (int k = 0; k <= 400; ++k)
      if (slope(a + (b - a) * k / 400) != 0)
        grid.push_back(a + (b - a) * k / 400);
    for (size_t k = 0; k + 1 < grid.size(); ++k) {
      double x0 = grid[k], x1 = grid[k + 1];
      if ((slope(x0) < 0) == (slope(x1) < 0))
        continue;
      const bool minimum = slope(x0) < 0;
      for (int i = 0; i < 60; ++i) {
        const double m = (x0 + x1) / 2;
        ((slope(x0) < 0) == (slope(m) < 0) ? x0 : x1) = m;
      }
      found.push_back({(x0 + x1) / 2, minimum});
    }
  }
  std::vector<Turn> inside;
  for (const Turn &t : found)
    if (t.t > a && t.t < b)
      inside.push_back(t);
  std::sort(inside.begin(), inside.end(), [](const Turn &x, const Turn &y) { return x.t < y.t; });
  return inside;
}

// Each piece of a curve with its breakpoints (infinite: an end piece) and its span inside [lo, hi].
struct PieceWindow {
  size_t index;
  double start, end, a, b;
};

std::vector<PieceWindow> PieceWindows(const Curve &c, double lo, double hi) {
  std::vector<PieceWindow> out;
  for (size_t i = 0; i < c.pieces.size(); ++i) {
    const double s0 = i ? c.bp[i - 1] : -INFINITY, s1 = i < c.bp.size() ? c.bp[i] : INFINITY;
    const double a = std::max(lo, s0), b = std::min(hi, s1);
    if (a < b)
      out.push_back({i, s0, s1, a, b});
  }
  return out;
}

double BpOrInf(const json &v, double inf) { return v.is_null() ? inf : Num(v); }

// Inside the window: falling and rising curves counted, the curves that
// never fall or do; the falls counted in bins, the largest, those of a size
// inside their windows, the listed ones exactly; the turning pieces counted.
std::string BehaviourCounts(const json &s, const ChartProof &proof) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  std::map<std::string, std::vector<FallRun>> runs;
  int falling = 0;
  for (const auto &id : s["curves"]) {
    runs[id] = Falls(Of(proof, id), lo, hi);
    falling += !runs[id].empty();
  }
  const int n = static_cast<int>(s["curves"].size());
  if (s.contains("falling") && falling != s["falling"].get<int>())
    return std::to_string(falling) + " curves fall";
  if (s.contains("rising") && n - falling != s["rising"].get<int>())
    return std::to_string(n - falling) + " curves never fall";
  for (const auto &id : s.value("rise_everywhere", json::array()))
    if (!runs[id].empty())
      return id.get<std::string>() + " falls";
  for (const auto &id : s.value("fall_somewhere", json::array()))
    if (runs[id].empty())
      return id.get<std::string>() + " never falls";
  if (s.contains("falls")) {
    const json &f = s["falls"];
    const double tol = (f.contains("tol") ? Num(f["tol"]) : 0) + 1e-6;
    std::vector<std::pair<std::string, FallRun>> all;
    for (const auto &[id, rs] : runs)
      for (const FallRun &r : rs)
        all.push_back({id, r});
    for (const auto &b : f.value("bins", json::array())) {
      const auto k = std::count_if(all.begin(), all.end(), [&](const auto &r) { return InBin(r.second.Fall(), b); });
      if (k != b["count"].get<int>())
        return std::to_string(k) + " falls in " + b.dump();
    }
    double most = 0;
    for (const auto &r : all)
      most = std::max(most, r.second.Fall());
    if (f.contains("most") && std::fabs(most - Num(f["most"])) > tol)
      return "largest fall " + Str(most);
    if (f.contains("within"))
      for (const auto &[id, r] : all) {
        if (r.Fall() < Num(f["within"]["from"]) - 1e-9)
          continue;
        bool inside = false;
        for (const auto &w : f["within"]["windows"])
          inside = inside || (r.t0 >= Num(w[0]) - tol && r.t1 <= Num(w[1]) + tol);
        if (!inside)
          return id + " falls from " + Str(r.t0) + " to " + Str(r.t1);
      }
    if (f.contains("listed")) {
      std::vector<json> want(f["listed"]["falls"].begin(), f["listed"]["falls"].end());
      for (const auto &[id, r] : all) {
        if (r.Fall() < Num(f["listed"]["from"]) - 1e-9)
          continue;
        const auto hit = std::find_if(want.begin(), want.end(), [&](const json &w) {
          return w[0] == id && std::fabs(r.t0 - Num(w[1])) <= tol && std::fabs(r.t1 - Num(w[2])) <= tol &&
                 std::fabs(r.v0 - Num(w[3])) <= tol && std::fabs(r.v1 - Num(w[4])) <= tol;
        });
        if (hit == want.end())
          return id + " falls from " + Str(r.t0) + " to " + Str(r.t1) + ", not listed";
        want.erase(hit);
      }
      if (!want.empty())
        return "listed fall of " + want.front()[0].get<std::string>() + " not found";
    }
  }
  if (s.contains("turning")) {
    const json &t = s["turning"];
    int count = 0;
    for (const auto &id : s["curves"]) {
      const Curve &c = Of(proof, id);
      for (const PieceWindow &ps : PieceWindows(c, lo, hi)) {
        const Piece &p = c.pieces[ps.index];
        bool skipped = false;
        for (const auto &e : t.value("except", json::array()))
          skipped = skipped || (e[0] == id && BpOrInf(e[1], -INFINITY) == ps.start);
        if (skipped || (t.contains("degree") && DegreeOf(p) != t["degree"].get<int>()) ||
            TurningPoints(p, ps.a, ps.b).empty())
          continue;
        ++count;
        if (t.contains("only") && !Listed(t["only"], id))
          return id.get<std::string>() + " turns inside a piece";
      }
    }
    if (count != t["count"].get<int>())
      return std::to_string(count) + " turning pieces";
  }
  return "";
}

// The turning points of the pieces inside the window (with `beyond`, only
// those more than that beyond both ends of the span): each listed [curve,
// start, end, kind, T, value, optional [values at the piece's ends]] found,
// with `complete` no other; the counts.
std::string Extrema(const json &s, const ChartProof &proof) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  struct Found {
    std::string id;
    double start, end;
    std::string kind;
    double t, v, at_a, at_b;
  };
  std::vector<Found> got;
  for (const auto &jid : s["curves"]) {
    const std::string id = jid;
    const Curve &c = Of(proof, id);
    for (const PieceWindow &ps : PieceWindows(c, lo, hi)) {
      const Piece &p = c.pieces[ps.index];
      if (s.contains("degree") && DegreeOf(p) != s["degree"].get<int>())
        continue;
      for (const Turn &t : TurningPoints(p, ps.a, ps.b)) {
        const double v = PieceValue(p, t.t), sign = t.minimum ? -1 : 1;
        if (s.contains("beyond") && !(sign * (v - PieceValue(p, ps.a)) > Num(s["beyond"]) &&
                                      sign * (v - PieceValue(p, ps.b)) > Num(s["beyond"])))
          continue;
        got.push_back({id, ps.start, ps.end, t.minimum ? "minimum" : "maximum", t.t, v, PieceValue(p, ps.a),
                       PieceValue(p, ps.b)});
      }
    }
  }
  const json counts = s.value("counts", json::object());
  for (const auto &[k, n] : counts.items()) {
    const auto have = std::count_if(got.begin(), got.end(), [&](const Found &g) { return g.kind == k; });
    if (have != n.get<int>())
      return std::to_string(have) + " of kind " + k;
  }
  const double tol = (s.contains("tol") ? Num(s["tol"]) : 0) + 1e-6;
  const double t_tol = (s.contains("t_tol") ? Num(s["t_tol"]) : 0) + 1e-6;
  for (const auto &w : s.value("listed", json::array())) {
    const auto hit = std::find_if(got.begin(), got.end(), [&](const Found &g) {
      return w[0] == g.id && BpOrInf(w[1], -INFINITY) == g.start && BpOrInf(w[2], INFINITY) == g.end &&
             w[3] == g.kind && std::fabs(g.t - Num(w[4])) <= t_tol && std::fabs(g.v - Num(w[5])) <= tol &&
             (w.size() < 7 || (std::fabs(g.at_a - Num(w[6][0])) <= tol && std::fabs(g.at_b - Num(w[6][1])) <= tol));
    });
    if (hit == got.end())
      return "no " + w[3].get<std::string>() + " of " + w[0].get<std::string>() + " at " + w[4].get<std::string>();
    got.erase(hit);
  }
  if (s.value("complete", true) && s.contains("listed") && !got.empty())
    return got.front().id + " " + got.front().kind + " at " + Str(got.front().t) + " not listed";
  return "";
}

// Each [curve, first bp, last bp, pieces] (null: not stated).
std::string CurveFrames(const json &s, const ChartProof &proof) {
  for (const auto &f : s["frames"]) {
    const Curve &c = Of(proof, f[0]);
    const bool ok = (f[1].is_null() || (!c.bp.empty() && c.bp.front() == Num(f[1]))) &&
                    (f[2].is_null() || (!c.bp.empty() && c.bp.back() == Num(f[2]))) &&
                    (f[3].is_null() || c.pieces.size() == f[3].get<size_t>());
    if (!ok)
      return f[0].get<std::string>() + ": " + std::to_string(c.bp.size()) + " breakpoints, " +
             std::to_string(c.pieces.size()) + " pieces";
  }
  return "";
}

// Each curve of `values` whose last piece is a constant holds that value there.
std::string LevelEnds(const json &s, const ChartProof &proof) {
  for (const auto &[name, v] : s["values"].items()) {
    const Piece &p = Of(proof, name).pieces.back();
    if (p.c1 == 0 && p.c2 == 0 && p.c3 == 0 && p.c4 == 0 && p.c0 != Num(v))
      return name + " ends level at " + std::to_string(p.c0);
  }
  return "";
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


// --- counts per vocabulary item, count ranges per group, grid pairs ----------------

// A piece of a curve with its breakpoints (infinite: an end piece).
struct Spanned {
  const Piece *p;
  double start, end;
};

// The pieces of a curve; with merge_equal, neighbouring pieces of one polynomial once.
std::vector<Spanned> Spans(const Curve &c, bool merge_equal) {
  std::vector<Spanned> out;
  for (size_t i = 0; i < c.pieces.size(); ++i) {
    const double s0 = i ? c.bp[i - 1] : -INFINITY, s1 = i < c.bp.size() ? c.bp[i] : INFINITY;
    if (merge_equal && !out.empty() && Same(*out.back().p, c.pieces[i]))
      out.back().end = s1;
    else
      out.push_back({&c.pieces[i], s0, s1});
  }
  return out;
}

// Along each group of `groups` (a row's curves, band by band upwards), among
// the curves ending in a constant, the temperature from which each holds it
// (neighbouring pieces of one polynomial joined; a curve constant at every
// temperature from below any other) never rises from one to the next.
std::string LevelStarts(const json &s, const ChartProof &proof) {
  for (const auto &g : s["groups"]) {
    bool any = false;
    double prev = 0;
    std::string prev_id;
    for (const auto &id : g) {
      const std::vector<Spanned> spans = Spans(Of(proof, id), true);
      if (DegreeOf(*spans.back().p) != 0)
        continue;
      const double t = spans.back().start;
      if (any && t > prev)
        return id.get<std::string>() + " holds its end from " + Str(t) + ", " + prev_id + " from " + Str(prev);
      any = true;
      prev = t;
      prev_id = id.get<std::string>();
    }
  }
  return "";
}

// The piece of the form: degree, each matched coefficient one of its values,
// from lo to hi (null: an end piece), span wide.
bool FormHolds(const json &f, const Spanned &x) {
  const Piece &p = *x.p;
  if (f.contains("degree") && DegreeOf(p) != f["degree"].get<int>())
    return false;
  const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
  const json match = f.value("match", json::object());
  for (const auto &[k, v] : match.items()) {
    bool any = false;
    for (const auto &w : v.is_array() ? v : json::array({v}))
      any = any || coef[k[1] - '0'] == Num(w);
    if (!any)
      return false;
  }
  if (f.contains("lo") && x.start != BpOrInf(f["lo"], -INFINITY))
    return false;
  if (f.contains("hi") && x.end != BpOrInf(f["hi"], INFINITY))
    return false;
  return !f.contains("span") || x.end - x.start == Num(f["span"]);
}

// So many pieces of each form; with `complete`, every piece of a degree the
// forms name is of one of them.
std::string FormCounts(const json &s, const ChartProof &proof) {
  std::vector<Spanned> pieces;
  for (const auto &id : s["curves"])
    for (const Spanned &x : Spans(Of(proof, id), s.value("merge_equal", false)))
      pieces.push_back(x);
  std::set<int> degrees;
  for (const auto &f : s["forms"]) {
    const auto n = std::count_if(pieces.begin(), pieces.end(), [&](const Spanned &x) { return FormHolds(f, x); });
    if (n != f["count"].get<int>())
      return std::to_string(n) + " pieces of the form " + f.dump();
    if (f.contains("degree"))
      degrees.insert(f["degree"].get<int>());
  }
  if (s.value("complete", false))
    for (const Spanned &x : pieces)
      if (degrees.count(DegreeOf(*x.p)) &&
          std::none_of(s["forms"].begin(), s["forms"].end(), [&](const json &f) { return FormHolds(f, x); }))
        return "a piece of no listed form from " + Str(x.start);
  return "";
}

// Over the groups: for each key ("pieces", "breakpoints", degrees "0" or
// "2,3") the least and greatest count of a group; a null side is free and
// the other a bound only.
std::string CountRanges(const json &s, const ChartProof &proof) {
  for (const auto &[key, range] : s["ranges"].items()) {
    std::set<int> degs;
    for (size_t i = 0; key != "pieces" && key != "breakpoints" && i < key.size(); ++i)
      if (key[i] != ',')
        degs.insert(key[i] - '0');
    int lo = 1 << 30, hi = -1;
    for (const auto &g : s["groups"]) {
      int n = 0;
      for (const auto &id : g) {
        const Curve &c = Of(proof, id);
        if (key == "breakpoints") {
          n += static_cast<int>(c.bp.size());
          continue;
        }
        for (const Spanned &x : Spans(c, s.value("merge_equal", false)))
          n += key == "pieces" || degs.count(DegreeOf(*x.p));
      }
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
    // The counts are written as numbers or, as every number of a catalogue, as strings.
    auto count = [](const json &v) {
      return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int>();
    };
    const bool both = !range[0].is_null() && !range[1].is_null();
    const bool ok = both ? lo == count(range[0]) && hi == count(range[1])
                         : (range[0].is_null() || lo >= count(range[0])) &&
                               (range[1].is_null() || hi <= count(range[1]));
    if (!ok)
      return key + " from " + std::to_string(lo) + " to " + std::to_string(hi);
  }
  return "";
}

// At `count` of the pairs times the grid's temperatures the lower curve is
// `diff` above the upper (within tol); with `total`, so many in all.
std::string GridPairs(const json &s, const ChartProof &proof) {
  const double diff = Num(s["diff"]), tol = (s.contains("tol") ? Num(s["tol"]) : 0) + 1e-9;
  const std::vector<std::string> ts = GridOf(s["grid"]);
  int n = 0;
  for (const auto &p : s["pairs"])
    for (const std::string &t : ts)
      n += std::fabs(ValueAt(Of(proof, p[1]), std::stod(t)) - ValueAt(Of(proof, p[0]), std::stod(t)) -
                     diff) <= tol;
  const size_t total = s["pairs"].size() * ts.size();
  if (n != s["count"].get<int>() || (s.contains("total") && total != s["total"].get<size_t>()))
    return std::to_string(n) + " of " + std::to_string(total);
  return "";
}


// --- degrees by place -----------------------------------------------------------------

// Piece i of n (from breakpoint s0 to s1, infinite: unbounded) chosen by a
// selector: position, lo/hi (a value or a list), start/end bins, width, and
// none of `not`.
bool Selected(const json &sel, size_t i, size_t n, double s0, double s1) {
  const std::string pos = sel.value("position", "");
  if ((pos == "first" && i != 0) || (pos == "last" && i + 1 != n) || (pos == "inner" && (i == 0 || i + 1 == n)) ||
      (pos == "next_to_last" && i + 2 != n))
    return false;
  for (const auto &[key, x, inf] : {std::tuple{"lo", s0, -INFINITY}, std::tuple{"hi", s1, INFINITY}}) {
    if (!sel.contains(key))
      continue;
    const json want = sel[key].is_array() ? sel[key] : json::array({sel[key]});
    if (std::none_of(want.begin(), want.end(), [&](const json &w) { return BpOrInf(w, inf) == x; }))
      return false;
  }
  if ((sel.contains("start") && !InBin(s0, sel["start"], 0)) || (sel.contains("end") && !InBin(s1, sel["end"], 0)))
    return false;
  if (sel.contains("width") && !(std::isfinite(s0) && std::isfinite(s1) && s1 - s0 == Num(sel["width"])))
    return false;
  return !(sel.contains("not") && Selected(sel["not"], i, n, s0, s1));
}

// For each rule the chosen pieces are each of one of its degrees (the listed
// ones of theirs), so many of each degree of `counts`, `count` in all.
std::string Placement(const json &s, const ChartProof &proof) {
  for (const auto &r : s["rules"]) {
    std::set<std::pair<std::string, double>> listed;
    for (const auto &l : r.contains("listed") ? r["listed"]["pieces"] : json::array())
      listed.insert({l[0].get<std::string>(), BpOrInf(l[1], -INFINITY)});
    std::map<std::string, int> got;
    int chosen = 0;
    const json sel = r.value("select", json::object());
    for (const auto &jid : s["curves"]) {
      const std::string id = jid;
      const Curve &c = Of(proof, id);
      for (size_t i = 0; i < c.pieces.size(); ++i) {
        const double s0 = i ? c.bp[i - 1] : -INFINITY, s1 = i < c.bp.size() ? c.bp[i] : INFINITY;
        if (!Selected(sel, i, c.pieces.size(), s0, s1))
          continue;
        const int d = DegreeOf(c.pieces[i]);
        ++chosen;
        ++got[std::to_string(d)];
        const bool is_listed = listed.erase({id, s0}) > 0;
        const json *allowed = is_listed ? &r["listed"]["degrees"] : r.contains("degrees") ? &r["degrees"] : nullptr;
        if (allowed && !Listed(*allowed, d))
          return id + " from " + Str(s0) + " of degree " + std::to_string(d);
      }
    }
    if (!listed.empty())
      return "listed piece of " + listed.begin()->first + " not chosen";
    const json counts = r.value("counts", json::object());
    for (const auto &[d, n] : counts.items())
      if (got[d] != n.get<int>())
        return std::to_string(got[d]) + " chosen pieces of degree " + d;
    if (r.contains("count") && chosen != r["count"].get<int>())
      return std::to_string(chosen) + " chosen pieces";
  }
  return "";
}


// --- end-slope rules --------------------------------------------------------------------

// x inside [min, max] (a null side free), widened by tol.
bool InRange(double x, const json &r, double tol) {
  return (r[0].is_null() || x >= Num(r[0]) - tol) && (r[1].is_null() || x <= Num(r[1]) + tol);
}

// The end piece of every curve but the excepted: a line whose slope is a
// multiple of `multiple` and inside `slope`; whole at `whole_at`; its slope
// less the neighbouring piece's at the end breakpoint within `next_within`
// and inside `next_diff`.
std::string EndSlopeRule(const json &s, const ChartProof &proof) {
  const double tol = (s.contains("tol") ? Num(s["tol"]) : 0) + 1e-9;
  const bool first = s["end"] == "first";
  for (const auto &jid : s["curves"]) {
    if (Listed(s.value("except", json::array()), jid))
      continue;
    const std::string id = jid;
    const Curve &c = Of(proof, id);
    const Piece &p = first ? c.pieces.front() : c.pieces.back();
    if (DegreeOf(p) > 1)
      return id + ": the end piece is of degree " + std::to_string(DegreeOf(p));
    if (s.contains("multiple")) {
      const double q = p.c1 / Num(s["multiple"]);
      if (std::fabs(q - std::round(q)) > 1e-9)
        return id + ": slope " + Str(p.c1);
    }
    if (s.contains("slope") && !InRange(p.c1, s["slope"], tol))
      return id + ": slope " + Str(p.c1);
    if (s.contains("whole_at")) {
      if (c.bp.empty() && s["whole_at"] == "bp")
        return id + " has no breakpoint";
      const double x = s["whole_at"] == "bp" ? (first ? c.bp.front() : c.bp.back()) : Num(s["whole_at"]);
      const double v = PieceValue(p, x);
      if (std::fabs(v - std::round(v)) > (s.contains("whole_tol") ? Num(s["whole_tol"]) : 0) + 1e-9)
        return id + ": " + Str(v) + " at " + Str(x);
    }
    if (s.contains("next_within") || s.contains("next_diff")) {
      if (c.bp.empty())
        return id + " has no neighbouring piece";
      const double x = first ? c.bp.front() : c.bp.back();
      const Piece &q = first ? c.pieces[1] : c.pieces[c.pieces.size() - 2];
      const double d = p.c1 - (q.c1 + x * (2 * q.c2 + x * (3 * q.c3 + x * 4 * q.c4)));
      if ((s.contains("next_within") && std::fabs(d) > Num(s["next_within"]) + tol) ||
          (s.contains("next_diff") && !InRange(d, s["next_diff"], tol)))
        return id + ": slope " + Str(p.c1) + " against " + Str(p.c1 - d) + " beside it";
    }
  }
  return "";
}

// Every combination of the inputs ({name: a list or {from, to, step}}).
std::vector<json> Combos(const json &inputs) {
  std::vector<json> combos{json::object()};
  for (const auto &[name, values] : inputs.items()) {
    std::vector<json> more;
    for (const json &c : combos)
      for (const std::string &v : GridOf(values)) {
        json next = c;
        next[name] = v;
        more.push_back(next);
      }
    combos = more;
  }
  return combos;
}

// Every procedure named gives the same output at every combination of the
// inputs (a band two charts share, read through both).
std::string SameResults(const json &s, const ChartProof &proof) {
  const std::vector<json> combos = Combos(s["inputs"]);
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

// The runner of a whole-procedure statement's procedure.
const EntryRunner &RunnerOf(const json &s, const ChartProof &proof) {
  const auto it = proof.entries.find(s["procedure"]);
  if (it == proof.entries.end())
    throw std::runtime_error("no runner for " + s["procedure"].get<std::string>());
  return it->second;
}

// At each of `cases` the procedure's output with the inputs of `change` set
// instead moves by `by` (the changed less the case's own), within tol (an
// exact figure: tol 0).
std::string ResultChange(const json &s, const ChartProof &proof) {
  const EntryRunner &run = RunnerOf(s, proof);
  const double by = Num(s["by"]), tol = s.contains("tol") ? Num(s["tol"]) : 0.0;
  for (const json &c : s["cases"]) {
    json changed = c;
    for (const auto &[name, v] : s["change"].items())
      changed[name] = v;
    const double d = run(changed, s["output"]) - run(c, s["output"]);
    if (std::fabs(d - by) > tol)
      return "moves by " + Str(d) + " at " + c.dump();
  }
  return "";
}

// The chart procedure, called with each of `bands` (bands it does not hold),
// leaves `value` (0) in `output` (ChartResult), writes no slot and calls
// nothing: before each call every ChartSlot and the output hold the preset,
// after it the slots still do. The interpolator would leave the preset of
// those slots in ChartResult, so a result that is not the preset shows it
// did not run; a preset equal to the value holds nothing.
std::string BandNotHeld(const json &s, const ChartProof &proof) {
  const auto it = proof.chart_procedures.find(s["procedure"]);
  if (it == proof.chart_procedures.end())
    return "no chart procedure " + s["procedure"].get<std::string>();
  const std::string output = s.value("output", "ChartResult");
  if (output != "ChartResult")
    return "no output " + output + " of a chart procedure";
  const double preset = Num(s["preset"]), value = s.contains("value") ? Num(s["value"]) : 0.0;
  if (preset == value)
    return "the preset is the value looked for";
  PerformanceState &st = State();
  for (const json &b : s["bands"]) {
    st.OATDegC = 15;
    st.GrossWeightLb = 30000;
    st.ChartSlot.fill(preset);
    st.ChartResult = preset;
    const unsigned long long fills = SlotFillCount();
    it->second(Num(b));
    const std::string band = "band " + (b.is_string() ? b.get<std::string>() : b.dump()) + ": ";
    if (st.ChartResult != value)
      return band + "ChartResult " + Str(st.ChartResult);
    for (size_t k = 0; k < st.ChartSlot.size(); ++k)
      if (st.ChartSlot[k] != preset)
        return band + "slot " + std::to_string(k) + " written";
    if (SlotFillCount() != fills)
      return band + "slots filled";
  }
  return "";
}

// At every combination of the inputs the procedure's output is at most `cap`
// and reaches it only where each input of `window` ({name: [min, max]}, null:
// unbounded) lies within its bounds.
std::string ResultCap(const json &s, const ChartProof &proof) {
  const EntryRunner &run = RunnerOf(s, proof);
  const double cap = Num(s["cap"]);
  const std::vector<json> combos = Combos(s["inputs"]);
  for (const json &in : combos) {
    const double v = run(in, s["output"]);
    bool inside = true;
    for (const auto &[name, w] : s["window"].items()) {
      const double x = Num(in[name]);
      inside = inside && (w[0].is_null() || x >= Num(w[0])) && (w[1].is_null() || x <= Num(w[1]));
    }
    if (v > cap || (v == cap && !inside))
      return Str(v) + " at " + in.dump();
  }
  return "";
}

// --- every piece of the listed forms ---------------------------------------------------

// FormHolds with lo and hi a value or a list of them, and each coefficient of
// `multiple` a whole multiple of its value.
bool FormOf(const json &f, const Spanned &x) {
  json plain = f;
  for (const auto &[key, at, inf] : {std::tuple{"lo", x.start, -INFINITY}, std::tuple{"hi", x.end, INFINITY}}) {
    if (!f.contains(key))
      continue;
    const json want = f[key].is_array() ? f[key] : json::array({f[key]});
    if (std::none_of(want.begin(), want.end(), [&](const json &w) { return BpOrInf(w, inf) == at; }))
      return false;
    plain.erase(key);
  }
  if (!FormHolds(plain, x))
    return false;
  const double coef[] = {x.p->c0, x.p->c1, x.p->c2, x.p->c3, x.p->c4};
  const json multiple = f.value("multiple", json::object());
  for (const auto &[k, m] : multiple.items()) {
    const double q = coef[k[1] - '0'] / Num(m);
    if (std::fabs(q - std::round(q)) > 1e-9)
      return false;
  }
  return true;
}

// Every piece of `degree` that the selector chooses (with merge_equal,
// neighbouring pieces of one polynomial once) is of one of the forms; a form
// with `count` holds exactly so many of them.
std::string PieceForms(const json &s, const ChartProof &proof) {
  std::vector<int> got(s["forms"].size(), 0);
  const json sel = s.value("select", json::object());
  for (const auto &jid : s["curves"]) {
    const std::string id = jid;
    const std::vector<Spanned> spans = Spans(Of(proof, id), s.value("merge_equal", false));
    for (size_t i = 0; i < spans.size(); ++i) {
      if (DegreeOf(*spans[i].p) != s["degree"].get<int>() ||
          !Selected(sel, i, spans.size(), spans[i].start, spans[i].end))
        continue;
      bool any = false;
      for (size_t j = 0; j < s["forms"].size(); ++j)
        if (FormOf(s["forms"][j], spans[i])) {
          ++got[j];
          any = true;
        }
      if (!any)
        return id + " from " + Str(spans[i].start) + ": a piece of no listed form";
    }
  }
  for (size_t j = 0; j < s["forms"].size(); ++j)
    if (s["forms"][j].contains("count") && got[j] != s["forms"][j]["count"].get<int>())
      return std::to_string(got[j]) + " pieces of the form " + s["forms"][j].dump();
  return "";
}

// --- rows by their counts, stretches of a lighter row above a heavier one -------------

// The count of `key` ("pieces", "breakpoints" or degrees "0", "2,3") over a group of curves.
int GroupCount(const json &group, const std::string &key, bool merge_equal, const ChartProof &proof) {
  int n = 0;
  for (const auto &id : group) {
    const Curve &c = Of(proof, id);
    if (key == "breakpoints") {
      n += static_cast<int>(c.bp.size());
      continue;
    }
    for (const Spanned &x : Spans(c, merge_equal))
      n += key == "pieces" || key.find(static_cast<char>('0' + DegreeOf(*x.p))) != std::string::npos;
  }
  return n;
}

// Exactly `count` of the groups have a count of `key` from `within` [least, most].
std::string CountWithin(const json &s, const ChartProof &proof) {
  const double lo = Num(s["within"][0]), hi = Num(s["within"][1]);
  const auto n = std::count_if(s["groups"].begin(), s["groups"].end(), [&](const json &g) {
    const int k = GroupCount(g, s["key"].get<std::string>(), s.value("merge_equal", false), proof);
    return lo <= k && k <= hi;
  });
  const auto [least, most] = CountBounds(s["count"]);
  return least <= n && n <= most ? "" : std::to_string(n) + " groups";
}

// Over the pairs [upper, lower], every `step` from lo to hi: a stretch is a
// run of neighbouring steps where lower exceeds upper by more than `tol`,
// counted in `bins` by its largest excess.
std::string PairStretches(const json &s, const ChartProof &proof) {
  const double tol = Num(s["tol"]);
  std::vector<double> runs;
  for (const auto &pair : s["pairs"]) {
    const Curve &up = Of(proof, pair[0]), &low = Of(proof, pair[1]);
    std::optional<double> most;
    for (double t : Steps(Num(s["lo"]), Num(s["hi"]), true, Num(s["step"]))) {
      const double d = ValueAt(low, t) - ValueAt(up, t);
      if (d > tol) {
        most = most ? std::max(*most, d) : d;
      } else if (most) {
        runs.push_back(*most);
        most.reset();
      }
    }
    if (most)
      runs.push_back(*most);
  }
  for (const auto &b : s["bins"]) {
    const auto n = std::count_if(runs.begin(), runs.end(), [&](double r) { return InBin(r, b, 1e-9); });
    if (n != b["count"].get<int>())
      return std::to_string(n) + " stretches in " + b.dump();
  }
  return "";
}

// --- coefficient sets and median counts ---------------------------------------------

// Every coefficient `coef` of the curves' pieces (with `min_degree`, of those
// of at least that degree) is, up to its sign, a whole multiple of one of
// `multiples` or one of `values`; each of `except` ({curve, from: the
// breakpoint its piece starts at, null the first piece, value}) has exactly
// that coefficient instead.
// Of the curves' pieces (with `min_degree`, those of at least that degree; the pieces of `except`
// [curve, start breakpoint, null the first] left out) the number whose coefficient `coef` has at most
// `decimals` decimals lies within `count` [least, most], a null side free.
std::string DecimalShare(const json &s, const ChartProof &proof) {
  const int k = s["coef"].get<std::string>()[1] - '0';
  const int most = s["decimals"].get<int>();
  std::set<std::pair<std::string, double>> skip;
  for (const auto &e : s.value("except", json::array()))
    skip.insert({e[0].get<std::string>(), e[1].is_null() ? -INFINITY : Num(e[1])});
  long n = 0, total = 0;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const Piece &p = c.pieces[i];
      if (skip.count({id.get<std::string>(), i ? c.bp[i - 1] : -INFINITY}) ||
          DegreeOf(p) < s.value("min_degree", 0))
        continue;
      const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
      ++total;
      n += FewestDecimals(coef[k]) <= most;
    }
  }
  const json &r = s["count"];
  const bool ok = (r[0].is_null() || n >= r[0].get<long>()) && (r[1].is_null() || n <= r[1].get<long>());
  return ok ? "" : std::to_string(n) + " of " + std::to_string(total);
}

std::string CoefSet(const json &s, const ChartProof &proof) {
  const int k = s["coef"].get<std::string>()[1] - '0';
  std::map<std::pair<std::string, double>, double> listed; // curve, start: coefficient
  for (const auto &e : s.value("except", json::array()))
    listed[{e["curve"].get<std::string>(), e["from"].is_null() ? -INFINITY : Num(e["from"])}] =
        Num(e["value"]);
  size_t seen = 0;
  for (const auto &id : s["curves"]) {
    const Curve &c = Of(proof, id);
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const Piece &p = c.pieces[i];
      const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
      const auto it = listed.find({id.get<std::string>(), i ? c.bp[i - 1] : -INFINITY});
      if (it != listed.end()) {
        ++seen;
        if (coef[k] != it->second)
          return id.get<std::string>() + " piece " + std::to_string(i) + ": c" + std::to_string(k) +
                 " " + Str(coef[k]);
        continue;
      }
      if (DegreeOf(p) < s.value("min_degree", 0))
        continue;
      const double x = std::fabs(coef[k]);
      bool held = false;
      for (const auto &v : s.value("values", json::array()))
        held = held || x == std::fabs(Num(v));
      for (const auto &m : s.value("multiples", json::array())) {
        const double q = x / Num(m);
        held = held || std::fabs(q - std::round(q)) < 1e-9;
      }
      if (!held)
        return id.get<std::string>() + ": c" + std::to_string(k) + " " + Str(coef[k]);
    }
  }
  return seen == listed.size() ? "" : "a listed piece not found";
}

// The median over the groups of each group's count of `key` ("pieces",
// "breakpoints" or degrees such as "2,3"): the middle count, or the mean of
// the two middle ones for an even number of groups.
std::string CountMedian(const json &s, const ChartProof &proof) {
  const std::string key = s["key"];
  std::set<int> degs;
  for (size_t i = 0; key != "pieces" && key != "breakpoints" && i < key.size(); ++i)
    if (key[i] != ',')
      degs.insert(key[i] - '0');
  std::vector<int> got;
  for (const auto &g : s["groups"]) {
    int n = 0;
    for (const auto &id : g) {
      const Curve &c = Of(proof, id);
      if (key == "breakpoints")
        n += static_cast<int>(c.bp.size());
      else
        for (const Spanned &x : Spans(c, s.value("merge_equal", false)))
          n += key == "pieces" || degs.count(DegreeOf(*x.p));
    }
    got.push_back(n);
  }
  std::sort(got.begin(), got.end());
  const size_t n = got.size();
  const double median = n % 2 ? got[n / 2] : (got[n / 2 - 1] + got[n / 2]) / 2.0;
  return median == Num(s["median"]) ? "" : "median " + Str(median);
}

// At each listed [curve, breakpoint] the pieces on both sides are of `degree`.
std::string DegreeBeside(const json &s, const ChartProof &proof) {
  for (const auto &a : s["at"]) {
    const Curve &c = Of(proof, a[0]);
    const auto at = std::find(c.bp.begin(), c.bp.end(), Num(a[1]));
    if (at == c.bp.end())
      return a[0].get<std::string>() + ": no breakpoint " + a[1].get<std::string>();
    const size_t i = static_cast<size_t>(at - c.bp.begin());
    for (const Piece &p : {c.pieces[i], c.pieces[i + 1]})
      if (DegreeOf(p) != s["degree"].get<int>())
        return a[0].get<std::string>() + " at " + a[1].get<std::string>() + ": a piece of degree " +
               std::to_string(DegreeOf(p));
  }
  return "";
}

const std::map<std::string, Check> &Kinds() {
  static const std::map<std::string, Check> kinds = {
      {"end_piece", EndPiece},
      {"end_lines_from", EndLinesFrom},
      {"piece_ending", PieceEnding},
      {"joins_exact", JoinsExact},
      {"end_slope", EndSlope},
      {"piece_between", PieceBetweenIs},
      {"piece_on", PieceOn},
      {"same_share", SameShare},
      {"cross_order", CrossOrder},
      {"cross_difference", CrossDifference},
      {"cross_largest", CrossLargest},
      {"cross_largest_moves", CrossLargestMoves},
      {"cross_stretches", CrossStretches},
      {"cross_ratio", CrossRatio},
      {"cross_between", CrossBetween},
      {"level_crossing", LevelCrossing},
      {"extreme_at", ExtremeAt},
      {"difference_is", DifferenceIs},
      {"whole_grid", WholeGrid},
      {"same_curves", SameCurves},
      {"spread", Spread},
      {"common_value", CommonValue},
      {"pair_order", PairOrder},
      {"crossing", Crossing},
      {"onset_crossing", OnsetCrossing},
      {"fall", Fall},
      {"largest_fall", LargestFallIs},
      {"rises", Rises},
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
      {"coef_extent", CoefExtent},
      {"coef_magnitudes", CoefMagnitudes},
      {"degree_places", DegreePlaces},
      {"piece_span", PieceSpan},
      {"step_census", StepCensus},
      {"small_steps", SmallSteps},
      {"pairs_beyond", PairsBeyond},
      {"breakpoint_order", BreakpointOrder},
      {"falling_pieces", FallingPieces},
      {"falling_rows", FallingRows},
      {"breakpoint_count", BreakpointCount},
      {"bp_list_count", BpListCount},
      {"some_reversal", SomeReversal},
      {"pair_within", PairWithin},
      {"equal_stretches", EqualStretches},
      {"last_breakpoint_range", LastBreakpointRange},
      {"least_gap", LeastGap},
      {"knee", Knee},
      {"combo_range", ComboRange},
      {"piece_vocabulary", PieceVocabulary},
      {"same_results", SameResults},
      {"result_change", ResultChange},
      {"result_cap", ResultCap},
      {"band_not_held", BandNotHeld},
      {"meet_at_curve", MeetAtCurve},
      {"behaviour_counts", BehaviourCounts},
      {"extrema", Extrema},
      {"curve_frames", CurveFrames},
      {"form_counts", FormCounts},
      {"count_ranges", CountRanges},
      {"grid_pairs", GridPairs},
      {"placement", Placement},
      {"end_slope_rule", EndSlopeRule},
      {"level_ends", LevelEnds},
      {"level_starts", LevelStarts},
      {"piece_forms", PieceForms},
      {"count_within", CountWithin},
      {"pair_stretches", PairStretches},
      {"coef_set", CoefSet},
      {"decimal_share", DecimalShare},
      {"count_median", CountMedian},
      {"degree_beside", DegreeBeside},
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

std::vector<FallRun> Falls(const Curve &c, double lo, double hi, bool at_lo, bool at_hi, double step) {
  constexpr double kRound = 1e-7; // rounding of a double evaluation: no rise, no fall
  std::vector<double> cuts{lo, hi};
  for (double b : c.bp)
    if (b > lo && b < hi)
      cuts.push_back(b);
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<double, double>> pts;
  if (at_lo) // an end on a breakpoint: the piece the evaluator takes there
    pts.push_back({lo, ValueAt(c, lo)});
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1];
    const Piece &p = PieceAt(c, (a + b) / 2);
    pts.push_back({a, PieceValue(p, a)});
    for (const Turn &t : TurningPoints(p, a, b)) // a cubic's dip is a fall too
      pts.push_back({t.t, PieceValue(p, t.t)});
    pts.push_back({b, PieceValue(p, b)});
  }
  if (at_hi)
    pts.push_back({hi, ValueAt(c, hi)});
  std::vector<FallRun> out;
  bool in = false;
  FallRun cur{};
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto [x0, v0] = pts[i];
    const auto [x1, v1] = pts[i + 1];
    if (v1 < v0 - kRound || (in && std::fabs(v1 - v0) <= kRound) || (in && x1 == x0 && v1 - v0 <= step)) {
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
  return lo == hi ? 1e300 : LeastOf({{&u, 1}, {&l, -1}}, lo, hi); // a single point bounds nothing
}

std::optional<std::string> CheckGenericKind(const json &s, const ChartProof &proof) {
  const auto it = Kinds().find(s["kind"].get<std::string>());
  if (it == Kinds().end())
    return std::nullopt;
  NoteFromTop(proof);
  return it->second(s, proof);
}

} // namespace zarn::test
