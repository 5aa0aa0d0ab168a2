#pragma once
// The generic statement kinds of the chart catalogues (tools/chartgen/
// chartgen/statements/ holds the same for the generator's verifier). A statement
// names its curves itself; one about another chart's curves names that chart
// in "chart", whose curves the proof holds in ChartProof::charts.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// A stretch on which a curve does not rise (a step down inside belongs to it).
struct FallRun {
  double t0, v0, t1, v1;
  double Fall() const { return v0 - v1; }
};

/// Sample points of [lo, hi]: every 0.01, the breakpoints and the vertices of
/// the quadratic pieces.
std::vector<double> SamplePoints(const Curve &c, double lo, double hi);

/// The stretches of [lo, hi] on which the curve does not rise, each spanning
/// some temperature, from the pieces' ends and vertices (exact to degree 2);
/// at lo and hi (each unless told not to) the value the evaluator gives there,
/// so that a step at an end on a breakpoint counts as it reads it.
// A rise at a breakpoint of no more than `step` does not end a run.
std::vector<FallRun> Falls(const Curve &c, double lo, double hi, bool at_lo = true, bool at_hi = true,
                           double step = 0);

/// The largest of the runs, or null.
const FallRun *LargestFall(const std::vector<FallRun> &runs);

/// Least of upper − lower over [lo, hi]: on each stretch where both keep one
/// piece the difference is one quadratic, least at an end or its vertex.
double LeastDifference(const Curve &upper, const Curve &lower, double lo, double hi);

/// Checks a statement of a generic kind: empty when it holds, else the
/// finding; no value when the kind is not a generic one.
std::optional<std::string> CheckGenericKind(const nlohmann::json &s, const ChartProof &proof);

} // namespace zarn::test
