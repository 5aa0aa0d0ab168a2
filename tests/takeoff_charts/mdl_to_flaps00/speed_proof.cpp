#include "tests/takeoff_charts/mdl_to_flaps00/speed_proof.h"

#include <cmath>
#include <regex>
#include <string>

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

} // namespace

ChartProof SpeedProof(std::span<const NamedCurve> curves) {
  ChartProof proof{curves, {}, {}};
  const ChartProof plain{curves, {}, {}};
  proof.properties["cubic_step"] = [plain](const json &s) { return CheckCubicStep(s, plain, -1); };
  proof.properties["end_piece"] = [plain](const json &s) { return CheckEndPiece(s, plain); };
  return proof;
}

double RunChart(void (*chart)(double), double band, double t, double w) {
  PerformanceState &s = State();
  s.OATDegC = t;
  s.GrossWeightLb = w;
  chart(band);
  return s.ChartResult;
}

} // namespace zarn::test
