#pragma once
// A whole "Go" run from a given state with or without kept chart fills, and
// two shared states compared bit for bit in every value a takeoff or landing
// "Go" reads or leaves: the inputs as read, the working set, the takeoff and
// landing results, the kept result texts and the chart block.

#include <cstring>
#include <string>
#include <vector>

#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn::test {

/// The names of the fields in which `a` and `b` differ in any bit.
inline std::vector<std::string> DifferingFields(const PerformanceState &a,
                                                const PerformanceState &b) {
  std::vector<std::string> out;
  const auto same = [](const auto &x, const auto &y) { return std::memcmp(&x, &y, sizeof x) == 0; };
#define ZARN_FIELD(f)                                                                              \
  if (!same(a.f, b.f))                                                                             \
    out.push_back(#f);
#define ZARN_INDEXED(f)                                                                            \
  if (!same(a.f.v, b.f.v))                                                                         \
    out.push_back(#f);
#define ZARN_TEXT(f)                                                                               \
  if (a.f != b.f)                                                                                  \
    out.push_back(#f);
  // Inputs as read.
  ZARN_FIELD(FieldElevationFt)
  ZARN_FIELD(FieldElevationCopyFt) ZARN_FIELD(AltimeterSetting) ZARN_FIELD(AltimeterSettingCopy)
      ZARN_FIELD(SIDGradientFtPerNm) ZARN_FIELD(SIDAltitudeFt) ZARN_FIELD(ObstacleHeightFt)
          ZARN_FIELD(ObstacleDistanceFt) ZARN_FIELD(ObstacleDistanceCopyFt)
              ZARN_FIELD(ProposedWeightLb) ZARN_FIELD(ObsSIDMode) ZARN_FIELD(UseProposedWeight)
                  ZARN_INDEXED(RunwayHeading) ZARN_INDEXED(RunwayLength) ZARN_INDEXED(RunwaySlope)
                      ZARN_INDEXED(Temperature) ZARN_INDEXED(WindDirection) ZARN_INDEXED(WindSpeed)
                          ZARN_FIELD(TakeoffEAIOn) ZARN_FIELD(TakeoffSDIOn)
                              ZARN_FIELD(TakeoffTROperative) ZARN_FIELD(TakeoffASKOperative)
                                  ZARN_FIELD(TakeoffABOperative) ZARN_FIELD(TakeoffRunwayCondition)
                                      ZARN_FIELD(LandingRunwayCondition) ZARN_FIELD(LandingEAIOn)
                                          ZARN_FIELD(LandingSDIOn) ZARN_FIELD(LandingASKOperative)
      // Working set.
      ZARN_FIELD(GrossWeightLb) ZARN_FIELD(PressAltFt) ZARN_FIELD(OATDegC) ZARN_FIELD(ISATempDegC)
          ZARN_FIELD(ISADeviationDegC) ZARN_FIELD(HeadwindKt) ZARN_FIELD(RunwayLengthFt)
              ZARN_FIELD(RunwaySlopePct) ZARN_FIELD(FlapIndex) ZARN_FIELD(RunwayCondition)
                  ZARN_FIELD(EAIOn) ZARN_FIELD(SDIOn) ZARN_FIELD(TROperative)
                      ZARN_FIELD(ASKOperative) ZARN_FIELD(ABOperative) ZARN_FIELD(OffChart)
      // Takeoff limits and results.
      ZARN_INDEXED(TOWLimitLb) ZARN_FIELD(TOFLFt) ZARN_FIELD(TOFLDryFt) ZARN_FIELD(TOFLWetFt)
          ZARN_FIELD(TOFLContamFt) ZARN_FIELD(V1Kt) ZARN_FIELD(VRKt) ZARN_FIELD(V2Kt) ZARN_FIELD(
              ContamV1Kt) ZARN_FIELD(ContamVRKt) ZARN_FIELD(ContamV2Kt) ZARN_FIELD(VftoKt)
              ZARN_FIELD(VenrKt) ZARN_FIELD(VfrKt) ZARN_FIELD(VsrKt) ZARN_FIELD(VmcgKt) ZARN_FIELD(
                  VmcaKt) ZARN_FIELD(VrefKt) ZARN_FIELD(TakeoffN1Pct) ZARN_FIELD(FinalSegmentN1Pct)
                  ZARN_FIELD(SecondSegmentGradientPct) ZARN_FIELD(AvgSecondSegmentGradientPct)
                      ZARN_FIELD(FinalSegmentGradientPct) ZARN_FIELD(RequiredGradientPct)
                          ZARN_FIELD(LevelOffHeightFt) ZARN_FIELD(TrueLevelOffHeightFt)
                              ZARN_FIELD(LevelOffPressAltFt) ZARN_FIELD(FinalSegmentPressAltFt)
                                  ZARN_FIELD(FinalSegmentOATDegC) ZARN_FIELD(FlightPathSegment)
                                      ZARN_FIELD(ObstaclePathDistanceFt)
                                          ZARN_FIELD(ObstaclePathHeightFt)
                                              ZARN_FIELD(SearchWeightLb)
                                                  ZARN_FIELD(SearchNextWeightLb)
                                                      ZARN_FIELD(Segment2EndDistanceFt)
                                                          ZARN_FIELD(Segment3EndDistanceFt)
                                                              ZARN_FIELD(GradientDistanceBreakFt)
                                                                  ZARN_FIELD(ExcessRunwayFt)
      // Landing results.
      ZARN_FIELD(LDWLimitClimbLb) ZARN_FIELD(LDWLimitDistanceLb) ZARN_FIELD(LDWLimitFieldLengthLb)
          ZARN_FIELD(LandingDistanceFt) ZARN_FIELD(LandingFieldLengthFt)
              ZARN_FIELD(DryLandingDistanceFt) ZARN_FIELD(DryLandingFieldLengthFt)
                  ZARN_FIELD(ContamLandingDistanceFt) ZARN_FIELD(LandingClimbGradientPct)
                      ZARN_FIELD(ApproachClimbGradientPct) ZARN_FIELD(ApproachClimbSpeedKt)
      // Kept texts and the chart block.
      ZARN_TEXT(TakeoffOutputA) ZARN_TEXT(TakeoffOutputB) ZARN_TEXT(LandingOutputA)
          ZARN_TEXT(LandingOutputB) ZARN_FIELD(ChartSlot) ZARN_FIELD(ChartResult)
#undef ZARN_FIELD
#undef ZARN_INDEXED
#undef ZARN_TEXT
              return out;
}

/// Runs `go` (a whole "Go") from `start`, keeping its chart fills or
/// evaluating every one; leaves the state it ends in in `after` and adds the
/// curves it evaluated to `curves`.
template <typename Go>
auto RunGoFrom(const PerformanceState &start, bool keep, PerformanceState &after,
               unsigned long long &curves, Go go) {
  State() = start;
  KeptChartFills::Allow(keep);
  const unsigned long long before = CurveEvaluationCount();
  const auto out = go();
  curves += CurveEvaluationCount() - before;
  KeptChartFills::Allow(true);
  after = State();
  return out;
}

} // namespace zarn::test
