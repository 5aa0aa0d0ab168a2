#include "tests/takeoff_charts/mdl_to_flaps00/tofl_f00_falls.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace zarn::test {
namespace {

using nlohmann::json;

constexpr double kEps = 1e-7; // rounding of a double evaluation: no rise, no fall

std::string Id(int band, int slot) {
  return "b" + std::to_string(band) + ".s" + std::to_string(slot);
}

double PieceAt(const Piece &p, double x) {
  const Curve one{{}, std::span<const Piece>(&p, 1)};
  return EvaluateCurve(one, x);
}

struct Run {
  double t0, v0, t1, v1;
  double Fall() const { return v0 - v1; }
};

// Stretches of [lo, hi] on which the curve does not rise (a step down inside
// one belongs to it), from the pieces' ends and vertices: exact for degree 2.
std::vector<Run> Falls(const Curve &c, double lo, double hi) {
  std::vector<double> cuts{lo, hi};
  for (double b : c.bp)
    if (b > lo && b < hi)
      cuts.push_back(b);
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<double, double>> pts;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1];
    size_t k = 0;
    while (k < c.bp.size() && !((a + b) / 2 < c.bp[k]))
      ++k;
    const Piece &p = c.pieces[k];
    pts.push_back({a, PieceAt(p, a)});
    if (p.c2 != 0 && -p.c1 / (2 * p.c2) > a && -p.c1 / (2 * p.c2) < b)
      pts.push_back({-p.c1 / (2 * p.c2), PieceAt(p, -p.c1 / (2 * p.c2))});
    pts.push_back({b, PieceAt(p, b)});
  }
  std::vector<Run> out;
  bool in = false;
  Run cur{};
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto [x0, v0] = pts[i];
    const auto [x1, v1] = pts[i + 1];
    if (v1 < v0 - kEps || (in && std::fabs(v1 - v0) <= kEps)) {
      cur = in ? Run{cur.t0, cur.v0, x1, v1} : Run{x0, v0, x1, v1};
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

const Run *Largest(const std::vector<Run> &runs) {
  const Run *best = nullptr;
  for (const Run &r : runs)
    if (!best || r.Fall() > best->Fall())
      best = &r;
  return best;
}

bool Within(double x, const json &range) {
  return x >= Num(range[0][0]) - Num(range[0][1]) - 1e-6 &&
         x <= Num(range[1][0]) + Num(range[1][1]) + 1e-6;
}

bool Near(double x, const json &b) { return std::fabs(x - Num(b[0])) <= Num(b[1]) + 1e-6; }

} // namespace

std::string CheckFall(const ChartProof &proof, const json &s) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  std::string most_id;
  Run most{0, 0, 0, 0};
  double first_start = 1e300, last_start = -1e300, last_end = -1e300;
  for (const auto &jc : s["curves"]) {
    const std::string id = jc;
    const auto runs = Falls(*CurveByName(proof, id).curve, lo, hi);
    const Run *r = Largest(runs);
    if (!r)
      return id + " does not fall";
    if (!Within(r->t0, s["start"]) || !Within(r->t1, s["end"]))
      return id + " falls from " + std::to_string(r->t0) + " to " + std::to_string(r->t1);
    if (s.contains("over") && !(r->Fall() > Num(s["over"])))
      return id + " falls only " + std::to_string(r->Fall());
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
    return "falls start " + std::to_string(first_start) + " .. " + std::to_string(last_start) +
           ", end by " + std::to_string(last_end);
  const json &m = s["most"];
  const bool ok = std::fabs(most.Fall() - Num(m["fall"])) <= Num(m["tol"]) + 1e-6 &&
                  m.value("curve", most_id) == most_id;
  return ok ? "" : "largest " + most_id + ", " + std::to_string(most.Fall()) + " ft";
}

std::string CheckFallingPieces(const ChartProof &proof, const json &s) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  std::set<std::pair<std::string, double>> listed;
  for (const auto &l : s["listed"])
    listed.insert({l[0].get<std::string>(), Num(l[1])});
  int n = 0;
  std::string wrong;
  for (const auto &band : s["bands"]) {
    for (int k = 0; k < 17; ++k) {
      const std::string id = Id(band.get<int>(), k);
      const Curve &c = *CurveByName(proof, id).curve;
      std::vector<double> edges{lo};
      for (double b : c.bp)
        if (b > lo && b < hi)
          edges.push_back(b);
      edges.push_back(hi);
      for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const auto runs = Falls(c, edges[i], edges[i + 1]);
        const Run *r = Largest(runs);
        if (!r)
          continue;
        ++n;
        const bool big = listed.erase({id, edges[i]}) > 0;
        if ((big && !(r->Fall() > Num(s["over"]))) || (!big && !(r->Fall() < Num(s["under"]))))
          wrong = id + " from " + std::to_string(edges[i]) + " falls " + std::to_string(r->Fall());
      }
    }
  }
  if (n != s["count"].get<int>() || !wrong.empty() || !listed.empty())
    return std::to_string(n) + " falling pieces; " + wrong +
           (listed.empty() ? "" : "; " + listed.begin()->first + " does not fall");
  return "";
}

std::string CheckLightFalls(const ChartProof &proof, const json &s) {
  const double lo = Num(s["window"][0]), hi = Num(s["window"][1]);
  std::set<int> light;
  for (const auto &k : s["slots"])
    light.insert(k.get<int>());
  for (const auto &band : s["bands"]) {
    bool some = false;
    for (int k = 0; k < 17; ++k) {
      if (Falls(*CurveByName(proof, Id(band.get<int>(), k)).curve, lo, hi).empty())
        continue;
      if (!light.count(k))
        return "band " + std::to_string(band.get<int>()) + ", slot " + std::to_string(k) + " falls";
      some = true;
    }
    if (!some)
      return "band " + std::to_string(band.get<int>()) + ": no light row falls";
  }
  return "";
}

std::string CheckCoefExamples(const ChartProof &proof, const json &s) {
  const int k = s["coef"].get<std::string>()[1] - '0';
  for (const auto &v : s["values"]) {
    bool held = false;
    for (const auto &band : s["bands"])
      for (int slot = 0; slot < 17 && !held; ++slot)
        for (const Piece &p : CurveByName(proof, Id(band.get<int>(), slot)).curve->pieces) {
          const double coef[] = {p.c0, p.c1, p.c2, p.c3, p.c4};
          held = held || coef[k] == Num(v);
        }
    if (!held)
      return "no piece holds " + v.get<std::string>();
  }
  return "";
}

} // namespace zarn::test
