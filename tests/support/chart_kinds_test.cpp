// The generic statement kinds on the small table of chart_kinds_cases.json:
// each statement holds as written, and the same statement with one figure
// changed is found out. The generator's verifier runs the same cases.

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/chart.h"
#include "tests/support/chart_catalogue.h"

namespace zarn::test {
namespace {

using nlohmann::json;

json Cases() {
  std::ifstream in(std::string(ZARN_SOURCE_DIR) + "/tests/support/chart_kinds_cases.json");
  return json::parse(in);
}

// The curves of one chart of the cases, kept for the whole test run.
struct Table {
  std::vector<std::vector<double>> bps;
  std::vector<std::vector<Piece>> pieces;
  std::vector<std::string> names;
  std::vector<bool> from_top; // tested from the top: a value on a breakpoint takes the piece below
  std::vector<Curve> curves;
  std::vector<NamedCurve> named;

  explicit Table(const json &chart) {
    for (const auto &[name, c] : chart.items()) {
      names.push_back(name);
      from_top.push_back(c.value("below", false));
      bps.emplace_back();
      for (const auto &b : c["bp"])
        bps.back().push_back(Num(b));
      pieces.emplace_back();
      for (const auto &p : c["pieces"]) {
        double k[5] = {0, 0, 0, 0, 0};
        for (size_t i = 0; i < p.size(); ++i)
          k[i] = Num(p[i]);
        pieces.back().push_back({k[0], k[1], k[2], k[3], k[4]});
      }
    }
    for (size_t i = 0; i < names.size(); ++i)
      curves.push_back({bps[i], pieces[i]});
    for (size_t i = 0; i < names.size(); ++i)
      named.push_back({names[i].c_str(), &curves[i], SumOrder::HighFirst, from_top[i]});
  }
};

// The chart procedure rows_0_1000 of the cases: bands 0 and 1000, every slot
// of band 0 the curve "rises", of band 1000 "level", through the real
// evaluator and weight interpolation.
const ChartTable *rows_0_1000 = nullptr;
void Rows0To1000(double band) { EvaluateChart(*rows_0_1000, band); }

const Curve &Named(const Table &t, const std::string &name) {
  for (size_t i = 0; i < t.names.size(); ++i)
    if (t.names[i] == name)
      return t.curves[i];
  throw std::runtime_error("no curve " + name);
}

TEST(ChartKinds, HoldAsWrittenAndFindOneChangedFigure) {
  const json cases = Cases();
  const Table mine(cases["curves"]), other(cases["other"]);
  ChartProof proof{mine.named, {}, {}};
  proof.charts["other"] = other.named;
  auto x = [](const json &in, const std::string &) { return Num(in["x"]) * Num(in["y"]); };
  proof.entries["plain"] = x;
  proof.entries["same"] = x;
  proof.entries["off_above_1"] = [x](const json &in, const std::string &out) {
    return x(in, out) + (Num(in["x"]) > 1 ? 1e-12 : 0);
  };
  std::array<Curve, 17> rises, level;
  rises.fill(Named(mine, "rises"));
  level.fill(Named(mine, "level"));
  const Band bands[] = {{0, 0, rises}, {1000, 0, level}};
  const ChartTable table{bands, InterpWeight};
  rows_0_1000 = &table;
  proof.chart_procedures["rows_0_1000"] = Rows0To1000;
  ASSERT_FALSE(cases["cases"].empty());
  for (const auto &c : cases["cases"]) {
    SCOPED_TRACE(c["name"].get<std::string>());
    EXPECT_EQ(CheckStatement(c["holds"], proof), "");
    EXPECT_NE(CheckStatement(c["changed"], proof), "");
  }
}

} // namespace
} // namespace zarn::test
