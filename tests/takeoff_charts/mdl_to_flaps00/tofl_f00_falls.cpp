/*
 * Checks JSON statements about where field-length rows fall as temperature rises within a window.
 * Both checks look up 17 slots per band by curve name and return an empty string if the statement
 * holds, else a text saying what failed. One counts the falling pieces and holds them to a large
 * or a small size; the other allows falls only in the listed light slots.
 */
#include "tests/takeoff_charts/mdl_to_flaps00/tofl_f00_falls.h"

#include <set>
#include <string>
#include <vector>

#include "tests/support/chart_kinds.h"

namespace zarn::test {
namespace {

using nlohmann::json;

std::string Id(int band, int slot) {
  return "b" + std::to_string(band) + ".s" + std::to_string(slot);
}

} // namespace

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
      // Only breakpoints strictly inside the window split it, so no empty stretch arises at either
      // end.
      for (double b : c.bp)
        if (b > lo && b < hi)
          edges.push_back(b);
      edges.push_back(hi);
      for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const auto runs = Falls(c, edges[i], edges[i + 1]);
        const FallRun *r = LargestFall(runs);
        if (!r)
          continue;
        ++n;
        // Found entries are erased, so whatever is left at the end did not fall. The start
        // temperature must match exactly; a piece cut by the window's lower end is listed under
        // lo.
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
    // Each band must also show at least one fall, or the statement would hold for rows that only
    // rise.
    if (!some)
      return "band " + std::to_string(band.get<int>()) + ": no light row falls";
  }
  return "";
}

} // namespace zarn::test
