/*
 * Supplies the evidence that the field-length tests hand to the catalogue prover: the low and high
 * tables' curves in one list, runners found by entry name, and one named property. A runner resets
 * the shared performance state, loads it from a JSON case, calls a chart or the two-band entry and
 * returns the answer. The property sweeps band 6000, which both charts hold, and compares their
 * answers.
 */
#include "tests/takeoff_charts/mdl_to_flaps00/tofl_f00_properties.h"

#include <string>
#include <vector>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/tofl_charts.h"

namespace zarn::test {
namespace {

using nlohmann::json;

void SetInputs(const json &in) {
  ResetState();
  PerformanceState &st = State();
  st.OATDegC = Num(in["OATDegC"]);
  st.GrossWeightLb = Num(in["GrossWeightLb"]);
  // Single-chart cases pass their altitude as the band, so PressAltFt may be absent and then keeps
  // its reset value.
  if (in.contains("PressAltFt"))
    st.PressAltFt = Num(in["PressAltFt"]);
}

std::string SharedBand() {
  for (double T = -70; T <= 70; T += 0.25) {
    for (double W : {20000.0, 21000.0, 27500.0, 35650.0, 36000.0}) {
      State().OATDegC = T;
      State().GrossWeightLb = W;
      ChartTOFLF00Lo(6000);
      // Copied, because the high chart writes its slots and result into the same state.
      const auto lo_slots = State().ChartSlot;
      const double lo = State().ChartResult;
      ChartTOFLF00Hi(6000);
      if (State().ChartSlot != lo_slots || State().ChartResult != lo)
        return "charts differ at " + std::to_string(T) + " °C";
    }
  }
  return "";
}

} // namespace

ChartProof ToflF00Proof() {
  static std::vector<NamedCurve> curves;
  // The list is static, so without this check a second call would append every curve again.
  if (curves.empty()) {
    for (const auto &c : ToflF00LoCurves())
      curves.push_back(c);
    for (const auto &c : ToflF00HiCurves())
      curves.push_back(c);
  }
  ChartProof p{curves, {}, {}};
  auto chart = [](void (*f)(double)) {
    return [f](const json &in, const std::string &) {
      SetInputs(in);
      f(Num(in["band"]));
      return State().ChartResult;
    };
  };
  p.entries["ChartTOFLF00Lo"] = chart(ChartTOFLF00Lo);
  p.entries["ChartTOFLF00Hi"] = chart(ChartTOFLF00Hi);
  p.entries["EntryTwoBandsLoHi"] = [](const json &in, const std::string &) {
    SetInputs(in);
    return EntryTwoBandsLoHi(ChartTOFLF00Lo, ChartTOFLF00Hi);
  };
  p.properties["shared_band"] = [](const json &) { return SharedBand(); };
  return p;
}

} // namespace zarn::test
