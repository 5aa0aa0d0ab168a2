#pragma once
// A chart double's band from the weight rows a chart states at one
// temperature, where it states only some of the 17: a row between two stated
// rows lies on the straight line between them in weight, a row beyond the
// outermost stated row holds that row's value. A test that reads a stated
// weight reads the stated figure; one that reads between stated rows reads
// that line, which is what the weight interpolation of the two stated rows
// alone would give.
#include <array>
#include <cassert>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "core/chart.h"
#include "tests/support/telling_rows_chart.h"

namespace zarn::test {

/// {slot, value}.
using StatedCell = std::pair<int, double>;

/// The band from its stated cells, in any order (a slot named twice takes its
/// last value).
inline TellingBand StatedBand(double band_ft, std::vector<StatedCell> cells) {
  std::map<int, double> stated;
  for (const auto &[slot, value] : cells)
    stated[slot] = value;
  assert(!stated.empty());
  TellingBand b{band_ft, {}};
  for (int k = 0; k < 17; ++k) {
    const auto above = stated.lower_bound(k); // first stated slot >= k (lighter or equal)
    if (above != stated.end() && above->first == k) {
      b.row[k] = above->second;
    } else if (above == stated.begin()) {
      b.row[k] = above->second;
    } else if (above == stated.end()) {
      b.row[k] = std::prev(above)->second;
    } else {
      const auto heavier = std::prev(above);
      const double wh = kWeightRowsLb[heavier->first], wl = kWeightRowsLb[above->first];
      b.row[k] =
          heavier->second + (above->second - heavier->second) * (wh - kWeightRowsLb[k]) / (wh - wl);
    }
  }
  return b;
}

/// A band from a table row at the nine weights the charts' tables at 15 degC
/// name (35650, 35000, 33000, 31000, 29000, 27000, 25000, 23000, 21000 lb,
/// slots 0, 2, … 16), with further stated cells.
inline TellingBand TableBand(double band_ft, const std::array<double, 9> &v,
                             std::vector<StatedCell> more = {}) {
  std::vector<StatedCell> cells;
  for (int i = 0; i < 9; ++i)
    cells.push_back({2 * i, v[i]});
  cells.insert(cells.end(), more.begin(), more.end());
  return StatedBand(band_ft, std::move(cells));
}

} // namespace zarn::test
