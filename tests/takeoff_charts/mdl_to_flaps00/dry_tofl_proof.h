#pragma once
// A proof of a pair of takeoff-distance tables (a low chart of bands 0..6000
// ft and a high chart above) that compares them with the dry flaps-0
// field-length tables ("tofl_f00_lo", "tofl_f00_hi").
#include <span>
#include <vector>

#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps00/tofl_charts.h"
#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// The curves of both tables, the dry ones beside them; the proof's curves
/// live as long as the program (one pair a test binary).
inline ChartProof ProofBesideDryF00Tofl(std::span<const NamedCurve> low,
                                        std::span<const NamedCurve> high) {
  static std::vector<NamedCurve> curves, dryLo, dryHi;
  if (curves.empty()) {
    curves.assign(low.begin(), low.end());
    curves.insert(curves.end(), high.begin(), high.end());
    dryLo.assign(ToflF00LoCurves().begin(), ToflF00LoCurves().end());
    dryHi.assign(ToflF00HiCurves().begin(), ToflF00HiCurves().end());
    dryHi.insert(dryHi.end(), dryLo.begin(), dryLo.end()); // band 6000 is the low table's
  }
  ChartProof p{curves, {}, {}};
  p.charts["tofl_f00_lo"] = dryLo;
  p.charts["tofl_f00_hi"] = dryHi;
  return p;
}

} // namespace zarn::test
