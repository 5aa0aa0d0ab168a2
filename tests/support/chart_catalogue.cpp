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

namespace zarn::test {

using nlohmann::json;

namespace {

constexpr double kSlack = 1e-9; // double against the exact check of the generator
constexpr double kSampleStep = 0.01;

double Coef(const Piece &p, int k) {
  const double c[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
  return c[k];
}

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

double Eval(const NamedCurve &nc, double x) {
  return nc.on_breakpoint_below ? EvaluateCurveBelow(*nc.curve, x, nc.order)
                                : EvaluateCurve(*nc.curve, x, nc.order);
}

double PieceAt(const NamedCurve &nc, size_t i, double x) {
  const Piece &p = nc.curve->pieces[i];
  return p.c0 + p.c1 * x + p.c2 * x * x + p.c3 * x * x * x + p.c4 * x * x * x * x;
}

std::string Fmt(double v) {
  std::ostringstream o;
  o.precision(10);
  o << v;
  return o.str();
}

// Sample points over [lo, hi]: a fine grid plus every breakpoint inside.
std::vector<double> Samples(const Curve &c, double lo, double hi) {
  std::vector<double> xs;
  for (double x = lo; x <= hi + 1e-12; x += kSampleStep)
    xs.push_back(x);
  for (double b : c.bp)
    if (b > lo && b < hi)
      xs.push_back(b);
  std::sort(xs.begin(), xs.end());
  return xs;
}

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
  if (nc.on_breakpoint_below != (s.value("select", "") == "below"))
    return "breakpoint side";
  return "";
}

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

std::string Within(double v, const json &s) {
  const double want = Num(s["value"]);
  const double tol = s.contains("tol") ? Num(s["tol"]) : 0.0;
  if (std::fabs(v - want) <= tol + kSlack)
    return "";
  return "got " + Fmt(v);
}

std::string CheckMonotone(const json &s, const NamedCurve &nc) {
  const Curve &c = *nc.curve;
  const double sign = s["direction"] == "rising" ? 1 : -1;
  const double step_tol = s.contains("step_tol") ? Num(s["step_tol"]) : 0.0;
  const auto xs = Samples(c, Num(s["lo"]), Num(s["hi"]));
  for (size_t i = 1; i < xs.size(); ++i) {
    const double a = xs[i - 1], b = xs[i];
    const bool across = PieceIndex(nc, a) != PieceIndex(nc, b);
    const double d = sign * (Eval(nc, b) - Eval(nc, a));
    if (d < -(across ? step_tol : 0.0) - kSlack)
      return "turns between " + Fmt(a) + " and " + Fmt(b);
  }
  return "";
}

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

// Structural counts over a set of curves: breakpoint union, pieces by degree,
// highest degree, curves constant at every x, allowed slopes.
std::string CheckCensus(const json &s, const ChartProof &proof) {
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
    for (size_t i = 0; i < c.pieces.size(); ++i)
      if (!(s.value("merge_equal", false) && i > 0 && SamePiece(c.pieces[i - 1], c.pieces[i])))
        pieces.push_back(c.pieces[i]);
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
    if (bps != want)
      return "breakpoint union differs (" + std::to_string(bps.size()) + " breakpoints)";
  }
  if (s.contains("pieces") && static_cast<int>(pieces.size()) != s["pieces"].get<int>())
    return std::to_string(pieces.size()) + " pieces";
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
  if (s.contains("max_bp") && most_bp > s["max_bp"].get<size_t>())
    return std::to_string(most_bp) + " breakpoints in one curve";
  if (s.contains("sloped_ends")) {
    auto want = s["sloped_ends"].get<std::vector<std::string>>();
    std::sort(want.begin(), want.end());
    std::sort(sloped_ends.begin(), sloped_ends.end());
    if (sloped_ends != want)
      return std::to_string(sloped_ends.size()) + " curves with a sloped end";
  }
  if (s.contains("slopes"))
    for (const Piece &p : pieces) {
      bool listed = Degree(p) != 1;
      for (const auto &v : s["slopes"])
        listed = listed || p.c1 == Num(v);
      if (!listed)
        return "slope " + Fmt(p.c1);
    }
  return CheckCensusShapes(s, proof);
}

std::string CheckSampled(const json &s, const ChartProof &proof) {
  const double lo = Num(s["lo"]), hi = Num(s["hi"]);
  if (s["kind"] == "order") {
    const NamedCurve &u = CurveByName(proof, s["upper"]);
    const NamedCurve &l = CurveByName(proof, s["lower"]);
    const double margin = s.contains("margin") ? Num(s["margin"]) : 0.0;
    auto xs = Samples(*u.curve, lo, hi);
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

json LoadCatalogue(const std::string &chart) {
  const std::string path =
      std::string(ZARN_SOURCE_DIR) + "/tools/chartgen/catalogue/" + chart + ".json";
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  return json::parse(in);
}

const NamedCurve &CurveByName(const ChartProof &proof, const std::string &id) {
  for (const NamedCurve &c : proof.curves)
    if (id == c.id)
      return c;
  throw std::runtime_error("no curve " + id);
}

std::string CheckStatement(const json &s, const ChartProof &proof) {
  const std::string kind = s["kind"];
  if (kind == "shape")
    return CheckShape(s, CurveByName(proof, s["curve"]));
  if (kind == "piece")
    return CheckPiece(s, CurveByName(proof, s["curve"]));
  if (kind == "value")
    return Within(Eval(CurveByName(proof, s["curve"]), Num(s["x"])), s);
  if (kind == "combo") {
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
  if (kind == "property") {
    const auto it = proof.properties.find(s["property"]);
    if (it == proof.properties.end())
      return "no check for " + s["property"].get<std::string>();
    return it->second(s);
  }
  return "unknown kind " + kind;
}

void ProveCatalogue(const std::string &chart, const ChartProof &proof) {
  const json cat = LoadCatalogue(chart);
  int held = 0, total = 0;
  for (const auto &s : cat["statements"]) {
    SCOPED_TRACE(s["source"].get<std::string>());
    ++total;
    const std::string finding = CheckStatement(s, proof);
    // a conflict cannot hold with another statement; a pending one awaits a redesign
    for (const char *known : {"conflict", "pending"})
      if (s.contains(known)) {
        std::cout << "[ " << known << " ] " << chart << ": " << s["source"].get<std::string>()
                  << " (" << s[known].get<std::string>() << ")"
                  << (finding.empty() ? ", holds" : ", " + finding) << "\n";
        break;
      }
    if (s.contains("conflict") || s.contains("pending"))
      continue;
    EXPECT_EQ(finding, "") << s["id"].get<std::string>();
    if (finding.empty())
      ++held;
  }
  std::cout << "[ catalogue] " << chart << ": " << held << "/" << total << " statements hold\n";
}

} // namespace zarn::test
