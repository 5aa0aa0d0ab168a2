/*
 * Proves a chart's curves against the statements of its JSON catalogue. ProveCatalogue loads the
 * catalogue and passes each statement to CheckStatement, which picks a checker by the statement's
 * kind. A checker returns an empty string when the statement holds and otherwise a short finding,
 * stopping at the first one, and ProveCatalogue turns findings into test failures unless the
 * statement is marked pending or conflict. Checkers read catalogue numbers through Num and look
 * curves up by name in the caller's ChartProof, which they only read. Some compare breakpoints and
 * coefficients exactly, others evaluate the curves at sampled points.
 */
#include "tests/support/chart_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/chart_census.h"
#include "tests/support/chart_kinds.h"

namespace zarn::test {

using nlohmann::json;

namespace {

// Added on the lenient side of the tolerances, so a step of exactly the allowed size does not fail
// on rounding. Breakpoints and coefficients are compared without it.
constexpr double kSlack = 1e-9; // double against the exact check of the generator
// In units of x. Whatever a curve does between two neighbouring samples goes unseen, so a smaller
// step finds more but costs time in every sampled check.
constexpr double kSampleStep = 0.01;

// k indexes the array directly and must be 0 to 4.
double Coef(const Piece &p, int k) {
  const double c[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
  return c[k];
}

// Index of the piece that x falls on, taking the curve's own side at a breakpoint. With
// breakpoints 10 and 20, x = 10 gives piece 0 when the curve selects below and piece 1 otherwise.
// Breakpoints must ascend, since each scan stops at the first one that settles the question.
size_t PieceIndex(const NamedCurve &nc, double x) {
  const Curve &c = *nc.curve;
  if (nc.on_breakpoint_below) {
    size_t k = c.bp.size();
    while (k > 0 && !(x > c.bp[k - 1]))
      --k;
    return k;
  }
  size_t k = 0;
  while (k < c.bp.size() && !(x < c.bp[k]))
    ++k;
  return k;
}

// Value by the chart evaluator, with the curve's own breakpoint side and sum order. PieceAt is the
// counterpart that ignores both.
double Eval(const NamedCurve &nc, double x) {
  return nc.on_breakpoint_below ? EvaluateCurveBelow(*nc.curve, x, nc.order)
                                : EvaluateCurve(*nc.curve, x, nc.order);
}

// Value of piece i at x even where x lies outside that piece's span. The step checks rely on this:
// at breakpoint i they evaluate piece i and piece i + 1 at the same x, so a curve needs one more
// piece than it has breakpoints.
double PieceAt(const NamedCurve &nc, size_t i, double x) {
  const Piece &p = nc.curve->pieces[i];
  return p.c0 + p.c1 * x + p.c2 * x * x + p.c3 * x * x * x + p.c4 * x * x * x * x;
}

// Ten significant digits instead of the stream's default six, so a near miss is still visible in a
// finding.
std::string Fmt(double v) {
  std::ostringstream o;
  o.precision(10);
  o << v;
  return o.str();
}

// Sample points over [lo, hi]: a fine grid plus every breakpoint inside, and
// hi itself (the grid's sum of steps ends a hair short of it, on the piece
// below where hi is a breakpoint; the evaluator takes the piece above).
std::vector<double> Samples(const Curve &c, double lo, double hi) {
  std::vector<double> xs;
  for (double x = lo; x <= hi + 1e-12; x += kSampleStep)
    xs.push_back(x);
  xs.push_back(hi);
  for (double b : c.bp)
    if (b > lo && b < hi)
      xs.push_back(b);
  // CheckMonotone compares neighbouring samples, so the breakpoints appended last have to be
  // sorted into place. A point may occur twice, which only adds a comparison of equal values.
  std::sort(xs.begin(), xs.end());
  return xs;
}

// Compares the curve's structure with the statement: breakpoints, piece degrees, sum order and
// breakpoint side. The counts are compared first so that the loop over breakpoints can index both
// lists.
std::string CheckShape(const json &s, const NamedCurve &nc) {
  const Curve &c = *nc.curve;
  const auto &bp = s["bp"];
  if (bp.size() != c.bp.size())
    return "breakpoint count " + std::to_string(c.bp.size());
  for (size_t i = 0; i < bp.size(); ++i)
    if (c.bp[i] != Num(bp[i]))
      return "breakpoint " + Fmt(c.bp[i]);
  const json deg = s.value("degrees", json::array()); // optional: some charts state counts only
  for (size_t i = 0; i < deg.size(); ++i)
    if (Degree(c.pieces[i]) != deg[i].get<int>())
      return "piece " + std::to_string(i) + " of degree " + std::to_string(Degree(c.pieces[i]));
  const bool high_first = s["order"] == "HighFirst";
  if ((nc.order == SumOrder::HighFirst) != high_first)
    return "sum order";
  // A statement without "select" demands that the curve does not select below, so the key cannot
  // be left out for a curve that does.
  if (nc.on_breakpoint_below != (s.value("select", "") == "below"))
    return "breakpoint side";
  return "";
}

// Compares all five coefficients exactly. One the statement leaves out must be zero: if it gives
// only c0 and c1 and the piece has c2 = 0.5, the finding is "c2 = 0.5".
std::string CheckPiece(const json &s, const NamedCurve &nc) {
  const size_t i = s["index"].get<size_t>();
  if (i >= nc.curve->pieces.size())
    return "no piece " + std::to_string(i);
  const Piece &p = nc.curve->pieces[i];
  for (int k = 0; k <= 4; ++k) {
    const std::string key = "c" + std::to_string(k);
    const double want = s["coefs"].contains(key) ? Num(s["coefs"][key]) : 0.0;
    if (Coef(p, k) != want)
      return key + " = " + Fmt(Coef(p, k));
  }
  return "";
}

// Without "tol" the value must match to within kSlack. With value 100 and tol 0.5, 100.5 holds and
// 100.6 gives "got 100.6". A NaN fails the comparison and is reported too.
std::string Within(double v, const json &s) {
  const double want = Num(s["value"]);
  const double tol = s.contains("tol") ? Num(s["tol"]) : 0.0;
  if (std::fabs(v - want) <= tol + kSlack)
    return "";
  return "got " + Fmt(v);
}

// Multiplying by the sign makes a move in the stated direction positive, so one test serves both.
// Flat stretches pass. A direction other than "rising" is taken as falling.
std::string CheckMonotone(const json &s, const NamedCurve &nc) {
  const Curve &c = *nc.curve;
  const double sign = s["direction"] == "rising" ? 1 : -1;
  const double step_tol = s.contains("step_tol") ? Num(s["step_tol"]) : 0.0;
  const auto xs = Samples(c, Num(s["lo"]), Num(s["hi"]));
  for (size_t i = 1; i < xs.size(); ++i) {
    const double a = xs[i - 1], b = xs[i];
    // step_tol applies only where the two samples lie on different pieces. On a rising curve with
    // step_tol 0.5, a drop from 80 to 79.6 across a breakpoint passes, while the same drop within
    // one piece is reported.
    const bool across = PieceIndex(nc, a) != PieceIndex(nc, b);
    const double d = sign * (Eval(nc, b) - Eval(nc, a));
    if (d < -(across ? step_tol : 0.0) - kSlack)
      return "turns between " + Fmt(a) + " and " + Fmt(b);
  }
  return "";
}

// Takes each step from the two polynomials that meet at the breakpoint, not from the evaluator, so
// it does not depend on which side the curve selects.
std::string CheckContinuity(const json &s, const ChartProof &proof) {
  const double tol = Num(s["tol"]);
  for (const auto &id : s["curves"]) {
    const NamedCurve &nc = CurveByName(proof, id);
    for (size_t i = 0; i < nc.curve->bp.size(); ++i) {
      const double b = nc.curve->bp[i];
      const double step = PieceAt(nc, i + 1, b) - PieceAt(nc, i, b);
      if (std::fabs(step) > tol + kSlack)
        return id.get<std::string>() + " steps by " + Fmt(step) + " at " + Fmt(b);
    }
  }
  return "";
}

bool SamePiece(const Piece &a, const Piece &b) {
  return a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2 && a.c3 == b.c3 && a.c4 == b.c4;
}

// The same curve names, in any order.
bool SameNames(std::vector<std::string> got, const json &names) {
  // Repeats count: a name that is twice in one list and once in the other is a mismatch.
  auto want = names.get<std::vector<std::string>>();
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  return got == want;
}

// Exact equality with no slack, so the set must hold the very double the curve uses.
bool InSet(double v, const json &set) {
  return std::any_of(set.begin(), set.end(), [v](const json &w) { return v == Num(w); });
}

// Every step at a breakpoint at most tol, except the listed ones, which have
// their stated size (within listed_tol).
std::string CheckSteps(const json &st, const json &ids, const ChartProof &proof) {
  const double tol = Num(st["tol"]), listed_tol = Num(st["listed_tol"]);
  size_t seen = 0;
  for (const auto &id : ids) {
    const NamedCurve &nc = CurveByName(proof, id);
    for (size_t i = 0; i < nc.curve->bp.size(); ++i) {
      const double b = nc.curve->bp[i];
      const double step = PieceAt(nc, i + 1, b) - PieceAt(nc, i, b);
      // Matched on the curve name and the exact x. A listed step is compared with its sign, an
      // unlisted one by size alone: listed as -2 with listed_tol 0.1, a step of -1.95 holds and
      // one of +2 does not.
      const json *want = nullptr;
      for (const auto &e : st["listed"])
        if (e["curve"] == id && Num(e["x"]) == b)
          want = &e;
      if (want)
        ++seen;
      if (want ? std::fabs(step - Num((*want)["step"])) > listed_tol + kSlack
               : std::fabs(step) > tol + kSlack)
        return id.get<std::string>() + " steps by " + Fmt(step) + " at " + Fmt(b);
    }
  }
  // Catches a listed step that the loop never met, because its x is no breakpoint or its curve is
  // not among ids. Two entries for the same curve and x also end here, as they count once.
  if (seen != st["listed"].size())
    return "a listed step has no breakpoint";
  return "";
}

// Lowest and highest value of the curves over [lo, hi], sampled.
std::string CheckExtent(const json &s, const ChartProof &proof) {
  const json &e = s["extent"];
  double mn = INFINITY, mx = -INFINITY;
  for (const auto &id : s["curves"]) {
    const NamedCurve &nc = CurveByName(proof, id);
    for (double x : Samples(*nc.curve, Num(e["lo"]), Num(e["hi"]))) {
      // One minimum and one maximum over all the curves together, not per curve.
      mn = std::min(mn, Eval(nc, x));
      mx = std::max(mx, Eval(nc, x));
    }
  }
  // The fixed 1e-4 leaves room for a peak between samples. A peak can lie 0.005 from the nearest
  // one, which for a squared term of 1 misses 0.005 * 0.005 = 0.000025.
  if (std::fabs(mn - Num(e["min"])) > 1e-4 || std::fabs(mx - Num(e["max"])) > 1e-4)
    return "extent " + Fmt(mn) + " to " + Fmt(mx);
  return "";
}

// Per curve: breakpoint counts, shared lists of neighbours, end pieces, the
// span of cubic pieces.
std::string CheckCensusCurves(const json &s, const ChartProof &proof) {
  const auto &ids = s["curves"];
  // Curves are taken in groups of this length, and only neighbours within a group are compared.
  // Six curves with a run of 3 give four comparisons: 1 with 0, 2 with 1, 4 with 3 and 5 with 4.
  // Without "run" all curves form one group.
  const size_t run = s.value("run", ids.size());
  int same = 0;
  std::vector<std::string> last_const;
  for (size_t k = 0; k < ids.size(); ++k) {
    const Curve &c = *CurveByName(proof, ids[k]).curve;
    if (s.contains("min_bp") && c.bp.size() < s["min_bp"].get<size_t>())
      return ids[k].get<std::string>() + " has " + std::to_string(c.bp.size()) + " breakpoints";
    if (k % run) {
      const Curve &prev = *CurveByName(proof, ids[k - 1]).curve;
      // Adds 1 when both breakpoint lists are identical, which includes two curves that have none.
      same += std::equal(c.bp.begin(), c.bp.end(), prev.bp.begin(), prev.bp.end());
    }
    const Piece &last = c.pieces.back();
    if (Degree(last) == 0)
      last_const.push_back(ids[k]);
    if (s.contains("last_slopes") && (Degree(last) != 1 || !InSet(last.c1, s["last_slopes"])))
      return ids[k].get<std::string>() + " ends with slope " + Fmt(last.c1);
    // A cubic piece must lie between two breakpoints exactly cubic_span apart. The tests for the
    // first and last piece come first because those lack a breakpoint on one side, and reading it
    // would leave the list.
    if (s.contains("cubic_span"))
      for (size_t i = 0; i < c.pieces.size(); ++i)
        if (Degree(c.pieces[i]) == 3 &&
            (i == 0 || i + 1 == c.pieces.size() || c.bp[i] - c.bp[i - 1] != Num(s["cubic_span"])))
          return ids[k].get<std::string>() + ": cubic piece " + std::to_string(i);
  }
  // Curves without breakpoints are skipped. If no curve has any, the infinities remain and match
  // no finite range.
  if (s.contains("bp_range")) {  // the least and greatest breakpoint over the curves
    double lo = INFINITY, hi = -INFINITY;
    for (const auto &id : ids) {
      const Curve &c = *CurveByName(proof, id).curve;
      if (!c.bp.empty()) {
        lo = std::min(lo, c.bp.front());
        hi = std::max(hi, c.bp.back());
      }
    }
    if (lo != Num(s["bp_range"][0]) || hi != Num(s["bp_range"][1]))
      return "breakpoints from " + Fmt(lo) + " to " + Fmt(hi);
  }
  if (s.contains("bp_required"))  // every curve breaks at each of these, and may elsewhere
    for (const auto &id : ids) {
      const auto &bp = CurveByName(proof, id).curve->bp;
      for (const auto &x : s["bp_required"])
        if (std::find(bp.begin(), bp.end(), Num(x)) == bp.end())
          return id.get<std::string>() + " does not break at " + Fmt(Num(x));
    }
  if (s.contains("bp_grid")) {  // on the grid from its start, or one of the listed others
    const json &g = s["bp_grid"];
    const double start = Num(g["from"]), step = Num(g["step"]);
    for (const auto &id : ids)
      for (double b : CurveByName(proof, id).curve->bp) {
        // Steps from the grid's start, which must be a whole number and not negative. From 5 in
        // steps of 2.5, 12.5 gives 3 and passes, 13 gives 3.2 and fails. 2.5 gives -1 and passes
        // only if listed under "off".
        const double k = (b - start) / step;
        if (!InSet(b, g.value("off", json::array())) && (b < start || k != std::round(k)))
          return id.get<std::string>() + ": breakpoint " + Fmt(b) + " off the grid";
      }
  }
  if (s.contains("same_neighbours") && same != s["same_neighbours"].get<int>())
    return std::to_string(same) + " neighbours share their breakpoints";
  if (s.contains("last_const") && !SameNames(last_const, s["last_const"]))
    return std::to_string(last_const.size()) + " constant last pieces";
  return "";
}

// The coefficient vocabulary: whole constants within a range, the squared and
// cubed terms from their sets, the T terms of curved pieces within a range.
std::string CheckCensusVocabulary(const json &s, const ChartProof &proof,
                                  const std::vector<Piece> &pieces) {
  // The pieces come from CheckCensus with equal neighbours already merged where the statement asks
  // for it, while the checks further down go back to the curves themselves.
  for (const Piece &p : pieces) {
    const int d = Degree(p);
    if (s.contains("const_values") && d == 0 &&
        (p.c0 != std::floor(p.c0) || p.c0 < Num(s["const_values"][0]) ||
         p.c0 > Num(s["const_values"][1])))
      return "constant " + Fmt(p.c0);
    // A squared term of zero is let through, so a cubic without one needs no zero in the set.
    if (s.contains("c2_set") && d >= 2 && p.c2 != 0 && !InSet(p.c2, s["c2_set"]))
      return "squared term " + Fmt(p.c2);
    if (s.contains("c3_set") && d >= 3 && !InSet(p.c3, s["c3_set"]))
      return "cubed term " + Fmt(p.c3);
    if (s.contains("c1_range") && d >= 2 &&
        (p.c1 < Num(s["c1_range"][0]) || p.c1 > Num(s["c1_range"][1])))
      return "T term " + Fmt(p.c1);
  }
  if (s.contains("steps")) {
    const std::string found = CheckSteps(s["steps"], s["curves"], proof);
    if (!found.empty())
      return found;
  }
  if (s.contains("extent")) {
    const std::string found = CheckExtent(s, proof);
    if (!found.empty())
      return found;
  }
  return CheckCensusCurves(s, proof);
}

// Structural counts over a set of curves: breakpoint union, pieces by degree,
// highest degree, curves constant at every x, allowed slopes.
std::string CheckCensus(const json &s, const ChartProof &proof) {
  // Gathers everything in one pass over the curves, then tests only the keys the statement
  // contains, so a key left out is not checked.
  std::vector<double> bps;
  std::vector<Piece> pieces;
  std::map<std::string, double> constant;
  std::vector<std::string> sloped_ends;
  size_t most_bp = 0;
  for (const auto &id : s["curves"]) {
    const Curve &c = *CurveByName(proof, id).curve;
    most_bp = std::max(most_bp, c.bp.size());
    if (Degree(c.pieces.front()) != 0 || Degree(c.pieces.back()) != 0)
      sloped_ends.push_back(id);
    bps.insert(bps.end(), c.bp.begin(), c.bp.end());
    // With merge_equal, a piece identical to the one before it is not counted again. Its
    // breakpoint still goes into the union, so the two counts can differ.
    for (size_t i = 0; i < c.pieces.size(); ++i)
      if (!(s.value("merge_equal", false) && i > 0 && SamePiece(c.pieces[i - 1], c.pieces[i])))
        pieces.push_back(c.pieces[i]);
    // Constant at every x means each piece has degree 0 and the same value. A staircase of
    // different constants is not flat.
    const bool flat = std::all_of(c.pieces.begin(), c.pieces.end(), [&](const Piece &p) {
      return Degree(p) == 0 && SamePiece(p, c.pieces[0]);
    });
    if (flat)
      constant[id] = c.pieces[0].c0;
  }
  std::sort(bps.begin(), bps.end());
  bps.erase(std::unique(bps.begin(), bps.end()), bps.end());
  auto count = [&](int d) {
    return std::count_if(pieces.begin(), pieces.end(),
                         [d](const Piece &p) { return Degree(p) == d; });
  };
  if (s.contains("bp_union")) {
    std::vector<double> want;
    for (const auto &b : s["bp_union"])
      want.push_back(Num(b));
    // An exact comparison in order, so the statement must list the union ascending and without
    // repeats.
    if (bps != want)
      return "breakpoint union differs (" + std::to_string(bps.size()) + " breakpoints)";
  }
  if (s.contains("pieces") && static_cast<int>(pieces.size()) != s["pieces"].get<int>())
    return std::to_string(pieces.size()) + " pieces";
  // JSON object keys are text, hence the conversion to int. A degree the statement does not
  // mention is not checked.
  if (s.contains("degrees"))
    for (const auto &[d, n] : s["degrees"].items())
      if (count(std::stoi(d)) != n.get<int>())
        return std::to_string(count(std::stoi(d))) + " pieces of degree " + d;
  if (s.contains("max_degree")) {
    int top = 0;
    for (const Piece &p : pieces)
      top = std::max(top, Degree(p));
    if (top != s["max_degree"].get<int>())
      return "highest degree " + std::to_string(top);
  }
  if (s.contains("constant")) {
    std::map<std::string, double> want;
    for (const auto &e : s["constant"])
      want[e["curve"]] = Num(e["value"]);
    if (constant != want)
      return std::to_string(constant.size()) + " constant curves";
  }
  // An upper bound, unlike max_degree, which must be reached exactly.
  if (s.contains("max_bp") && most_bp > s["max_bp"].get<size_t>())
    return std::to_string(most_bp) + " breakpoints in one curve";
  if (s.contains("sloped_ends") && !SameNames(sloped_ends, s["sloped_ends"]))
    return std::to_string(sloped_ends.size()) + " curves with a sloped end";
  if (s.contains("slopes"))
    for (const Piece &p : pieces) {
      // Only straight pieces are held to the listed slopes; other degrees count as listed from the
      // start.
      bool listed = Degree(p) != 1;
      for (const auto &v : s["slopes"])
        listed = listed || p.c1 == Num(v);
      if (!listed)
        return "slope " + Fmt(p.c1);
    }
  if (std::string r = CheckCensusShapes(s, proof); !r.empty())
    return r;
  return CheckCensusVocabulary(s, proof, pieces);
}

// Serves two kinds: "order" keeps one curve above another by a margin, and "range" keeps one curve
// between bounds. For "range", a missing min or max leaves that side open.
std::string CheckSampled(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  if (s["kind"] == "order") {
    const NamedCurve &u = CurveByName(proof, s["upper"]);
    const NamedCurve &l = CurveByName(proof, s["lower"]);
    const double margin = s.contains("margin") ? Num(s["margin"]) : 0.0;
    auto xs = Samples(*u.curve, lo, hi);
    // Samples adds only the upper curve's breakpoints, so the lower one's are added here. No new
    // sort is needed, since each x is judged alone.
    for (double b : l.curve->bp)
      if (b > lo && b < hi)
        xs.push_back(b);
    for (double x : xs)
      if (Eval(u, x) - Eval(l, x) < margin - kSlack)
        return "crosses at " + Fmt(x);
    return "";
  }
  const NamedCurve &c = CurveByName(proof, s["curve"]);
  for (double x : Samples(*c.curve, lo, hi)) {
    const double v = Eval(c, x);
    if ((s.contains("min") && v < Num(s["min"]) - kSlack) ||
        (s.contains("max") && v > Num(s["max"]) + kSlack))
      return Fmt(v) + " at " + Fmt(x);
  }
  return "";
}

} // namespace

// Catalogue numbers may be JSON numbers or text. The text must be a number to its last character:
// "12.5" is read, "12.5 ft" throws.
double Num(const json &v) {
  if (v.is_number())
    return v.get<double>();
  const std::string t = v.get<std::string>();
  char *end = nullptr;
  const double d = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != '\0')
    throw std::runtime_error("not a number: " + t);
  return d;
}

// A file that cannot be opened and malformed JSON both throw, so a lost catalogue cannot pass as
// one without statements.
json LoadCatalogue(const std::string &chart) {
  const std::string path =
      std::string(ZARN_SOURCE_DIR) + "/tools/chartgen/catalogue/" + chart + ".json";
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  return json::parse(in);
}

// Returns a reference into proof.curves, valid only while the proof lives and its list is
// unchanged. An unknown name throws instead of giving a finding.
const NamedCurve &CurveByName(const ChartProof &proof, const std::string &id) {
  for (const NamedCurve &c : proof.curves)
    if (id == c.id)
      return c;
  throw std::runtime_error("no curve " + id);
}

// Returns an empty string if the statement holds. A kind nobody handles gives a finding, so a
// misspelt kind cannot pass unnoticed.
std::string CheckStatement(const json &s, const ChartProof &proof) {
  const std::string kind = s["kind"];
  if (kind == "shape")
    return CheckShape(s, CurveByName(proof, s["curve"]));
  if (kind == "piece")
    return CheckPiece(s, CurveByName(proof, s["curve"]));
  if (kind == "value")
    return Within(Eval(CurveByName(proof, s["curve"]), Num(s["x"])), s);
  if (kind == "combo") {
    // A weighted sum of curve values, each at its own x: weights of 0.5 on 100 and 110 give 105.
    double v = 0;
    for (const auto &t : s["terms"])
      v += Num(t["weight"]) * Eval(CurveByName(proof, t["curve"]), Num(t["x"]));
    return Within(v, s);
  }
  if (kind == "meet") {
    const double x = Num(s["x"]);
    const double d = Eval(CurveByName(proof, s["a"]), x) - Eval(CurveByName(proof, s["b"]), x);
    return std::fabs(d) <= Num(s["tol"]) + kSlack ? "" : "differ by " + Fmt(d);
  }
  if (kind == "continuity")
    return CheckContinuity(s, proof);
  if (kind == "monotone")
    return CheckMonotone(s, CurveByName(proof, s["curve"]));
  if (kind == "order" || kind == "range")
    return CheckSampled(s, proof);
  if (kind == "entry") {
    const auto it = proof.entries.find(s["procedure"]);
    if (it == proof.entries.end())
      return "no runner for " + s["procedure"].get<std::string>();
    return Within(it->second(s["inputs"], s["output"]), s);
  }
  if (kind == "census")
    return CheckCensus(s, proof);
  // Asked only after the kinds above. No value means the kind is unknown there too, while an empty
  // string means it is known and the statement holds, so the two must not be confused.
  if (std::optional<std::string> found = CheckGenericKind(s, proof))
    return *found;
  return "unknown kind " + kind;
}

void ProveCatalogue(const std::string &chart, const ChartProof &proof) {
  const json cat = LoadCatalogue(chart);
  int held = 0, total = 0;
  for (const auto &s : cat["statements"]) {
    SCOPED_TRACE(s["source"].get<std::string>());
    ++total;
    std::string finding;
    // Lookup and conversion errors arrive as exceptions. For a pending or conflicting statement
    // they become its finding; otherwise they are thrown on and end the proof.
    try {
      finding = CheckStatement(s, proof);
    } catch (const std::exception &e) {
      // a pending statement may read a chart whose table is not made yet
      if (!s.contains("pending") && !s.contains("conflict"))
        throw;
      finding = e.what();
    }
    // a conflict cannot hold with another statement; a pending one awaits a redesign
    for (const char *known : {"conflict", "pending"})
      if (s.contains(known)) {
        std::cout << "[ " << known << " ] " << chart << ": " << s["source"].get<std::string>()
                  << " (" << s[known].get<std::string>() << ")"
                  << (finding.empty() ? ", holds" : ", " + finding) << "\n";
        break;
      }
    // Such statements are printed but neither fail the test nor count as held. They stay in the
    // total, so 10 statements with 2 pending show at most 8/10.
    if (s.contains("conflict") || s.contains("pending"))
      continue;
    // EXPECT rather than ASSERT, so one failure does not hide the statements after it.
    EXPECT_EQ(finding, "") << s["id"].get<std::string>();
    if (finding.empty())
      ++held;
  }
  std::cout << "[ catalogue] " << chart << ": " << held << "/" << total << " statements hold\n";
}

} // namespace zarn::test
