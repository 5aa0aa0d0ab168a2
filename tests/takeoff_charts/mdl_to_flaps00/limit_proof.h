/*
 * Registers three checks on a proof, by name, for statements about limit-weight curves. Each check
 * gets a statement as JSON, evaluates the curves it names and returns an empty string when the
 * statement holds, or a short text giving the deviation. A breakpoint belongs to the piece above
 * it, so the lower piece's value there comes from LowerPieceAt.
 */
#pragma once
// Chart-specific statements of the flaps-0 limit-weight tables: the two
// pieces at a breakpoint, the largest other step, one row above another.

#include <cmath>
#include <string>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

inline double LowerPieceAt(const NamedCurve &nc, double b) {
  size_t i = 0;
  while (i < nc.curve->bp.size() && nc.curve->bp[i] != b)
    ++i;
  // Without breakpoints the curve has one piece to choose from, so b, which EvaluateCurve would
  // otherwise give to the upper piece, is evaluated with the lower.
  const Curve lower{{}, nc.curve->pieces.subspan(i, 1)};
  return EvaluateCurve(lower, b, nc.order);
}

inline void AddLimitRowProperties(ChartProof &p) {
  // The checks stored in p refer back to p itself, so p must outlive them, and a copy's checks
  // would still read the original's curves.
  p.properties["breakpoint"] = [&p](const nlohmann::json &s) -> std::string {
    const NamedCurve &nc = CurveByName(p, s["curve"]);
    const double x = Num(s["x"]), tol = Num(s["tol"]) + 1e-9;
    const double below = LowerPieceAt(nc, x), above = EvaluateCurve(*nc.curve, x, nc.order);
    if (s.contains("below") && std::fabs(below - Num(s["below"])) > tol)
      return "below " + std::to_string(below);
    if (s.contains("above") && std::fabs(above - Num(s["above"])) > tol)
      return "above " + std::to_string(above);
    if (s.contains("step") && std::fabs(above - below - Num(s["step"])) > tol)
      return "step " + std::to_string(above - below);
    return "";
  };
  p.properties["small_steps"] = [&p](const nlohmann::json &s) -> std::string {
    for (const auto &cid : s["curves"]) {
      const NamedCurve &nc = CurveByName(p, cid);
      for (double b : nc.curve->bp) {
        bool skipped = false;
        for (const auto &k : s["skip"])
          skipped = skipped || (k["curve"] == cid && Num(k["x"]) == b);
        const double step = EvaluateCurve(*nc.curve, b, nc.order) - LowerPieceAt(nc, b);
        // Negated so that a NaN step also fails.
        if (!skipped && !(std::fabs(step) < Num(s["limit"])))
          return cid.get<std::string>() + " steps " + std::to_string(step) + " at " +
                 std::to_string(b);
      }
    }
    return "";
  };
  p.properties["above"] = [&p](const nlohmann::json &s) -> std::string {
    const double x = Num(s["x"]);
    const NamedCurve &u = CurveByName(p, s["upper"]), &l = CurveByName(p, s["lower"]);
    const double d = EvaluateCurve(*u.curve, x, u.order) - EvaluateCurve(*l.curve, x, l.order);
    return d > 0 ? "" : "lies below by " + std::to_string(-d);
  };
}

} // namespace zarn::test
