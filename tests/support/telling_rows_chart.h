#pragma once
// A chart double made of a chart's telling rows: each band holds the 17
// weight-row values a chart states at one temperature, as constant curves, and
// runs through the real chart evaluator and weight interpolation.

#include <array>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/chart.h"
#include "tests/support/chart_calls.h"

namespace zarn::test {

struct TellingBand {
  double band_ft;
  double row[17]; ///< slots 0..16: 35650, 35450, 35000, 34000 … 22000, 21000 lb
};

class TellingRowsChart {
public:
  static constexpr size_t kMaxBands = 15;

  explicit TellingRowsChart(std::span<const TellingBand> rows) {
    for (size_t b = 0; b < rows.size() && b < kMaxBands; ++b) {
      for (size_t k = 0; k < 17; ++k) {
        pieces_[b][k] = Piece{rows[b].row[k]};
        curves_[b][k] = Curve{{}, std::span<const Piece>(&pieces_[b][k], 1)};
      }
      bands_[b] = Band{rows[b].band_ft, 0, curves_[b]};
    }
    table_ = ChartTable{std::span<const Band>(bands_.data(), rows.size()), InterpWeight};
  }
  TellingRowsChart(const TellingRowsChart &) = delete;
  TellingRowsChart &operator=(const TellingRowsChart &) = delete;

  void Evaluate(double band) const { EvaluateChart(table_, band); }

private:
  std::array<std::array<Piece, 17>, kMaxBands> pieces_{};
  std::array<std::array<Curve, 17>, kMaxBands> curves_{};
  std::array<Band, kMaxBands> bands_{};
  ChartTable table_{};
};

/// The row of `band` in a stated table, read at `weight_lb` between its two
/// neighbouring weight rows as the weight interpolation reads them (the
/// heaviest two extended above 35650 lb); not a number when no band is `band`.
inline double RowAt(std::span<const TellingBand> table, double band, double weight_lb) {
  for (const TellingBand &b : table) {
    if (b.band_ft != band)
      continue;
    int k = 15;
    for (int r = 0; r < 15; ++r)
      if (weight_lb > kWeightRowsLb[r + 1]) {
        k = r;
        break;
      }
    const double f = (kWeightRowsLb[k] - weight_lb) / (kWeightRowsLb[k] - kWeightRowsLb[k + 1]);
    return b.row[k] - (b.row[k] - b.row[k + 1]) * f;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

/// The calls of one set of chart doubles, in order.
class ChartCallLog {
public:
  const std::vector<ChartCall> &Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  /// Logs the call, then evaluates the double like the chart it stands for.
  void Evaluate(const char *name, const TellingRowsChart &chart, double band) {
    calls_.push_back({name, band});
    chart.Evaluate(band);
  }

private:
  std::vector<ChartCall> calls_;
};

} // namespace zarn::test

/// Defines the chart procedure `proc` as a double over the telling rows
/// `rows` (made on its first call) that logs each call in `log` under `name`.
#define ZARN_TELLING_ROWS_DOUBLE(log, proc, name, rows)                                            \
  void proc(double band) {                                                                         \
    static const ::zarn::test::TellingRowsChart chart(rows);                                       \
    (log).Evaluate(name, chart, band);                                                             \
  }
