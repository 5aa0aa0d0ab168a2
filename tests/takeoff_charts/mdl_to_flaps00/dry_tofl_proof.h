#pragma once
// A proof of a pair of takeoff-distance tables (a low chart of bands 0..6000
// ft and a high chart above) that compares them with the dry flaps-0
// field-length tables ("tofl_f00_lo", "tofl_f00_hi").
#include <cmath>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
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

/// Every band of a pair (low 0..6000 ft, high 6000..10000 ft), every slot,
/// from -60 to 60 degC: a finite distance of a plausible size, never the
/// off-chart mark nor a stale slot, and never shorter than the dry one of
/// the same band and row.
inline void ExpectPlausibleAboveDryF00Tofl(void (*low)(double band), void (*high)(double band)) {
  const struct {
    void (*chart)(double);
    void (*dry)(double);
    int lo, hi;
  } charts[] = {{low, ChartTOFLF00Lo, 0, 6000}, {high, ChartTOFLF00Hi, 6000, 10000}};
  for (const auto &c : charts)
    for (int band = c.lo; band <= c.hi; band += 1000)
      for (double oat = -60; oat <= 60; oat += 0.5) {
        SCOPED_TRACE(testing::Message() << band << " ft, " << oat << " degC");
        ResetState();
        State().OATDegC = oat;
        c.dry(band);
        const auto dry = State().ChartSlot;
        State().ChartSlot.fill(-7);
        c.chart(band);
        for (size_t k = 0; k < dry.size(); ++k) {
          const double v = State().ChartSlot[k];
          ASSERT_TRUE(std::isfinite(v)) << "slot " << k;
          ASSERT_GE(v, dry[k]) << "slot " << k;
          ASSERT_LT(v, 40000) << "slot " << k;
        }
      }
}

} // namespace zarn::test
