// Every shipped curve, filled into the slots by the shared evaluator with
// the powers taken once per fill, gives to the last bit what each slot gave
// with its own powers; and the banded charts give the same results through
// EvaluateChart as the reference fill and interpolation.
#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "landing_charts/landing_chart_tables.h"
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/flight_path_tables.h"
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/speed_chart_curves.h"
#include "takeoff_charts/mdl_to_flaps00/tofl_charts.h"
#include "tests/core/chart_reference.h"

namespace zarn {
namespace {

// Compares the stored bytes, which is stricter than == for zeros (+0 and −0 differ) and lets a NaN
// match a NaN of the same pattern. Neither case could be checked with ==.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// −60 … 60 in steps of 1/64, and every breakpoint with its neighbours one
/// unit in the last place away.
std::vector<double> Arguments(const Curve &c) {
  std::vector<double> xs;
  // 7681 values from −60 to 60. Sixty-fourths are exact in binary, so each argument is the number
  // intended, with no error piling up from repeated addition.
  for (int i = -60 * 64; i <= 60 * 64; ++i)
    xs.push_back(i / 64.0);
  // An evaluator that puts a breakpoint into the wrong piece shows it at the breakpoint or right
  // next to it, where the even grid need not land. The neighbours are one double step away.
  for (double b : c.bp) {
    xs.push_back(b);
    xs.push_back(std::nextafter(b, -INFINITY));
    xs.push_back(std::nextafter(b, INFINITY));
  }
  return xs;
}

// The span views the curves without owning them, so the tables behind it must outlive the set. The
// name serves as the failure trace.
struct CurveSet {
  const char *name;
  std::span<const NamedCurve> curves;
};

// The catalogue that the first test walks. A new chart's curves are not covered by that test until
// its set is listed here.
std::vector<CurveSet> ShippedCurveSets() {
  return {
      {"V1 flaps 0", V1F00Curves()},
      {"VR flaps 0", VRF00Curves()},
      {"V2 flaps 0", V2F00Curves()},
      {"field length flaps 0 low", ToflF00LoCurves()},
      {"field length flaps 0 high", ToflF00HiCurves()},
      {"brake energy flaps 0", BrakeEnergyRowCurves()},
      {"climb weight flaps 0", ClimbWeightCurves()},
      {"takeoff N1", TakeoffN1Curves()},
      {"final-segment N1", FinalSegmentN1Curves()},
      {"minimum control speeds", MinControlSpeedCurves()},
      {"second-segment gradient flaps 0", SecondSegmentGradientCurves(0)},
      {"second-segment gradient flaps 12", SecondSegmentGradientCurves(12)},
      {"second-segment gradient flaps 20", SecondSegmentGradientCurves(20)},
      {"final-segment gradient", FinalSegmentGradientCurves()},
      {"retraction speeds", RetractSpeedCurves()},
      {"dry landing distance", DryLandingDistanceCurves()},
      {"climb-limited landing weight", ClimbLimitedWeightCurves()},
      {"landing climb gradient", LandingClimbGradientCurves()},
      {"approach climb gradient", ApproachClimbGradientCurves()},
  };
}

TEST(SharedPowers, EveryShippedCurveKeepsItsBits) {
  ResetState();
  size_t checked = 0;
  for (const CurveSet &set : ShippedCurveSets()) {
    SCOPED_TRACE(set.name);
    ASSERT_FALSE(set.curves.empty());
    for (const NamedCurve &nc : set.curves) {
      for (double x : Arguments(*nc.curve)) {
        // Both evaluators get the curve's own summation order. Floating-point addition is not
        // associative, so another order could change the last bits even with equal coefficients.
        const double want = reference::Curve(*nc.curve, x, nc.order);
        // Passes a span of one curve with first slot 0, so the value is read back from
        // ChartSlot[0].
        FillSlots({nc.curve, 1}, 0, x, nc.order);
        const double got = State().ChartSlot[0];
        // Leaves the whole test at the first mismatch; one wrong curve could otherwise report
        // thousands of arguments.
        if (!SameBits(got, want)) {
          ADD_FAILURE() << nc.id << " at " << x << ": " << got << " against " << want;
          return;
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0u);
}

TEST(SharedPowers, FlightPathCurvesKeepTheirBits) {
  using namespace flight_path;
  std::vector<const Curve *> curves = {&kTempFactor, &kDistanceBreak, &kNearSlope};
  for (const Curve *group : {kSecondSegmentEnd, kLevelAccelerationEnd})
    for (int i = 0; i < 4; ++i)
      curves.push_back(group + i);
  // The arrays decay to pointers inside std::pair, so their lengths are given by hand and must
  // agree with the tables: too small a count skips curves, too large a one reads past the end.
  for (const auto &[group, n] : {std::pair{kNearDistance, 5}, std::pair{kNearHeight, 8},
                                 std::pair{kMidDistance, 9}, std::pair{kMidHeight, 4},
                                 std::pair{kFarHeight, 12}})
    for (int i = 0; i < n; ++i)
      curves.push_back(group + i);
  // Heights and distances as well as temperatures: the curves' own ranges.
  const double scales[] = {1, 100, 1000};
  // These curves come without a catalogue entry that names an order, so both orders are compared.
  for (const Curve *c : curves)
    for (SumOrder order : {SumOrder::HighFirst, SumOrder::LowFirst})
      for (double scale : scales)
        for (double x : Arguments(*c)) {
          // Scale 1 hits the breakpoints and their neighbours exactly; 100 and 1000 stretch the
          // grid to ±6000 and ±60000, enough for heights and distances in feet.
          const double v = x * scale;
          FillSlots({c, 1}, 0, v, order);
          ASSERT_TRUE(SameBits(State().ChartSlot[0], reference::Curve(*c, v, order))) << v;
        }
}

/// Band and slot of a catalogue name such as "b3000.s12" or "lo.b0.s1".
bool BandAndSlot(const std::string &id, double &band, int &slot) {
  static const std::regex re(R"(b(\d+)\.s(\d+))");
  std::smatch m;
  // Searches instead of matching the whole name, so a prefix such as "lo." is allowed. On failure
  // band and slot stay unassigned, and the caller must not read them.
  if (!std::regex_search(id, m, re))
    return false;
  band = std::stod(m[1]);
  slot = std::stoi(m[2]);
  return true;
}

// Pairs a chart under test, which leaves its answer in ChartResult, with the named curves and the
// weight interpolation that rebuild the same answer independently.
struct BandedChart {
  const char *name;
  void (*chart)(double band);
  std::span<const NamedCurve> curves;
  double (*interpolate)(const reference::Slots &, double weight);
};

// Binds the shared weight rows so that the function fits the two-argument interpolate pointer.
double ReferenceInterpWeight(const reference::Slots &S, double W) {
  return reference::WeightRows(S, kWeightRowsLb, W);
}

void LandDistLo(double band) { EvaluateChart(LandDistLoTable(), band); }

TEST(SharedPowers, BandedChartsGiveTheReferenceResults) {
  const BandedChart charts[] = {
      {"V1 flaps 0", ChartV1F00, V1F00Curves(), ReferenceInterpWeight},
      {"VR flaps 0", ChartVRF00, VRF00Curves(), ReferenceInterpWeight},
      {"V2 flaps 0", ChartV2F00, V2F00Curves(), ReferenceInterpWeight},
      {"field length flaps 0 low", ChartTOFLF00Lo, ToflF00LoCurves(), ReferenceInterpWeight},
      {"field length flaps 0 high", ChartTOFLF00Hi, ToflF00HiCurves(), ReferenceInterpWeight},
      {"dry landing distance low", LandDistLo, DryLandingDistanceCurves(),
       reference::LandingDistanceWeights},
  };
  // Runs from above the 35650 lb maximum to below the 21000 lb minimum of the takeoff searches, so
  // weights beyond both ends are compared as well as those between.
  const double weights[] = {36000, 35650, 35520, 35450, 35000, 30150, 22000, 21400, 20000};
  for (const BandedChart &c : charts) {
    SCOPED_TRACE(c.name);
    // The reference slots of each band, from the named curves.
    std::vector<std::pair<double, std::vector<std::pair<int, const NamedCurve *>>>> bands;
    for (const NamedCurve &nc : c.curves) {
      double band;
      int slot;
      ASSERT_TRUE(BandAndSlot(nc.id, band, slot)) << nc.id;
      if (std::string(nc.id).rfind("hi.", 0) == 0)
        continue; // the landing high chart is another table
      // A new group starts when the band changes, so the curves of one band must be adjacent in
      // the catalogue. A band split in two would give two reference sets, each with some slots
      // left at zero.
      if (bands.empty() || bands.back().first != band)
        bands.push_back({band, {}});
      bands.back().second.push_back({slot, &nc});
    }
    ASSERT_FALSE(bands.empty());
    for (const auto &[band, slots] : bands) {
      for (int t = -45 * 8; t <= 55 * 8; ++t) {
        const double T = t / 8.0;
        // Zeroed for each temperature, so a slot without a named curve holds 0. The slots depend
        // on temperature and not on weight, so one fill serves the whole weight loop.
        reference::Slots S{};
        for (const auto &[k, nc] : slots)
          S[static_cast<size_t>(k)] = reference::Curve(*nc->curve, T, nc->order);
        for (double W : weights) {
          // The chart takes temperature and weight from the shared state and the band as its
          // argument, so both fields must be set before the call.
          PerformanceState &s = State();
          s.OATDegC = T;
          s.GrossWeightLb = W;
          c.chart(band);
          const double want = c.interpolate(S, W);
          ASSERT_TRUE(SameBits(s.ChartResult, want))
              << "band " << band << " at " << T << " degC, " << W << " lb";
        }
      }
    }
  }
}

} // namespace
} // namespace zarn
