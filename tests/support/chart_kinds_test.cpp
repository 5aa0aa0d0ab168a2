// The generic statement kinds on a small table: each statement holds as
// written, and the same statement with one figure changed is found out.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {
namespace {

using nlohmann::json;

// rises: 10 below 0 degC, then 10 + T. level: 12. falls: 20 + T, 20 - 2T from
// 0 to 5 degC, then 5 + T. The other chart's "rises" lies 1 below this chart's.
constexpr double kBpZero[] = {0};
constexpr double kBpFall[] = {0, 5};
constexpr Piece kRises[] = {{10, 0, 0, 0, 0}, {10, 1, 0, 0, 0}};
constexpr Piece kLevel[] = {{12, 0, 0, 0, 0}};
constexpr Piece kFalls[] = {{20, 1, 0, 0, 0}, {20, -2, 0, 0, 0}, {5, 1, 0, 0, 0}};
constexpr Piece kRisesBelow[] = {{9, 0, 0, 0, 0}, {9, 1, 0, 0, 0}};
constexpr Curve kCurves[] = {{kBpZero, kRises}, {{}, kLevel}, {kBpFall, kFalls}};
constexpr Curve kOther[] = {{kBpZero, kRisesBelow}};
constexpr NamedCurve kNamed[] = {{"rises", &kCurves[0], SumOrder::HighFirst},
                                 {"level", &kCurves[1], SumOrder::HighFirst},
                                 {"falls", &kCurves[2], SumOrder::HighFirst}};
constexpr NamedCurve kOtherNamed[] = {{"rises", &kOther[0], SumOrder::HighFirst}};

struct Case {
  const char *name;
  const char *holds;   // the statement as it holds
  const char *changed; // one figure changed: does not hold
};

const Case kCases[] = {
    {"rows in order but a listed crossing",
     R"({"kind": "pair_order", "pairs": [["level", "rises"]], "lo": "-10", "hi": "10", "tol": "0.01",
         "exceptions": [{"pair": ["level", "rises"], "from": "2", "reversed": true}]})",
     R"({"kind": "pair_order", "pairs": [["level", "rises"]], "lo": "-10", "hi": "10", "tol": "0.01",
         "exceptions": [{"pair": ["level", "rises"], "from": "3", "reversed": true}]})"},
    {"crossing at its temperature",
     R"({"kind": "crossing", "above": "level", "below": "rises", "at": "2", "lo": "-10", "hi": "20", "eps": "0.001"})",
     R"({"kind": "crossing", "above": "level", "below": "rises", "at": "5/2", "lo": "-10", "hi": "20", "eps": "0.001"})"},
    {"last slope from its breakpoint",
     R"({"kind": "end_slope", "curve": "rises", "end": "last", "slope": "1", "bp": "0"})",
     R"({"kind": "end_slope", "curve": "rises", "end": "last", "slope": "1", "bp": "5"})"},
    {"first end piece",
     R"({"kind": "end_piece", "curve": "falls", "applies": "T<0", "coefs": {"c0": "20", "c1": "1"}})",
     R"({"kind": "end_piece", "curve": "falls", "applies": "T<0", "coefs": {"c0": "20"}})"},
    {"piece between breakpoints",
     R"({"kind": "piece_between", "curve": "falls", "lo": "0", "hi": "5", "coefs": {"c0": "20", "c1": "-2"}})",
     R"({"kind": "piece_between", "curve": "falls", "lo": "0", "hi": "5", "coefs": {"c0": "20"}})"},
    {"never the same polynomial",
     R"({"kind": "same_share", "a": "rises", "b": "level", "lo": "-10", "hi": "10", "max": "0"})",
     R"({"kind": "same_share", "a": "rises", "b": "rises", "lo": "-10", "hi": "10", "max": "0"})"},
    {"above the other chart",
     R"({"kind": "cross_order", "chart": "other", "side": "above", "curve": "rises", "lo": "-50",
         "hi": "50", "closed": true, "step": "0.25"})",
     R"({"kind": "cross_order", "chart": "other", "side": "below", "curve": "rises", "lo": "-50",
         "hi": "50", "closed": true, "step": "0.25"})"},
    {"difference to the other chart",
     R"({"kind": "cross_difference", "chart": "other", "curve": "rises", "x": "3", "value": "-1", "tol": "0"})",
     R"({"kind": "cross_difference", "chart": "other", "curve": "rises", "x": "3", "value": "1", "tol": "0"})"},
    {"whole coefficients, an exact exception",
     R"({"kind": "precision", "curves": ["rises", "falls"], "decimals": {"c0": 0, "c1": 0}})",
     R"({"kind": "precision", "curves": ["rises", "falls"], "decimals": {"c0": 0, "c1": 0},
         "exceptions": [{"curve": "rises", "piece": "last", "decimals": {"c1": 1}, "exact": true}]})"},
    {"a fall and its size",
     R"({"kind": "fall", "curves": ["falls"], "window": ["-10", "10"], "start": [["0", "0"], ["0", "0"]],
         "end": [["5", "0"], ["5", "0"]], "most": {"fall": "10", "tol": "0"}})",
     R"({"kind": "fall", "curves": ["falls"], "window": ["-10", "10"], "start": [["0", "0"], ["0", "0"]],
         "end": [["5", "0"], ["5", "0"]], "most": {"fall": "9", "tol": "0"}})"},
    {"the largest fall and where",
     R"({"kind": "largest_fall", "curves": ["rises", "falls"], "window": ["-10", "10"], "curve": "falls",
         "t0": "0", "v0": "20", "t1": "5", "v1": "10", "tol": "0.01"})",
     R"({"kind": "largest_fall", "curves": ["rises", "falls"], "window": ["-10", "10"], "curve": "rises",
         "t0": "0", "v0": "20", "t1": "5", "v1": "10", "tol": "0.01"})"},
    {"the two pieces at a breakpoint",
     R"({"kind": "breakpoint", "curve": "falls", "x": "0", "below": "20", "step": "0", "tol": "0"})",
     R"({"kind": "breakpoint", "curve": "falls", "x": "0", "below": "20", "step": "1", "tol": "0"})"},
    {"every step small",
     R"({"kind": "steps_below", "curves": ["rises", "falls"], "limit": "0.5", "skip": []})",
     R"({"kind": "steps_below", "curves": ["rises", "falls"], "limit": "0", "skip": []})"},
    {"above at a temperature",
     R"({"kind": "above", "upper": "level", "lower": "rises", "x": "0"})",
     R"({"kind": "above", "upper": "level", "lower": "rises", "x": "5"})"},
    {"degree of the piece from a breakpoint",
     R"({"kind": "piece_degree", "curve": "rises", "x": "0", "degree": 1})",
     R"({"kind": "piece_degree", "curve": "rises", "x": "0", "degree": 0})"},
    {"lines at both ends",
     R"({"kind": "ends_linear", "curves": ["falls"]})",
     R"({"kind": "ends_linear", "curves": ["falls", "level"]})"},
    {"range of the end slopes",
     R"({"kind": "end_slope_range", "curves": ["falls"], "first": ["1", "1"], "last": ["1", "1"]})",
     R"({"kind": "end_slope_range", "curves": ["falls"], "first": ["0", "1"], "last": ["1", "1"]})"},
    {"least and greatest value",
     R"({"kind": "value_extent", "curves": ["level", "rises"], "lo": "-10", "hi": "10", "min": "10", "max": "20"})",
     R"({"kind": "value_extent", "curves": ["level", "rises"], "lo": "-10", "hi": "10", "min": "10", "max": "19"})"},
    {"pieces by degree",
     R"({"kind": "degree_counts", "curves": ["rises", "falls"], "degrees": {"0": 1, "1": 4}, "breakpoints": 3})",
     R"({"kind": "degree_counts", "curves": ["rises", "falls"], "degrees": {"0": 1, "1": 4}, "breakpoints": 2})"},
    {"no negative constant term",
     R"({"kind": "negative_constants", "curves": ["rises", "falls"], "pieces": []})",
     R"({"kind": "negative_constants", "curves": ["rises", "falls"], "pieces": [["falls", 1, "-2"]]})"},
    {"no breakpoint between one polynomial",
     R"({"kind": "same_polynomial", "curves": ["rises", "falls"], "at": []})",
     R"({"kind": "same_polynomial", "curves": ["rises", "falls"], "at": [["rises", "0"]]})"},
    {"the constant pieces, complete",
     R"({"kind": "constant_pieces", "curves": ["rises", "falls"], "at": [["rises", null, "10"]]})",
     R"({"kind": "constant_pieces", "curves": ["rises", "falls"], "at": []})"},
    {"a coefficient held by some piece",
     R"({"kind": "coef_examples", "curves": ["rises", "falls"], "coef": "c1", "values": ["-2"]})",
     R"({"kind": "coef_examples", "curves": ["rises", "falls"], "coef": "c1", "values": ["3"]})"},
    {"the pieces of a degree, complete",
     R"({"kind": "degree_places", "curves": ["rises", "falls"], "degree": 0, "pieces": [["rises", null]]})",
     R"({"kind": "degree_places", "curves": ["rises", "falls"], "degree": 0, "pieces": []})"},
    {"the curves holding a degree, complete",
     R"({"kind": "degree_places", "curves": ["rises", "level"], "degree": 0, "listed": ["rises", "level"]})",
     R"({"kind": "degree_places", "curves": ["rises", "level"], "degree": 0, "listed": ["level"]})"},
    {"the degree of a piece between breakpoints",
     R"({"kind": "piece_span", "curve": "falls", "lo": "0", "hi": "5", "degree": 1})",
     R"({"kind": "piece_span", "curve": "falls", "lo": "0", "hi": "5", "degree": 2})"},
    {"the steps at the breakpoints, counted",
     R"({"kind": "step_census", "curves": ["rises", "falls"], "counts": {}, "tiny_below": "0.04", "tiny": 0})",
     R"({"kind": "step_census", "curves": ["rises", "falls"], "counts": {}, "tiny_below": "0.04", "tiny": 1})"},
    {"the small steps, listed",
     R"({"kind": "small_steps", "curves": ["rises"], "below": "0.04", "at": []})",
     R"({"kind": "small_steps", "curves": ["rises"], "below": "0.04", "at": [["rises", "0", "0.01"]]})"},
    {"extended last lines keep their order",
     R"({"kind": "pairs_beyond", "pairs": [["rises", "falls"]], "listed": [], "t": "10"})",
     R"({"kind": "pairs_beyond", "pairs": [["rises", "falls"]], "listed": [], "t": "-10"})"},
    {"last breakpoints in order",
     R"({"kind": "breakpoint_order", "rows": [["rises", "falls"]]})",
     R"({"kind": "breakpoint_order", "rows": [["falls", "rises"]]})"},
    {"the falling pieces, counted",
     R"({"kind": "falling_pieces", "curves": ["falls"], "window": ["-10", "10"], "count": 1, "over": "9",
         "under": "1", "listed": [["falls", "0"]]})",
     R"({"kind": "falling_pieces", "curves": ["falls"], "window": ["-10", "10"], "count": 2, "over": "9",
         "under": "1", "listed": [["falls", "0"]]})"},
    {"only the allowed rows fall",
     R"({"kind": "falling_rows", "groups": [["rises", "falls"]], "window": ["-10", "10"], "allowed": ["falls"]})",
     R"({"kind": "falling_rows", "groups": [["rises", "falls"]], "window": ["-10", "10"], "allowed": ["rises"]})"},
    {"breakpoints of a curve, counted",
     R"({"kind": "breakpoint_count", "curves": ["rises"], "count": 1})",
     R"({"kind": "breakpoint_count", "curves": ["rises"], "count": 2})"},
    {"two curves within a distance",
     R"({"kind": "pair_within", "pairs": [["rises", "falls"]], "lo": "-10", "hi": "10", "max": "10"})",
     R"({"kind": "pair_within", "pairs": [["rises", "falls"]], "lo": "-10", "hi": "10", "max": "9"})"},
    {"a crossing from a gap after its onset, by a margin",
     R"({"kind": "pair_order", "pairs": [["level", "rises"]], "lo": "-10", "hi": "10", "tol": "0",
         "exceptions": [{"pair": ["level", "rises"], "from": "2", "reversed": true, "gap": "0.5", "margin": "0.5"}]})",
     R"({"kind": "pair_order", "pairs": [["level", "rises"]], "lo": "-10", "hi": "10", "tol": "0",
         "exceptions": [{"pair": ["level", "rises"], "from": "2", "reversed": true, "gap": "0.5", "margin": "0.6"}]})"},
    {"the pieces of a speed chart's vocabulary",
     R"({"kind": "piece_vocabulary", "curves": ["level"], "plateau_max": "20", "plateau_min": "10", "bound_tol": "0", "largest": "1", "largest_at": [],
         "common_slopes": ["0.2", "-0.2"], "common_count": 0, "rise": "0.2", "rise_span": "5", "rise_except": [],
         "fall": "-0.2", "fall_step": "5", "fall_max": "25", "fall_except": [], "one_feature": ["level"],
         "one_feature_except": []})",
     R"({"kind": "piece_vocabulary", "curves": ["level"], "plateau_max": "11", "plateau_min": "10", "bound_tol": "0", "largest": "1", "largest_at": [],
         "common_slopes": ["0.2", "-0.2"], "common_count": 0, "rise": "0.2", "rise_span": "5", "rise_except": [],
         "fall": "-0.2", "fall_step": "5", "fall_max": "25", "fall_except": [], "one_feature": ["level"],
         "one_feature_except": []})"},
    {"two procedures agree at every input",
     R"({"kind": "same_results", "procedures": ["plain", "same"], "output": "x",
         "inputs": {"x": {"from": "0", "to": "2", "step": "0.5"}, "y": ["1", "2"]}})",
     R"({"kind": "same_results", "procedures": ["plain", "off_above_1"], "output": "x",
         "inputs": {"x": {"from": "0", "to": "2", "step": "0.5"}, "y": ["1", "2"]}})"},
};

TEST(ChartKinds, HoldAsWrittenAndFindOneChangedFigure) {
  ChartProof proof{kNamed, {}, {}};
  proof.charts["other"] = kOtherNamed;
  auto x = [](const json &in, const std::string &) { return Num(in["x"]) * Num(in["y"]); };
  proof.entries["plain"] = x;
  proof.entries["same"] = x;
  proof.entries["off_above_1"] = [x](const json &in, const std::string &out) {
    return x(in, out) + (Num(in["x"]) > 1 ? 1e-12 : 0);
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckStatement(json::parse(c.holds), proof), "");
    EXPECT_NE(CheckStatement(json::parse(c.changed), proof), "");
  }
}

} // namespace
} // namespace zarn::test
