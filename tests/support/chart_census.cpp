/*
 * Checks the shape fields of one census statement against the shipped curves and hands back the
 * first finding as text, or an empty string when all hold. CheckCensusShapes resolves the named
 * curves once, then passes the same list to one checker per field present. Most checkers compare
 * in both directions: what the curves show must equal what the statement lists, so a stale entry
 * is a finding just as an unlisted case is. Piece i of a curve runs from breakpoint i - 1 to
 * breakpoint i, so there is one more piece than breakpoints, and the first and last are
 * open-ended.
 */
#include "tests/support/chart_census.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace zarn::test {

using nlohmann::json;

namespace {

constexpr double kSlack = 1e-9; // double against the exact check of the generator

// Evaluates the piece itself with no choice by breakpoint, so two neighbouring pieces can both be
// read at the breakpoint they share.
double At(const Piece &p, double x) {
  return p.c0 + p.c1 * x + p.c2 * x * x + p.c3 * x * x * x + p.c4 * x * x * x * x;
}

bool Whole(double v) { return std::fabs(v - std::round(v)) < kSlack; }

// Borrows the curve from the proof, so the proof's curves must outlive the list.
struct Named {
  std::string id;
  const NamedCurve *nc;
};

std::vector<Named> CurvesOf(const json &s, const ChartProof &proof) {
  std::vector<Named> out;
  for (const auto &id : s["curves"])
    out.push_back({id.get<std::string>(), &CurveByName(proof, id)});
  return out;
}

// Both ends must be met exactly: with 4..9 stated, curves holding 5 to 9 breakpoints are a finding
// although they lie within the bounds.
std::string BpCount(const json &want, const std::vector<Named> &cs) {
  size_t lo = 1000, hi = 0;
  for (const auto &c : cs) {
    lo = std::min(lo, c.nc->curve->bp.size());
    hi = std::max(hi, c.nc->curve->bp.size());
  }
  if (lo != want[0].get<size_t>() || hi != want[1].get<size_t>())
    return "breakpoints a curve " + std::to_string(lo) + ".." + std::to_string(hi);
  return "";
}

// The least and greatest over all curves together must each match the stated figure; staying
// inside the range is not enough.
std::string ValueRange(const json &want, const std::vector<Named> &cs) {
  const double lo = Num(want["lo"]), hi = Num(want["hi"]), tol = Num(want["tol"]);
  double mn = 1e300, mx = -1e300;
  for (const auto &c : cs) {
    std::vector<double> xs;
    for (int k = 0; lo + 0.01 * k <= hi + 1e-12; ++k)
      xs.push_back(lo + 0.01 * k);
    xs.push_back(hi); // the sum of steps may end a hair short of it
    // A curve may jump at a breakpoint that lies off the 0.01 grid, so the breakpoints are sampled
    // as well.
    for (double b : c.nc->curve->bp)
      if (b > lo && b < hi)
        xs.push_back(b);
    for (double x : xs) { // as the evaluator gives it, from the top where the curve is tested so
      const double v = c.nc->on_breakpoint_below ? EvaluateCurveBelow(*c.nc->curve, x, c.nc->order)
                                                 : EvaluateCurve(*c.nc->curve, x, c.nc->order);
      mn = std::min(mn, v);
      mx = std::max(mx, v);
    }
  }
  if (std::fabs(mn - Num(want["min"])) > tol + kSlack ||
      std::fabs(mx - Num(want["max"])) > tol + kSlack)
    return "values " + std::to_string(mn) + " .. " + std::to_string(mx);
  return "";
}

// Sloped here means not constant: a first piece of degree 2 or more counts too.
std::string ColdSloped(const json &want, const std::vector<Named> &cs) {
  std::set<std::string> got, w;
  for (const auto &c : cs)
    if (Degree(c.nc->curve->pieces.front()) != 0)
      got.insert(c.id);
  for (const auto &id : want)
    w.insert(id.get<std::string>());
  return got == w ? "" : std::to_string(got.size()) + " sloped first pieces";
}

// Counts the last pieces by exact slope. A last piece above degree 1 has no single slope and is
// counted under 1e9, so it cannot pass for a line with the same c1.
std::string HotSlopes(const json &want, const std::vector<Named> &cs) {
  std::map<double, int> got, w;
  for (const auto &c : cs) {
    const Piece &p = c.nc->curve->pieces.back();
    got[Degree(p) > 1 ? 1e9 : p.c1] += 1;
  }
  for (const auto &[k, n] : want.items())
    w[Num(json(k))] = n.get<int>();
  return got == w ? "" : "last-piece slopes differ";
}

std::string WholeConstants(const std::vector<Named> &cs) {
  for (const auto &c : cs)
    for (const Piece &p : c.nc->curve->pieces)
      if (Degree(p) == 0 && p.c0 != std::floor(p.c0))
        return "constant " + std::to_string(p.c0) + " in " + c.id;
  return "";
}

// Compares the pieces on either side of each breakpoint; the curves and breakpoints where they
// differ by more than tol must be exactly the listed ones.
std::string StepsOver(const json &want, const std::vector<Named> &cs) {
  const double tol = Num(want["tol"]);
  std::set<std::pair<std::string, double>> got, w;
  for (const auto &c : cs) {
    const Curve &cv = *c.nc->curve;
    for (size_t i = 0; i < cv.bp.size(); ++i)
      if (std::fabs(At(cv.pieces[i + 1], cv.bp[i]) - At(cv.pieces[i], cv.bp[i])) > tol)
        got.insert({c.id, cv.bp[i]});
  }
  for (const auto &e : want["at"])
    w.insert({e[0].get<std::string>(), Num(e[1])});
  return got == w ? "" : std::to_string(got.size()) + " larger steps";
}

// A linear piece between two breakpoints must have a listed pair of slope and width: slope 2 from
// 10 to 25 needs the ramp {2, 15}. End pieces are not looked at, having no width.
std::string InnerLinear(const json &want, const std::vector<Named> &cs) {
  std::set<std::pair<double, double>> ramps;
  for (const auto &r : want["ramps"])
    ramps.insert({Num(r[0]), Num(r[1])});
  std::set<std::tuple<std::string, double, double, double>> exc, seen;
  if (want.contains("except")) // the listed exceptions are optional
    for (const auto &e : want["except"])
      exc.insert({e[0].get<std::string>(), Num(e[1]), Num(e[2]), Num(e[3])});
  for (const auto &c : cs) {
    const Curve &cv = *c.nc->curve;
    for (size_t i = 1; i < cv.bp.size(); ++i) {
      const Piece &p = cv.pieces[i];
      if (Degree(p) != 1)
        continue;
      const auto key = std::make_tuple(c.id, cv.bp[i - 1], cv.bp[i], p.c1);
      // Exceptions are tried before the ramps, so a listed one counts as seen even if its slope
      // and width are also an allowed ramp.
      if (exc.count(key))
        seen.insert(key);
      else if (!ramps.count({p.c1, cv.bp[i] - cv.bp[i - 1]}))
        return "ramp " + std::to_string(p.c1) + " from " + std::to_string(cv.bp[i - 1]) + " in " +
               c.id;
    }
  }
  return seen == exc ? "" : "listed exceptions missing";
}

// A piece strictly between two breakpoints: its index, else 0.
bool Inner(const Curve &cv, size_t i) { return i > 0 && i < cv.bp.size(); }

// Cubics share one c3 and take c2 and c1 from the row of their middle temperature. The constant
// may differ from the row's by a whole number, so one row serves the same shape shifted up or down
// by whole units.
std::string CubicTable(const json &want, const std::vector<Named> &cs) {
  const double c3 = Num(want["c3"]);
  for (const auto &c : cs) {
    const Curve &cv = *c.nc->curve;
    for (size_t i = 0; i < cv.pieces.size(); ++i) {
      const Piece &p = cv.pieces[i];
      if (Degree(p) != 3)
        continue;
      const std::string where = c.id + " piece " + std::to_string(i);
      // Inner must come first: for an end piece one of the two breakpoints does not exist.
      if (!Inner(cv, i) || cv.bp[i] - cv.bp[i - 1] != 15)
        return "cubic not over 15 degC: " + where;
      char m[32];
      // Rows are keyed by text, so the middle has to print as the catalogue writes it: breakpoints
      // 10 and 25 give "17.5".
      std::snprintf(m, sizeof m, "%g", (cv.bp[i - 1] + cv.bp[i]) / 2);
      if (!want["rows"].contains(m))
        return "cubic middle not listed: " + where;
      const auto &r = want["rows"][m];
      if (p.c3 != c3 || p.c2 != Num(r[0]) || p.c1 != Num(r[1]) || !Whole(p.c0 - Num(r[2])))
        return "cubic coefficients: " + where;
    }
  }
  return "";
}

// The width of a quadratic fixes the size of its c2, and its vertex must lie midway. From 10 to 20
// with c2 = -0.5 the middle is 15, so c1 must be 15. Such a piece has equal values at both ends,
// which is why testing the lower end for a whole number is enough. Those opening downward must be
// exactly the listed bumps.
std::string QuadraticRule(const json &want, const std::vector<Named> &cs) {
  std::map<double, double> spans;
  for (const auto &[k, v] : want["spans"].items())
    spans[Num(json(k))] = Num(v);
  std::set<std::tuple<std::string, double, double>> bumps, got;
  for (const auto &b : want["bumps"])
    bumps.insert({b[0].get<std::string>(), Num(b[1]), Num(b[2])});
  for (const auto &c : cs) {
    const Curve &cv = *c.nc->curve;
    for (size_t i = 0; i < cv.pieces.size(); ++i) {
      const Piece &p = cv.pieces[i];
      if (Degree(p) != 2)
        continue;
      const std::string where = c.id + " piece " + std::to_string(i);
      if (!Inner(cv, i))
        return "quadratic end piece: " + where;
      const double lo = cv.bp[i - 1], hi = cv.bp[i], m = (lo + hi) / 2;
      const auto span = spans.find(hi - lo);
      if (span == spans.end() || std::fabs(p.c2) != span->second ||
          std::fabs(p.c1 + 2 * p.c2 * m) > kSlack || !Whole(At(p, lo)))
        return "quadratic shape: " + where;
      if (p.c2 < 0)
        got.insert({c.id, lo, hi});
    }
  }
  return got == bumps ? "" : std::to_string(got.size()) + " bumps";
}

} // namespace

// The highest coefficient that is not exactly zero decides, with no tolerance, so a tiny c4 still
// makes a piece degree 4.
int Degree(const Piece &p) {
  if (p.c4 != 0)
    return 4;
  if (p.c3 != 0)
    return 3;
  if (p.c2 != 0)
    return 2;
  return p.c1 != 0 ? 1 : 0;
}

// Each field is optional, and once one yields a finding the later ones are skipped. For
// whole_constants only the presence of the key counts; its value is not read.
std::string CheckCensusShapes(const json &s, const ChartProof &proof) {
  const auto cs = CurvesOf(s, proof);
  std::string r;
  if (r.empty() && s.contains("bp_count"))
    r = BpCount(s["bp_count"], cs);
  if (r.empty() && s.contains("value_range"))
    r = ValueRange(s["value_range"], cs);
  if (r.empty() && s.contains("cold_sloped"))
    r = ColdSloped(s["cold_sloped"], cs);
  if (r.empty() && s.contains("hot_slopes"))
    r = HotSlopes(s["hot_slopes"], cs);
  if (r.empty() && s.contains("whole_constants"))
    r = WholeConstants(cs);
  if (r.empty() && s.contains("steps_over"))
    r = StepsOver(s["steps_over"], cs);
  if (r.empty() && s.contains("inner_linear"))
    r = InnerLinear(s["inner_linear"], cs);
  if (r.empty() && s.contains("cubic_table"))
    r = CubicTable(s["cubic_table"], cs);
  if (r.empty() && s.contains("quadratic_rule"))
    r = QuadraticRule(s["quadratic_rule"], cs);
  return r;
}

} // namespace zarn::test
