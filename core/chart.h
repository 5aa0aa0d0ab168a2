#pragma once
// Chart tables and the one evaluator every chart procedure runs on.
//
// A chart holds bands of pressure altitude (1000 ft apart); each band sets some
// slots of ChartSlot, each slot from a piecewise polynomial of OATDegC with
// ascending breakpoints tested by strict less-than (a temperature on a
// breakpoint takes the piece above). End pieces extend; nothing clamps.

#include <cstddef>
#include <optional>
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
  /// The band's own summation order, where it is another chart's table
  /// (a band two charts share keeps the order of the table that holds it).
  std::optional<SumOrder> order = std::nullopt;
};

struct ChartTable {
  std::span<const Band> bands; ///< ascending band_ft
  void (*interpolate)();       ///< leaves the answer in ChartResult
  SumOrder order = SumOrder::HighFirst; ///< every band without an order of its own
};

/// Raised when a stored slot value is not a finite number: an overflow or an
/// invalid operation in a curve. A result built on it would be meaningless,
/// so the window step that started the calculation catches it and shows
/// that the calculation could not be completed.
struct ChartArithmeticFault {
  double band_ft; ///< the band filled, or the altitude of a chart without bands
  int slot;
};

/// The powers of one curve argument. Every slot of a fill shares its
/// argument, so each power is taken once for the whole fill, and the cube
/// and fourth power only when a piece has a term in them. Each is the real
/// power std::pow gives, so a slot's value keeps its last bit.
class Powers {
public:
  explicit Powers(double x);
  double x() const { return x_; }
  double x2() const { return x2_; }
  double x3() const;
  double x4() const;
  /// True when x³ and x⁴ are finite, so that a term whose coefficient is +0
  /// is a signed zero known without them.
  bool Moderate() const { return moderate_; }

private:
  double x_, x2_;
  mutable double x3_ = 0, x4_ = 0;
  mutable bool have3_ = false, have4_ = false;
  bool moderate_;
};

/// Index of the piece that applies at x: the breakpoints ascend and are
/// tested with a strict less-than, so x on a breakpoint takes the piece
/// above; the end pieces extend.
inline std::size_t CurvePieceIndex(const Curve &curve, double x) {
  std::size_t k = 0;
  while (k < curve.bp.size() && !(x < curve.bp[k]))
    ++k;
  return k;
}

/// Value of one piece, its terms summed in `order`.
double EvaluatePiece(const Piece &p, const Powers &x, SumOrder order);

/// Value of one piecewise curve at T.
double EvaluateCurve(const Curve &curve, double T, SumOrder order = SumOrder::HighFirst);
double EvaluateCurve(const Curve &curve, const Powers &T, SumOrder order);

/// ChartSlot(slot) = v, then the finiteness check (ChartArithmeticFault
/// naming `band` and the slot).
void StoreSlot(int slot, double v, double band = 0);

/// The one way slots are filled from curves: slot first_slot + i from
/// curves[i] at x, in slot order, each through StoreSlot. While a
/// KeptChartFills lives, a fill already computed is stored from what it kept.
void FillSlots(std::span<const Curve> curves, int first_slot, double x, SumOrder order,
               double band = 0);

/// The chart fills of one Go. While it lives, every fill computed is kept,
/// and a fill asked again stores the values kept instead of evaluating its
/// curves again: a band of the same chart at the same OATDegC, or the same
/// curves into the same first slot, summed in the same order, at the same
/// argument (arguments and bands compared bit for bit; charts and curves
/// by the table in memory, not by contents, so tables must stay in place
/// while it lives). The slots are bit for bit those a fresh fill leaves,
/// and a chart's interpolator runs after them as always. A fill that fails
/// the finiteness check is not kept. Nothing kept before it starts is used,
/// and nothing kept is used after it ends. The weight searches of a Go ask
/// for the same bands at every trial weight.
class KeptChartFills {
public:
  KeptChartFills();
  ~KeptChartFills();
  KeptChartFills(const KeptChartFills &) = delete;
  KeptChartFills &operator=(const KeptChartFills &) = delete;

  /// Off: a KeptChartFills made from then on keeps nothing, so that every
  /// fill is evaluated within it (for tests that compare a Go with kept
  /// fills against one without).
  static void Allow(bool on);

private:
  unsigned outer_;
};

/// What a procedure filled from arguments that stay the same within a Go,
/// kept for the Go under its own key: `owner` (a table of the procedure's,
/// in place while the Go lives) and the arguments a and b, compared bit for
/// bit. While a KeptChartFills lives, KeepSlots keeps slots first_slot ..
/// first_slot + count − 1 as they stand and one value of the procedure's
/// own (`extra`); RestoreKeptSlots stores those slots again, sets `extra`
/// and returns true, or returns false when nothing is kept under the key
/// (always outside a Go). A procedure keeps only what every fresh run from
/// the same arguments leaves, after its fills have passed the finiteness
/// check.
bool RestoreKeptSlots(const void *owner, double a, double b, double &extra);
void KeepSlots(const void *owner, double a, double b, int first_slot, int count, double extra);

/// The chart contract: ChartResult = 0; the first band equal to `band`;
/// fill its slots at OATDegC (or store them as kept, see KeptChartFills);
/// call the interpolator. A band not held writes no slot and leaves
/// ChartResult 0.
void EvaluateChart(const ChartTable &chart, double band);

/// Number of EvaluateChart calls so far in this run, of slot fills by every
/// chart, banded or not, and of curves evaluated (each slot of a fill, each
/// single curve); plain counters, for timing figures.
unsigned long long ChartEvaluationCount();
unsigned long long SlotFillCount();
unsigned long long CurveEvaluationCount();

/// How a row interpolator finds the pair of rows around its argument and
/// what it makes of them. Rows are given in slot order; the tests are
/// strict and run from the first row on.
enum class RowOrder {
  Descending, ///< weights, heaviest first: the pair below the first row x is above
  Ascending,  ///< altitudes, lowest first: the pair below the first row x is short of
};

/// Beyond the outer rows.
enum class RowEnds {
  Extend,   ///< the outer pairs extend without limit
  HoldLast, ///< at or beyond the last row, the last row's value
  HoldBoth, ///< also at or before the first row, the first row's value
};

/// The arithmetic of one pair, with h the higher row and l the lower; the
/// last bit of a result depends on the order, so each grid keeps its own.
enum class RowArithmetic {
  FractionFirst, ///< S(h) − (S(h) − S(l)) · ((h − x) / (h − l))
  ProductFirst,  ///< S(h) − (S(h) − S(l)) · (h − x) / (h − l)
  FromLowerRow,  ///< S(l) + (S(h) − S(l)) · (x − l) / (h − l)
};

struct RowGrid {
  std::span<const double> rows; ///< row values in slot order
  int first_slot;               ///< slot of rows[0]
  RowOrder order;
  RowEnds ends = RowEnds::Extend;
  RowArithmetic arithmetic = RowArithmetic::FractionFirst;
};

/// The value at x of the rows held in ChartSlot. Reads only the slots of
/// the pair it takes.
double InterpolateRows(const RowGrid &grid, double x);

/// The pair that InterpolateRows takes at x on a grid whose outer pairs
/// extend (RowEnds::Extend): it reads the slots of rows i and i + 1, i
/// returned here.
std::size_t RowPair(const RowGrid &grid, double x);

/// Two-band entry: lo = Int(PressAltFt/1000)·1000, the chart at lo and at
/// lo + 1000, linear in PressAltFt. Returns the result, also left in ChartResult.
double EntryTwoBands(void (*chart)(double band));

/// The same two bands with the fraction taken from the upper band,
/// f = ((PressAltFt − upper) + 1000) / 1000, and lower + f·(upper − lower):
/// the order in which the dry flaps-0 entries are written.
double EntryTwoBandsFromUpper(void (*chart)(double band));
double EntryTwoBandsLoHiFromUpper(void (*chart_lo)(double band), void (*chart_hi)(double band));

/// The same two bands with the fraction taken first, f = (PressAltFt − lower
/// band) / 1000, then lower + (upper − lower)·f.
double EntryTwoBandsByFraction(void (*chart)(double band));
double EntryTwoBandsLoHiByFraction(void (*chart_lo)(double band), void (*chart_hi)(double band));

/// Same, with the lower chart below 6000 ft and the upper chart from 6000 ft.
double EntryTwoBandsLoHi(void (*chart_lo)(double band), void (*chart_hi)(double band));

/// Weight rows 35650, 35450, 35000, 34000 … 22000, 21000 lb in slots 0..16,
/// at GrossWeightLb.
void InterpWeight();

/// Altitude rows 0 … 14000 ft in slots 1..15, at PressAltFt.
void InterpAltitude();

/// Weight of each InterpWeight row, slot 0..16.
extern const double kWeightRowsLb[17];

/// Altitude rows 0, 1000 … 14000 ft, and 0, 2000 … 14000 ft.
extern const double kAltitudeRowsFt[15];
extern const double kAltitude2000RowsFt[8];

} // namespace zarn
