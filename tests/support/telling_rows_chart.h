#pragma once
// A chart double made of a chart's telling rows: each band holds the 17
// weight-row values a chart states at one temperature, as constant curves, and
// runs through the real chart evaluator and weight interpolation.

#include <array>
#include <span>

#include "core/chart.h"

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

} // namespace zarn::test
