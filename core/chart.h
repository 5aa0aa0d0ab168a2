#pragma once
// Chart tables and the one evaluator every chart procedure runs on.
//
// A chart holds bands of pressure altitude (1000 ft apart); each band sets some
// slots of ChartSlot, each slot from a piecewise polynomial of OATDegC with
// ascending breakpoints tested by strict less-than (a temperature on a
// breakpoint takes the piece above). End pieces extend; nothing clamps.

#include <span>

namespace zarn {

/// One polynomial piece: value = c4·T⁴ + c3·T³ + c2·T² + c1·T + c0.
struct Piece {
  double c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

/// Order in which a piece's terms are summed; the last bit of a result
/// depends on it, so each table keeps the order its curves were written in.
enum class SumOrder {
  HighFirst, ///< c4·T⁴ + c3·T³ + c2·T² + c1·T + c0
  LowFirst,  ///< c0 + c1·T + c2·T² + c3·T³ + c4·T⁴
};

/// A slot curve: pieces.size() == bp.size() + 1.
struct Curve {
  std::span<const double> bp;
  std::span<const Piece> pieces;
};

/// One altitude band: slots first_slot .. first_slot + slots.size() - 1.
struct Band {
  double band_ft;
  int first_slot;
  std::span<const Curve> slots;
};

struct ChartTable {
  std::span<const Band> bands; ///< ascending band_ft
  void (*interpolate)();       ///< leaves the answer in ChartResult
  SumOrder order = SumOrder::HighFirst;
};

/// Raised when a stored slot value is not a finite number (the original
/// program's arithmetic fault); the window step that started the
/// calculation catches it.
struct ChartArithmeticFault {
  double band_ft;
  int slot;
};

/// Value of one piecewise curve at T.
double EvaluateCurve(const Curve &curve, double T, SumOrder order = SumOrder::HighFirst);

/// The chart contract: ChartResult = 0; the first band equal to `band`;
/// fill its slots at OATDegC; call the interpolator. A band not held
/// writes no slot and leaves ChartResult 0.
void EvaluateChart(const ChartTable &chart, double band);

/// Number of EvaluateChart calls so far in this run (a plain counter, for
/// timing figures).
unsigned long long ChartEvaluationCount();

/// Two-band entry: lo = Int(PressAltFt/1000)·1000, the chart at lo and at
/// lo + 1000, linear in PressAltFt. Returns the result, also left in ChartResult.
double EntryTwoBands(void (*chart)(double band));

/// The same two bands with the fraction taken from the upper band,
/// f = ((PressAltFt − upper) + 1000) / 1000, and lower + f·(upper − lower):
/// the order in which the dry flaps-0 entries are written.
double EntryTwoBandsFromUpper(void (*chart)(double band));
double EntryTwoBandsLoHiFromUpper(void (*chart_lo)(double band), void (*chart_hi)(double band));

/// Same, with the lower chart below 6000 ft and the upper chart from 6000 ft.
double EntryTwoBandsLoHi(void (*chart_lo)(double band), void (*chart_hi)(double band));

/// Weight rows 35650, 35450, 35000, 34000 … 22000, 21000 lb in slots 0..16,
/// at GrossWeightLb.
void InterpWeight();

/// Altitude rows 0 … 14000 ft in slots 1..15, at PressAltFt.
void InterpAltitude();

/// Weight of each InterpWeight row, slot 0..16.
extern const double kWeightRowsLb[17];

} // namespace zarn
