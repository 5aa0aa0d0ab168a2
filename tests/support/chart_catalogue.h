#pragma once
// Chart proofs: every statement of a chart catalogue (tools/chartgen/catalogue)
// checked against the shipped table through the real evaluator and, for
// whole-procedure statements, the real procedures.

#include <functional>
#include <map>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "core/curve_index.h"

namespace zarn::test {

/// Runs a procedure statement: inputs by name (decimal strings), returns the
/// named output.
using EntryRunner = std::function<double(const nlohmann::json &inputs, const std::string &output)>;

struct ChartProof {
  std::span<const NamedCurve> curves;
  std::map<std::string, EntryRunner> entries; ///< by procedure name
  /// Other charts' curves, by chart name, for statements that compare the two.
  std::map<std::string, std::span<const NamedCurve>> charts = {};
  /// Chart procedures (a band in, the answer in ChartResult), by name, for
  /// statements about what a chart does with a band.
  std::map<std::string, void (*)(double band)> chart_procedures = {};
};

/// The catalogue of `chart`, read from the source tree.
nlohmann::json LoadCatalogue(const std::string &chart);

/// Checks one statement: empty string when it holds, else the finding.
std::string CheckStatement(const nlohmann::json &s, const ChartProof &proof);

/// Checks every statement with a GoogleTest failure per statement that does
/// not hold (named by its source text); statements marked `conflict` are
/// reported as known and do not fail.
void ProveCatalogue(const std::string &chart, const ChartProof &proof);

/// A curve of the proof by catalogue name (fails the test when missing).
const NamedCurve &CurveByName(const ChartProof &proof, const std::string &id);

double Num(const nlohmann::json &v);

} // namespace zarn::test
