#include "core/chart.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <tuple>

#include "core/performance_state.h"

namespace zarn {

const double kWeightRowsLb[17] = {35650, 35450, 35000, 34000, 33000, 32000, 31000, 30000, 29000,
                                  28000, 27000, 26000, 25000, 24000, 23000, 22000, 21000};

Powers::Powers(double v) : x_(v), x2_(std::pow(v, 2)), moderate_(std::fabs(v) < 1e70) {}

double Powers::x3() const {
  if (!have3_) {
    x3_ = std::pow(x_, 3);
    have3_ = true;
  }
  return x3_;
}

double Powers::x4() const {
  if (!have4_) {
    x4_ = std::pow(x_, 4);
    have4_ = true;
  }
  return x4_;
}

namespace {

bool PositiveZero(double c) { return std::bit_cast<std::uint64_t>(c) == 0; }

/// The terms c3·x³ and c4·x⁴. A coefficient of +0 times a finite power is a
/// zero with the power's sign (x⁴ is never negative), so the power need not
/// be taken for it; every other term is the product itself.
double CubicTerm(double c3, const Powers &x) {
  return PositiveZero(c3) && x.Moderate() ? std::copysign(0.0, x.x()) : c3 * x.x3();
}
double QuarticTerm(double c4, const Powers &x) {
  return PositiveZero(c4) && x.Moderate() ? 0.0 : c4 * x.x4();
}

template <SumOrder order> inline double Sum(const Piece &p, const Powers &x) {
  if constexpr (order == SumOrder::HighFirst)
    return QuarticTerm(p.c4, x) + CubicTerm(p.c3, x) + p.c2 * x.x2() + p.c1 * x.x() + p.c0;
  else
    return p.c0 + p.c1 * x.x() + p.c2 * x.x2() + CubicTerm(p.c3, x) + QuarticTerm(p.c4, x);
}

template <SumOrder order>
void Fill(std::span<const Curve> curves, int first_slot, const Powers &x, double band) {
  auto &slots = State().ChartSlot;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const Curve &c = curves[i];
    const double v = Sum<order>(c.pieces[CurvePieceIndex(c, x.x())], x);
    const std::size_t slot = static_cast<std::size_t>(first_slot) + i;
    slots[slot] = v;
    // An overflow or an invalid operation in a curve leaves an infinity or
    // a NaN; nothing built on it may reach a result.
    if (!std::isfinite(v)) [[unlikely]]
      throw ChartArithmeticFault{band, static_cast<int>(slot)};
  }
}

} // namespace

double EvaluatePiece(const Piece &p, const Powers &x, SumOrder order) {
  return order == SumOrder::HighFirst ? Sum<SumOrder::HighFirst>(p, x)
                                      : Sum<SumOrder::LowFirst>(p, x);
}

namespace {
unsigned long long chart_evaluations = 0;
unsigned long long slot_fills = 0;
unsigned long long curve_evaluations = 0;
} // namespace

double EvaluateCurve(const Curve &curve, const Powers &T, SumOrder order) {
  ++curve_evaluations;
  return EvaluatePiece(curve.pieces[CurvePieceIndex(curve, T.x())], T, order);
}

double EvaluateCurve(const Curve &curve, double T, SumOrder order) {
  return EvaluateCurve(curve, Powers(T), order);
}

namespace {

constexpr std::size_t kSlotCount = std::tuple_size_v<decltype(PerformanceState::ChartSlot)>;

/// What asked for a fill: a band of a chart (the band's bits in `more`) at
/// OATDegC, or curves (their count and first slot in `more`) summed in an
/// order at an argument.
struct FillKey {
  const void *table = nullptr; ///< the chart or the curves
  std::uint64_t x = 0;         ///< the argument's bits
  std::uint64_t more = 0;
  std::uint32_t kind = 0; ///< 0 for a chart band, 1 + the order for curves, 3 for a procedure's
  bool operator==(const FillKey &) const = default;
};

/// The kind of the slots a procedure keeps (RestoreKeptSlots).
constexpr std::uint32_t kProcedureKind = 3;

/// A fill kept in one Go: what asked for it and the values it stored.
struct KeptFill {
  FillKey key;
  unsigned go = 0; ///< the Go that kept it; 0 for none
  std::uint32_t first_slot = 0, count = 0;
  double values[kSlotCount] = {};
  double extra = 0; ///< a procedure's own value
};

// The costliest takeoffs compute about 300 fills and keep about 100
// second-segment stages, most of them at an argument that changes with the
// trial weight.
constexpr std::size_t kKeptFillBits = 10;
constexpr std::size_t kKeptFillCount = std::size_t{1} << kKeptFillBits;
/// Places tried from a fill's home place on; when all are taken by other
/// fills of the Go, the fill is evaluated every time.
constexpr std::size_t kKeptFillProbes = 32;

KeptFill kept_fills[kKeptFillCount];
bool keeping_allowed = true;
unsigned go_keeping = 0; ///< the Go whose fills are kept, 0 outside a Go
unsigned last_go = 0;

/// The fill `key` asks for as kept in this Go, or else the place to keep it
/// in (none when every place tried is taken).
struct Place {
  const KeptFill *kept = nullptr;
  KeptFill *free = nullptr;
};

[[gnu::always_inline]] inline Place Find(const FillKey &key) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
  const std::uint64_t h =
      (reinterpret_cast<std::uintptr_t>(key.table) ^ (key.x ^ key.more) * kMix) * kMix;
  const std::size_t home = static_cast<std::size_t>(h >> (64 - kKeptFillBits));
  for (std::size_t p = 0; p < kKeptFillProbes; ++p) {
    KeptFill &k = kept_fills[(home + p) & (kKeptFillCount - 1)];
    if (k.go != go_keeping)
      return {nullptr, &k};
    if (k.key == key)
      return {&k, nullptr};
  }
  return {};
}

/// `count` values from `from` to `to`; the usual counts of a band are
/// copied as blocks of a size known here.
inline void CopyValues(const double *from, std::size_t count, double *to) {
  switch (count) {
  case 17:
    std::memcpy(to, from, 17 * sizeof(double));
    break;
  case 16:
    std::memcpy(to, from, 16 * sizeof(double));
    break;
  case 15:
    std::memcpy(to, from, 15 * sizeof(double));
    break;
  default:
    std::copy_n(from, count, to);
  }
}

} // namespace

KeptChartFills::KeptChartFills() : outer_(go_keeping) {
  if (!keeping_allowed) {
    go_keeping = 0;
    return;
  }
  if (++last_go == 0) {
    // Numbers of Gos begin again: every place is free.
    for (KeptFill &k : kept_fills)
      k.go = 0;
    last_go = 1;
  }
  go_keeping = last_go;
}

KeptChartFills::~KeptChartFills() { go_keeping = outer_; }

void KeptChartFills::Allow(bool on) { keeping_allowed = on; }

unsigned long long ChartEvaluationCount() { return chart_evaluations; }
unsigned long long SlotFillCount() { return slot_fills; }
unsigned long long CurveEvaluationCount() { return curve_evaluations; }

void StoreSlot(int slot, double v, double band) {
  State().ChartSlot[static_cast<std::size_t>(slot)] = v;
  if (!std::isfinite(v))
    throw ChartArithmeticFault{band, slot};
}

namespace {

/// The slots a kept fill stored, stored again.
void Restore(const KeptFill &k) {
  CopyValues(k.values, k.count, State().ChartSlot.data() + k.first_slot);
}

/// The fill evaluated, and kept in `keep` when given.
[[gnu::noinline]] void EvaluateFill(std::span<const Curve> curves, int first_slot, double x,
                                    SumOrder order, double band, KeptFill *keep,
                                    const FillKey &key) {
  const std::size_t count = curves.size();
  curve_evaluations += count;
  const Powers powers(x);
  if (order == SumOrder::HighFirst)
    Fill<SumOrder::HighFirst>(curves, first_slot, powers, band);
  else
    Fill<SumOrder::LowFirst>(curves, first_slot, powers, band);
  if (keep != nullptr && first_slot >= 0 &&
      count <= kSlotCount - static_cast<std::size_t>(first_slot)) {
    keep->key = key;
    keep->go = go_keeping;
    keep->first_slot = static_cast<std::uint32_t>(first_slot);
    keep->count = static_cast<std::uint32_t>(count);
    CopyValues(State().ChartSlot.data() + first_slot, count, keep->values);
  }
}

} // namespace

void FillSlots(std::span<const Curve> curves, int first_slot, double x, SumOrder order,
               double band) {
  ++slot_fills;
  const FillKey key{curves.data(), std::bit_cast<std::uint64_t>(x),
                    std::uint64_t{static_cast<std::uint32_t>(curves.size())} |
                        std::uint64_t{static_cast<std::uint32_t>(first_slot)} << 32,
                    1 + static_cast<std::uint32_t>(order)};
  Place place;
  if (go_keeping != 0) {
    place = Find(key);
    if (place.kept != nullptr)
      return Restore(*place.kept);
  }
  EvaluateFill(curves, first_slot, x, order, band, place.free, key);
}

bool RestoreKeptSlots(const void *owner, double a, double b, double &extra) {
  if (go_keeping == 0)
    return false;
  const Place place = Find(
      {owner, std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b), kProcedureKind});
  if (place.kept == nullptr)
    return false;
  Restore(*place.kept);
  extra = place.kept->extra;
  return true;
}

void KeepSlots(const void *owner, double a, double b, int first_slot, int count, double extra) {
  if (go_keeping == 0 || first_slot < 0 || count < 0 ||
      static_cast<std::size_t>(first_slot) + static_cast<std::size_t>(count) > kSlotCount)
    return;
  const FillKey key{owner, std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b),
                    kProcedureKind};
  KeptFill *keep = Find(key).free;
  if (keep == nullptr)
    return;
  keep->key = key;
  keep->go = go_keeping;
  keep->first_slot = static_cast<std::uint32_t>(first_slot);
  keep->count = static_cast<std::uint32_t>(count);
  keep->extra = extra;
  CopyValues(State().ChartSlot.data() + first_slot, static_cast<std::size_t>(count), keep->values);
}

void EvaluateChart(const ChartTable &chart, double band) {
  ++chart_evaluations;
  PerformanceState &s = State();
  s.ChartResult = 0;
  // A band asked again at the same temperature: its fill as kept, without
  // looking for the band.
  const FillKey key{&chart, std::bit_cast<std::uint64_t>(s.OATDegC),
                    std::bit_cast<std::uint64_t>(band), 0};
  Place place;
  if (go_keeping != 0) {
    place = Find(key);
    if (place.kept != nullptr) {
      ++slot_fills;
      Restore(*place.kept);
      chart.interpolate();
      return;
    }
  }
  for (const Band &b : chart.bands) {
    if (b.band_ft != band)
      continue;
    ++slot_fills;
    EvaluateFill(b.slots, b.first_slot, s.OATDegC, b.order.value_or(chart.order), band, place.free,
                 key);
    chart.interpolate();
    return;
  }
}

namespace {

/// How many of rows[0 .. n - 1] pass `test`, where the rows that pass all
/// come before those that fail: halving the rows still open, without a
/// branch on the outcome (the weight changes at every trial).
template <typename Test>
[[gnu::always_inline]] inline std::size_t RowsBefore(const double *rows, std::size_t n, Test test) {
  const double *first = rows;
  const auto halve = [&] {
    const std::size_t half = n / 2;
    first = test(first[half - 1]) ? first + half : first;
    n -= half;
  };
  // Five halvings take the 17 slots down to one row; unrolled, they are
  // folded where n is known.
#pragma GCC unroll 5
  for (int k = 0; k < 5; ++k)
    if (n > 1)
      halve();
  while (n > 1)
    halve();
  return static_cast<std::size_t>(first - rows) + (n == 1 && test(*first) ? 1 : 0);
}

} // namespace

namespace {

/// The first row i of the pair (i, i + 1) that x is before the second row
/// of, testing rows 1 .. tested: the rows run one way, so those that x is
/// not before come first, and i is their count, found by halving (the same
/// i as testing row after row).
template <RowOrder order>
[[gnu::always_inline]] inline std::size_t PairBelow(const double *r, std::size_t tested, double x) {
  if constexpr (order == RowOrder::Descending)
    return RowsBefore(r + 1, tested, [x](double row) { return !(x > row); });
  else
    return RowsBefore(r + 1, tested, [x](double row) { return !(x < row); });
}

/// The row interpolation of a grid whose order, ends and arithmetic are
/// known here; S is the slot of rows[0].
template <RowOrder order, RowEnds ends, RowArithmetic arithmetic>
[[gnu::always_inline]] inline double Rows(const double *S, const double *r, std::size_t n,
                                          double x) {
  constexpr bool descending = order == RowOrder::Descending;
  if (ends == RowEnds::HoldBoth && (descending ? x >= r[0] : x <= r[0]))
    return S[0];
  // The pair (i, i + 1) is the first whose second row x is before; the
  // last pair takes the rest, or the last row holds.
  const std::size_t i = PairBelow<order>(r, ends == RowEnds::Extend ? n - 2 : n - 1, x);
  if (ends != RowEnds::Extend && i == n - 1)
    return S[n - 1];
  // h is the higher row of the pair, l the lower.
  const std::size_t h = descending ? i : i + 1;
  const std::size_t l = descending ? i + 1 : i;
  const double rh = r[h], rl = r[l];
  const double Sh = S[h], Sl = S[l];
  if constexpr (arithmetic == RowArithmetic::FractionFirst)
    return Sh - (Sh - Sl) * ((rh - x) / (rh - rl));
  else if constexpr (arithmetic == RowArithmetic::ProductFirst)
    return Sh - (Sh - Sl) * (rh - x) / (rh - rl);
  else
    return Sl + (Sh - Sl) * (x - rl) / (rh - rl);
}

template <RowOrder order, RowEnds ends>
double RowsBy(RowArithmetic a, const double *S, const double *r, std::size_t n, double x) {
  switch (a) {
  case RowArithmetic::FractionFirst:
    return Rows<order, ends, RowArithmetic::FractionFirst>(S, r, n, x);
  case RowArithmetic::ProductFirst:
    return Rows<order, ends, RowArithmetic::ProductFirst>(S, r, n, x);
  case RowArithmetic::FromLowerRow:
    break;
  }
  return Rows<order, ends, RowArithmetic::FromLowerRow>(S, r, n, x);
}

template <RowOrder order>
double RowsBy(RowEnds e, RowArithmetic a, const double *S, const double *r, std::size_t n,
              double x) {
  switch (e) {
  case RowEnds::Extend:
    return RowsBy<order, RowEnds::Extend>(a, S, r, n, x);
  case RowEnds::HoldLast:
    return RowsBy<order, RowEnds::HoldLast>(a, S, r, n, x);
  case RowEnds::HoldBoth:
    break;
  }
  return RowsBy<order, RowEnds::HoldBoth>(a, S, r, n, x);
}

} // namespace

double InterpolateRows(const RowGrid &g, double x) {
  const double *S = State().ChartSlot.data() + g.first_slot;
  // The grids of the gradients at every trial weight: 17 weight rows and 8
  // altitude rows, extended, fraction first, with the row count known.
  if (g.ends == RowEnds::Extend && g.arithmetic == RowArithmetic::FractionFirst) {
    constexpr auto kArithmetic = RowArithmetic::FractionFirst;
    if (g.order == RowOrder::Descending && g.rows.size() == 17)
      return Rows<RowOrder::Descending, RowEnds::Extend, kArithmetic>(S, g.rows.data(), 17, x);
    if (g.order == RowOrder::Ascending && g.rows.size() == 8)
      return Rows<RowOrder::Ascending, RowEnds::Extend, kArithmetic>(S, g.rows.data(), 8, x);
  }
  return g.order == RowOrder::Descending
             ? RowsBy<RowOrder::Descending>(g.ends, g.arithmetic, S, g.rows.data(), g.rows.size(),
                                            x)
             : RowsBy<RowOrder::Ascending>(g.ends, g.arithmetic, S, g.rows.data(), g.rows.size(),
                                           x);
}

std::size_t RowPair(const RowGrid &g, double x) {
  const std::size_t tested = g.rows.size() - 2;
  return g.order == RowOrder::Descending
             ? PairBelow<RowOrder::Descending>(g.rows.data(), tested, x)
             : PairBelow<RowOrder::Ascending>(g.rows.data(), tested, x);
}

namespace {
enum class EntryOrder { FromLower, FromUpper, FractionFirst };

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
  } else if (order == EntryOrder::FractionFirst) {
    const double f = (s.PressAltFt - lo) / 1000;
    s.ChartResult = r_lo + (r_hi - r_lo) * f;
  } else {
    // f = ((H − upper) + 1000) / 1000, then lower + f·(upper − lower), in this
    // order: the last bit of the speeds and distances depends on it.
    const double f = ((s.PressAltFt - hi) + 1000) / 1000;
    s.ChartResult = r_lo + f * (r_hi - r_lo);
  }
  return s.ChartResult;
}
} // namespace

double EntryTwoBands(void (*chart)(double band)) { return TwoBands(chart, EntryOrder::FromLower); }

double EntryTwoBandsFromUpper(void (*chart)(double band)) {
  return TwoBands(chart, EntryOrder::FromUpper);
}

double EntryTwoBandsLoHiFromUpper(void (*chart_lo)(double band), void (*chart_hi)(double band)) {
  return EntryTwoBandsFromUpper(State().PressAltFt < 6000 ? chart_lo : chart_hi);
}

double EntryTwoBandsByFraction(void (*chart)(double band)) {
  return TwoBands(chart, EntryOrder::FractionFirst);
}

double EntryTwoBandsLoHiByFraction(void (*chart_lo)(double band), void (*chart_hi)(double band)) {
  return EntryTwoBandsByFraction(State().PressAltFt < 6000 ? chart_lo : chart_hi);
}

double EntryTwoBandsLoHi(void (*chart_lo)(double band), void (*chart_hi)(double band)) {
  return EntryTwoBands(State().PressAltFt < 6000 ? chart_lo : chart_hi);
}

const double kAltitudeRowsFt[15] = {0,    1000, 2000,  3000,  4000,  5000,  6000, 7000,
                                    8000, 9000, 10000, 11000, 12000, 13000, 14000};
const double kAltitude2000RowsFt[8] = {0, 2000, 4000, 6000, 8000, 10000, 12000, 14000};

void InterpWeight() {
  PerformanceState &s = State();
  // The grid of every banded chart, interpolated at each trial weight.
  s.ChartResult = Rows<RowOrder::Descending, RowEnds::Extend, RowArithmetic::FractionFirst>(
      s.ChartSlot.data(), kWeightRowsLb, std::size(kWeightRowsLb), s.GrossWeightLb);
}

void InterpAltitude() {
  PerformanceState &s = State();
  s.ChartResult = InterpolateRows({kAltitudeRowsFt, 1, RowOrder::Ascending}, s.PressAltFt);
}

} // namespace zarn
