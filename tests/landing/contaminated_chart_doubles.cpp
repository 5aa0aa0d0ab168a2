// The contaminated landing-distance charts' telling rows at 15 degC as charts
// of constant rows, in every band the charts hold, run through the real
// evaluator and the contaminated landing weight interpolation.
#include <span>
#include <vector>

#include "core/chart.h"
#include "landing/mdl_ld_cntam.h"

#include "tests/landing/contaminated_stated.inc"

namespace zarn {
namespace {

/// A chart table whose slots 1..16 hold the stated rows of each band.
class RowChart {
public:
  explicit RowChart(std::span<const StatedRows> rows) {
    pieces_.reserve(rows.size() * 16);
    for (const StatedRows &r : rows)
      for (double v : r.slot)
        pieces_.push_back({v});
    for (std::size_t i = 0; i < pieces_.size(); ++i)
      curves_.push_back({{}, std::span<const Piece>(&pieces_[i], 1)});
    for (std::size_t b = 0; b < rows.size(); ++b)
      bands_.push_back({rows[b].band_ft, 1, std::span<const Curve>(&curves_[16 * b], 16)});
    table_ = {bands_, InterpWeightLandCntam, SumOrder::LowFirst};
  }
  void operator()(double band) const { EvaluateChart(table_, band); }

private:
  std::vector<Piece> pieces_;
  std::vector<Curve> curves_;
  std::vector<Band> bands_;
  ChartTable table_;
};

/// The rows of the bands from `from` to `to` ft.
std::vector<StatedRows> Bands(std::span<const StatedRows> rows, double from, double to) {
  std::vector<StatedRows> out;
  for (const StatedRows &r : rows)
    if (r.band_ft >= from && r.band_ft <= to)
      out.push_back(r);
  return out;
}

/// One chart of rows, made on its first call (one per chart, by `Id`).
template <int Id> void Rows(std::span<const StatedRows> rows, double band) {
  static const RowChart chart(rows);
  chart(band);
}

} // namespace

void ChartLandDistCntam2Lo(double band) { Rows<20>(Bands(kSlush15, 0, 6000), band); }
void ChartLandDistCntam2Hi(double band) { Rows<21>(Bands(kSlush15, 6000, 10000), band); }
void ChartLandDistCntam3Lo(double band) { Rows<30>(kSnowLo15, band); }
void ChartLandDistCntam3Hi(double band) { Rows<31>(kSnowHi15, band); }
void ChartLandDistCntam4Lo(double band) { Rows<40>(kIceLo15, band); }
void ChartLandDistCntam4Hi(double band) { Rows<41>(kIceHi15, band); }

} // namespace zarn
