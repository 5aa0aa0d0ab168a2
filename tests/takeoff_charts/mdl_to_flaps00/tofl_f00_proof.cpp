/*
 * Assembles the proof for the dry flaps-0 field-length charts: the low and high curves as its own,
 * the wet ones beside them for comparison, and entries that run the procedures. An entry resets
 * the state, loads the statement's inputs, calls a chart or the two-band lookup and returns the
 * resulting number.
 */
#include "tests/takeoff_charts/mdl_to_flaps00/tofl_f00_proof.h"

#include <string>
#include <vector>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/tofl_charts.h"
#include "takeoff_charts/mdl_to_flaps00_wet/tofl_wet_charts.h"

namespace zarn::test {
namespace {

using nlohmann::json;

void SetInputs(const json &in) {
  ResetState();
  PerformanceState &st = State();
  st.OATDegC = Num(in["OATDegC"]);
  st.GrossWeightLb = Num(in["GrossWeightLb"]);
  if (in.contains("PressAltFt"))
    st.PressAltFt = Num(in["PressAltFt"]);
}

} // namespace

ChartProof ToflF00Proof() {
  // Static because the proof still refers to these vectors after the function returns; filling
  // them only once keeps earlier proofs valid.
  static std::vector<NamedCurve> curves, wetLo, wetHi;
  if (curves.empty()) {
    for (const auto &c : ToflF00LoCurves())
      curves.push_back(c);
    for (const auto &c : ToflF00HiCurves())
      curves.push_back(c);
    // The wet charts' statements against these tables are held here too.
    wetLo.assign(ToflWetF00LoCurves().begin(), ToflWetF00LoCurves().end());
    wetHi.assign(ToflWetF00HiCurves().begin(), ToflWetF00HiCurves().end());
    wetHi.insert(wetHi.end(), wetLo.begin(), wetLo.end()); // band 6000 is the low table's
  }
  ChartProof p{curves, {}, {}};
  p.charts["tofl_wet_f00_lo"] = wetLo;
  p.charts["tofl_wet_f00_hi"] = wetHi;
  auto chart = [](void (*f)(double)) {
    return [f](const json &in, const std::string &) {
      SetInputs(in);
      // A chart entry takes its band straight from the statement; the two-band entry is given none
      // and works from the state.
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
  return p;
}

} // namespace zarn::test
