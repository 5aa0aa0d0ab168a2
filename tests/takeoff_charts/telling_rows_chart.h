#pragma once
// A chart double of the takeoff chart modules' tests: bands of 17 weight rows
// each held as one constant, run through the real chart evaluator and weight
// interpolation like the chart it stands for.

#include <array>
#include <cstddef>
#include <span>

#include "core/chart.h"

namespace zarn::test {

struct TellingBand {
  double band_ft;
  double row[17]; ///< slots 0..16: 35650, 35450, 35000, 34000 … 22000, 21000 lb
};

/// A chart of the given bands (at most 15), each slot one constant piece.
class TellingRowsChart {
public:
  explicit TellingRowsChart(std::span<const TellingBand> rows) {
    for (std::size_t b = 0; b < rows.size(); ++b) {
      for (std::size_t k = 0; k < 17; ++k) {
        pieces_[b][k] = Piece{rows[b].row[k]};
        curves_[b][k] = Curve{{}, std::span<const Piece>(&pieces_[b][k], 1)};
      }
      bands_[b] = Band{rows[b].band_ft, 0, curves_[b]};
    }
    table_ = ChartTable{std::span<const Band>(bands_.data(), rows.size()), InterpWeight};
  }
  void Evaluate(double band) const { EvaluateChart(table_, band); }

private:
  std::array<std::array<Piece, 17>, 15> pieces_{};
  std::array<std::array<Curve, 17>, 15> curves_{};
  std::array<Band, 15> bands_{};
  ChartTable table_{};
};

} // namespace zarn::test
