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

} // namespace

ChartProof VrProof(std::span<const NamedCurve> vr_curves, std::span<const NamedCurve> v1_curves) {
  ChartProof proof = SpeedProof(vr_curves);
  proof.charts["v1_f00"] = v1_curves;
  return proof;
}

ChartProof SpeedProof(std::span<const NamedCurve> curves) {
  ChartProof proof{curves, {}, {}};
  const ChartProof plain{curves, {}, {}};
  proof.properties["cubic_step"] = [plain](const json &s) { return CheckCubicStep(s, plain, -1); };
  return proof;
}

void AddVrRelation(ChartProof &v1, std::span<const NamedCurve> vr_curves) {
  v1.charts["vr_f00"] = vr_curves;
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
