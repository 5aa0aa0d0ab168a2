#pragma once
// A call of a chart double, as the doubles log it.

#include <string>

namespace zarn::test {

/// One call of a chart double: the chart it stands for and the band asked for.
struct ChartCall {
  std::string chart;
  double band_ft;
};

} // namespace zarn::test
