#include "tests/takeoff_charts/mdl_to_flaps00/tofl_f00_properties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/tofl_charts.h"
#include "tests/support/chart_kinds.h"
#include "tests/takeoff_charts/mdl_to_flaps00/tofl_f00_falls.h"

namespace zarn::test {
namespace {

using nlohmann::json;

constexpr double kEps = 1e-9;

std::string Id(int band, int slot) {
  return "b" + std::to_string(band) + ".s" + std::to_string(slot);
}

std::vector<std::string> CurvesOf(const json &bands) {
  std::vector<std::string> out;
  for (const auto &b : bands)
    for (int k = 0; k < 17; ++k)
      out.push_back(Id(b.get<int>(), k));
  return out;
}

double PieceValue(const Piece &p, double x) {
  const Curve one{{}, std::span<const Piece>(&p, 1)};
  return EvaluateCurve(one, x);
}

class Checks {
public:
  explicit Checks(const ChartProof &p) : proof_(p) {}

  const Curve &C(const std::string &id) const { return *CurveByName(proof_, id).curve; }
  double V(const std::string &id, double x) const { return EvaluateCurve(C(id), x); }

  double LeastDiff(const std::string &up, const std::string &low, double lo, double hi) const {
    return LeastDifference(C(up), C(low), lo, hi);
  }

  // The last (or top, on the 10-degree grid) breakpoint never rises with
  // the weight or with the band.
  std::string LastBpOrder(const json &s) const {
    auto key = [&](int band, int k) {
      const Curve &c = C(Id(band, k));
      double top = -1e300;
      for (double b : c.bp)
        if (s["key"] == "last" || std::fmod(b, 10) == 0)
          top = std::max(top, b);
      return top;
    };
    const json &bands = s["bands"];
    for (size_t i = 0; i < bands.size(); ++i)
      for (int k = 0; k < 17; ++k)
        if ((k < 16 && key(bands[i], k) > key(bands[i], k + 1)) ||
            (i + 1 < bands.size() && key(bands[i + 1], k) > key(bands[i], k)))
          return "band " + std::to_string(bands[i].get<int>()) + ", slot " + std::to_string(k);
    return "";
  }

  static bool Same(const Piece &a, const Piece &b) {
    return a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2 && a.c3 == b.c3 && a.c4 == b.c4;
  }

  std::string Steps(const json &s) const;
  std::string TinySteps(const json &s) const;
  std::string CrossingsBeyond(const json &s) const;

private:
  const ChartProof &proof_;
};

std::string Checks::Steps(const json &s) const {
  std::map<std::string, int> counts;
  int tiny = 0, listed_found = 0;
  std::set<std::pair<std::string, double>> listed;
  const json listed_at = s.value("listed", json::array());
  for (const auto &l : listed_at)
    listed.insert({l[0].get<std::string>(), Num(l[1])});
  std::map<std::pair<std::string, double>, std::string> at;
  const json at_sizes = s.value("at", json::object());
  for (const auto &[size, where] : at_sizes.items())
    for (const auto &w : where)
      at[{w[0].get<std::string>(), Num(w[1])}] = size;
  const double lo = s.contains("window") ? Num(s["window"][0]) : -1e9;
  const double hi = s.contains("window") ? Num(s["window"][1]) : 1e9;
  std::map<std::string, std::set<int>> bands_with;
  std::string other;
  for (const auto &id : CurvesOf(s["bands"])) {
    const Curve &c = C(id);
    for (size_t i = 0; i < c.bp.size(); ++i) {
      const double b = c.bp[i];
      const double d = std::fabs(PieceValue(c.pieces[i + 1], b) - PieceValue(c.pieces[i], b));
      if (d < 1e-7)
        continue;
      char key[16];
      std::snprintf(key, sizeof key, "%.1f", d);
      const bool on_tenth = std::fabs(d - std::strtod(key, nullptr)) < 1e-6;
      if (d < 0.04) {
        ++tiny;
      } else if (listed.count({id, b})) {
        ++listed_found;
      } else if (at.count({id, b}) && on_tenth && at.at({id, b}) == key) {
        ++counts[key];
      } else if (on_tenth && s["counts"].contains(key) &&
                 !s.value("at", json::object()).contains(key) && b >= lo && b <= hi) {
        ++counts[key];
        bands_with[key].insert(std::atoi(id.c_str() + 1));
      } else if (other.empty()) {
        other = id + " at " + std::to_string(b) + " by " + std::to_string(d);
      }
    }
  }
  std::map<std::string, int> want;
  for (const auto &[k, v] : s["counts"].items())
    want[k] = v.get<int>();
  bool ok = counts == want && tiny == s["tiny"].get<int>() && other.empty() &&
            listed_found == static_cast<int>(listed.size());
  if (s.value("every_band", false))
    ok = ok && bands_with["0.2"].size() == s["bands"].size();
  std::ostringstream o;
  o << "tiny " << tiny << ", listed " << listed_found;
  for (const auto &[k, v] : counts)
    o << ", " << k << ": " << v;
  if (!other.empty())
    o << ", other " << other;
  return ok ? "" : o.str();
}

// The steps smaller than `below`: exactly the listed ones (signed), or each
// within the size range at the last breakpoint of one of the named curves.
std::string Checks::TinySteps(const json &s) const {
  std::map<std::pair<std::string, double>, double> got;
  for (const auto &id : CurvesOf(s["bands"])) {
    const Curve &c = C(id);
    for (size_t i = 0; i < c.bp.size(); ++i) {
      const double d = PieceValue(c.pieces[i + 1], c.bp[i]) - PieceValue(c.pieces[i], c.bp[i]);
      if (std::fabs(d) > 1e-7 && std::fabs(d) < Num(s["below"]))
        got[{id, c.bp[i]}] = d;
    }
  }
  std::map<std::pair<std::string, double>, double> want;
  if (s.contains("at")) {
    for (const auto &a : s["at"])
      want[{a[0].get<std::string>(), Num(a[1])}] = Num(a[2]);
  } else {
    for (const auto &c : s["last_of"])
      want[{c.get<std::string>(), C(c).bp.back()}] = 0;
  }
  if (got.size() != want.size())
    return std::to_string(got.size()) + " small steps";
  for (const auto &[at, d] : got) {
    if (!want.count(at))
      return at.first + " steps at " + std::to_string(at.second);
    const bool ok = s.contains("at") ? std::fabs(d - want[at]) < 1e-6
                                     : std::fabs(d) >= Num(s["size"][0]) - 1e-9 &&
                                           std::fabs(d) <= Num(s["size"][1]) + 1e-9;
    if (!ok)
      return at.first + " steps by " + std::to_string(d);
  }
  return "";
}

// Above t the unlisted neighbouring rows keep their order on their extended
// last lines: the heavier one longer at t and at least as steep.
std::string Checks::CrossingsBeyond(const json &s) const {
  const double t = Num(s["t"]);
  std::set<std::pair<std::string, std::string>> listed;
  for (const auto &x : s["listed"])
    listed.insert({x[0].get<std::string>(), x[1].get<std::string>()});
  for (const auto &band : s["bands"]) {
    for (int k = 0; k < 16; ++k) {
      const std::string h = Id(band, k), l = Id(band, k + 1);
      if (listed.count({h, l}))
        continue;
      const bool ok = C(h).bp.back() <= t && C(l).bp.back() <= t && V(h, t) >= V(l, t) &&
                      C(l).pieces.back().c1 <= C(h).pieces.back().c1;
      if (!ok)
        return l + " crosses " + h + " above " + std::to_string(t);
    }
  }
  return "";
}

void SetInputs(const json &in) {
  ResetState();
  PerformanceState &st = State();
  st.OATDegC = Num(in["OATDegC"]);
  st.GrossWeightLb = Num(in["GrossWeightLb"]);
  if (in.contains("PressAltFt"))
    st.PressAltFt = Num(in["PressAltFt"]);
}

std::string SharedBand() {
  for (double T = -70; T <= 70; T += 0.25) {
    for (double W : {20000.0, 21000.0, 27500.0, 35650.0, 36000.0}) {
      State().OATDegC = T;
      State().GrossWeightLb = W;
      ChartTOFLF00Lo(6000);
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
  static std::map<std::string, std::string (Checks::*)(const json &) const> kChecks = {
      {"steps", &Checks::Steps},
      {"tiny_steps", &Checks::TinySteps},
      {"last_bp_order", &Checks::LastBpOrder},
      {"crossings_beyond", &Checks::CrossingsBeyond},
  };
  for (const auto &[name, fn] : kChecks) {
    p.properties[name] = [fn, curves_span = p.curves](const json &s) {
      const ChartProof view{curves_span, {}, {}};
      return (Checks(view).*fn)(s);
    };
  }
  p.properties["shared_band"] = [](const json &) { return SharedBand(); };
  for (const auto &[name, fn] :
       {std::pair{"falling_pieces", &CheckFallingPieces},
        std::pair{"light_falls", &CheckLightFalls}})
    p.properties[name] = [fn, curves_span = p.curves](const json &s) {
      return fn(ChartProof{curves_span, {}, {}}, s);
    };
  return p;
}

} // namespace zarn::test
