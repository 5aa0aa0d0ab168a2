#include "core/chart.h"

#include <cmath>

#include "core/performance_state.h"

namespace zarn {

const double kWeightRowsLb[17] = {35650, 35450, 35000, 34000, 33000, 32000, 31000, 30000, 29000,
                                  28000, 27000, 26000, 25000, 24000, 23000, 22000, 21000};

double EvaluateCurve(const Curve &curve, double T, SumOrder order) {
  size_t k = 0;
  while (k < curve.bp.size() && !(T < curve.bp[k]))
    ++k;
  const Piece &p = curve.pieces[k];
  if (order == SumOrder::HighFirst)
    return p.c4 * std::pow(T, 4) + p.c3 * std::pow(T, 3) + p.c2 * std::pow(T, 2) + p.c1 * T + p.c0;
  return p.c0 + p.c1 * T + p.c2 * std::pow(T, 2) + p.c3 * std::pow(T, 3) + p.c4 * std::pow(T, 4);
}

namespace {
unsigned long long chart_evaluations = 0;
} // namespace

unsigned long long ChartEvaluationCount() { return chart_evaluations; }

void EvaluateChart(const ChartTable &chart, double band) {
  ++chart_evaluations;
  PerformanceState &s = State();
  s.ChartResult = 0;
  for (const Band &b : chart.bands) {
    if (b.band_ft != band)
      continue;
    for (size_t i = 0; i < b.slots.size(); ++i) {
      const int slot = b.first_slot + static_cast<int>(i);
      const double v = EvaluateCurve(b.slots[i], s.OATDegC, chart.order);
      s.ChartSlot[static_cast<size_t>(slot)] = v;
      // The original run time trapped overflow and invalid results here.
      if (!std::isfinite(v))
        throw ChartArithmeticFault{band, slot};
    }
    chart.interpolate();
    return;
  }
}

namespace {
enum class EntryOrder { FromLower, FromUpper };

double TwoBands(void (*chart)(double band), EntryOrder order) {
  PerformanceState &s = State();
  const double lo = std::floor(s.PressAltFt / 1000) * 1000;
  chart(lo);
  const double r_lo = s.ChartResult; // the block is refilled by the second call
  const double hi = lo + 1000;
  chart(hi);
  const double r_hi = s.ChartResult;
  if (order == EntryOrder::FromLower) {
    s.ChartResult = r_lo + (r_hi - r_lo) * (s.PressAltFt - lo) / 1000;
  } else {
    // f = ((H − upper) + 1000) / 1000, then lower + f·(upper − lower), in this
    // order: the last bit of the speeds and distances depends on it.
    const double f = ((s.PressAltFt - hi) + 1000) / 1000;
    s.ChartResult = r_lo + f * (r_hi - r_lo);
  }
  return s.ChartResult;
}
} // namespace

double EntryTwoBands(void (*chart)(double band)) {
  return TwoBands(chart, EntryOrder::FromLower);
}

double EntryTwoBandsFromUpper(void (*chart)(double band)) {
  return TwoBands(chart, EntryOrder::FromUpper);
}

double EntryTwoBandsLoHiFromUpper(void (*chart_lo)(double band), void (*chart_hi)(double band)) {
  return EntryTwoBandsFromUpper(State().PressAltFt < 6000 ? chart_lo : chart_hi);
}

double EntryTwoBandsLoHi(void (*chart_lo)(double band), void (*chart_hi)(double band)) {
  return EntryTwoBands(State().PressAltFt < 6000 ? chart_lo : chart_hi);
}

void InterpWeight() {
  PerformanceState &s = State();
  const double W = s.GrossWeightLb;
  const auto &S = s.ChartSlot;
  // Rows from the heaviest down, each test strict; at or below 22000 lb the
  // last segment extends.
  int k = 15;
  for (int r = 0; r < 15; ++r) {
    if (W > kWeightRowsLb[r + 1]) {
      k = r;
      break;
    }
  }
  const double span = kWeightRowsLb[k] - kWeightRowsLb[k + 1];
  const double f = (kWeightRowsLb[k] - W) / span;
  s.ChartResult = S[k] - (S[k] - S[k + 1]) * f;
}

void InterpAltitude() {
  PerformanceState &s = State();
  const double H = s.PressAltFt;
  const auto &S = s.ChartSlot;
  // Slot k is the row (k − 1)·1000 ft; tests H < 1000·k ascending, strict.
  int k = 14;
  for (int j = 1; j <= 13; ++j) {
    if (H < 1000.0 * j) {
      k = j;
      break;
    }
  }
  const double f = (1000.0 * k - H) / 1000;
  s.ChartResult = S[k + 1] - (S[k + 1] - S[k]) * f;
}

} // namespace zarn
