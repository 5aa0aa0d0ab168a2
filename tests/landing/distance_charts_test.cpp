// The dry landing distance charts: every statement of their catalogue (shape
// and counts, given curves, telling and edge values, joins, order by weight
// and altitude, range, the shared 7000-ft band), and bands not held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "core/chart.h"
#include "core/performance_state.h"
#include "landing/landing_chart_tables.h"
#include "landing/landing_distance.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using Chart = void (*)(double);

/// Slot `slot` of `chart` at `band` and `oat`.
double SlotAt(Chart chart, double band, int slot, double oat) {
  // The chart is handed only the band; temperature and weight reach it through the shared State,
  // so they are set before the call and the slot is read after it.
  State().OATDegC = oat;
  State().GrossWeightLb = 30000;
  chart(band);
  return State().ChartSlot[static_cast<size_t>(slot)];
}

using nlohmann::json;
using test::Num;

/// The pieces of every curve a statement names.
std::vector<const NamedCurve *> CurvesOf(const test::ChartProof &p, const json &s) {
  std::vector<const NamedCurve *> out;
  for (const auto &id : s["curves"])
    out.push_back(&test::CurveByName(p, id));
  return out;
}

// Counts pieces per band and in total against the statement, returning an empty string when they
// agree and otherwise text with the counts found.
std::string PieceCounts(const test::ChartProof &p, const json &s) {
  std::map<std::string, std::pair<int, int>> per; // band: pieces, quadratic
  int pieces = 0, quadratic = 0;
  for (const NamedCurve *c : CurvesOf(p, s)) {
    const std::string id = c->id;
    // The band is the text between .b and .s: in an id such as x.b7000.s3 these stand at 1 and 7,
    // so 7 − 1 − 2 = 4 characters from position 3 give 7000.
    const std::string band = id.substr(id.find(".b") + 2, id.find(".s") - id.find(".b") - 2);
    for (const Piece &q : c->curve->pieces) {
      ++per[band].first;
      ++pieces;
      if (q.c2 != 0) {
        ++per[band].second;
        ++quadratic;
      }
    }
  }
  std::string found;
  // Looking up a listed band that no curve belongs to adds it with zero pieces, so it is reported
  // as 0/0 unless the statement expects that.
  for (const auto &[band, want] : s["bands"].items())
    if (per[band] != std::make_pair(static_cast<int>(Num(want[0])), static_cast<int>(Num(want[1]))))
      found += "band " + band + ": " + std::to_string(per[band].first) + "/" +
               std::to_string(per[band].second) + "; ";
  if (pieces != Num(s["pieces"]) || quadratic != Num(s["quadratic"]) || s["curves"].size() != 120)
    found += std::to_string(pieces) + " pieces, " + std::to_string(quadratic) + " quadratic";
  return found;
}

std::string C2Values(const test::ChartProof &p, const json &s) {
  std::set<double> allowed;
  for (const auto &a : s["allowed"])
    allowed.insert(Num(a));
  std::map<std::pair<std::string, size_t>, double> listed; // curve, piece: c2
  for (const auto &e : s["exceptions"]) {
    const Curve &c = *test::CurveByName(p, e["curve"]).curve;
    // The breakpoint is matched exactly. Piece 0 lies before the first breakpoint, so the piece
    // that starts at bp[2] is piece 3, hence the + 1 in the key.
    const auto at = std::find(c.bp.begin(), c.bp.end(), Num(e["from"]));
    if (at == c.bp.end())
      return "no breakpoint " + e["from"].get<std::string>();
    listed[{e["curve"], static_cast<size_t>(at - c.bp.begin()) + 1}] = Num(e["c2"]);
  }
  for (const NamedCurve *c : CurvesOf(p, s))
    for (size_t j = 0; j < c->curve->pieces.size(); ++j) {
      const double c2 = c->curve->pieces[j].c2;
      const auto it = listed.find({c->id, j});
      // A listed exception must have exactly its stated c2, even where another value would be
      // allowed. A piece not listed passes with c2 zero or one of the allowed values; the first
      // failure ends the check.
      if (it != listed.end() ? c2 != it->second : c2 != 0 && !allowed.count(c2))
        return std::string(c->id) + " piece " + std::to_string(j) + ": c2 " + std::to_string(c2);
    }
  return "";
}

// Counts the places where neighbouring pieces have identical coefficients, so that the breakpoint
// between them changes nothing; three equal pieces in a row count as two pairs.
std::string EqualPairs(const test::ChartProof &p, const json &s) {
  int pairs = 0;
  for (const NamedCurve *c : CurvesOf(p, s))
    for (size_t j = 0; j + 1 < c->curve->pieces.size(); ++j) {
      const Piece &a = c->curve->pieces[j], &b = c->curve->pieces[j + 1];
      pairs += a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2;
    }
  return pairs == Num(s["count"]) ? "" : std::to_string(pairs) + " pairs";
}

/// Both charts give the same fifteen slots for the shared band.
std::string SharedBand(const json &s) {
  ResetState();
  const double band = Num(s["band"]);
  for (double oat = Num(s["lo"]); oat <= Num(s["hi"]); oat += 0.5)
    for (int slot = 1; slot <= 15; ++slot)
      if (SlotAt(ChartLandDistLo, band, slot, oat) != SlotAt(ChartLandDistHi, band, slot, oat))
        return "slot " + std::to_string(slot) + " differs at " + std::to_string(oat);
  return "";
}

TEST(DryLandingDistanceCharts, EveryCatalogueStatementHolds) {
  test::ChartProof p{DryLandingDistanceCurves(), {}, {}};
  // An entry starts from a reset State, so its result does not depend on the one before; High
  // equal to 1 picks ChartLandDistHi, other values ChartLandDistLo.
  p.entries["ChartLandDist"] = [](const json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.OATDegC = Num(in["OATDegC"]);
    s.GrossWeightLb = Num(in["GrossWeightLb"]);
    (Num(in["High"]) == 1 ? ChartLandDistHi : ChartLandDistLo)(Num(in["Band"]));
    return s.ChartResult;
  };
  // These lambdas are stored in p and refer back to it, so p must stay in place until
  // ProveCatalogue returns.
  p.properties["piece_counts"] = [&p](const json &s) { return PieceCounts(p, s); };
  p.properties["c2_values"] = [&p](const json &s) { return C2Values(p, s); };
  p.properties["equal_pairs"] = [&p](const json &s) { return EqualPairs(p, s); };
  p.properties["shared_band"] = SharedBand;
  test::ProveCatalogue("dry_landing_distance", p);
}

TEST(DryLandingDistanceCharts, BandNotHeldWritesNothing) {
  struct {
    Chart chart;
    double band;
  } cases[] = {{ChartLandDistLo, 8000},  {ChartLandDistLo, 15000}, {ChartLandDistLo, 500},
               {ChartLandDistLo, -1000}, {ChartLandDistHi, 6000},  {ChartLandDistHi, 15000},
               {ChartLandDistHi, 7500},  {ChartLandDistHi, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.band);
    ResetState();
    PerformanceState &s = State();
    // Marker values tell an untouched field from a written one: the slots must keep −5, while the
    // result must go from 99 to 0.
    s.ChartSlot.fill(-5);
    s.ChartResult = 99;
    c.chart(c.band);
    EXPECT_EQ(s.ChartResult, 0);
    for (double v : s.ChartSlot)
      EXPECT_EQ(v, -5);
  }
}

} // namespace
} // namespace zarn
