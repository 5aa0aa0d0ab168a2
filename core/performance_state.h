#pragma once
// The program-wide performance state: every window and every computation reads
// and writes these values directly, as the calculator has always done.

#include <array>
#include <cstdint>
#include <string>

namespace zarn {

/// A 1-based array: element 0 is a spare, so code reads as `TOWLimitLb[1]`.
template <typename T, int N> struct Indexed {
  std::array<T, N + 1> v{};
  T &operator[](int i) { return v.at(static_cast<size_t>(i)); }
  const T &operator[](int i) const { return v.at(static_cast<size_t>(i)); }
};

struct PerformanceState {
  // --- program-wide ---------------------------------------------------------
  std::string ProgPath;
  std::string TailNumber;
  std::string AircraftModel;
  std::string VersionText;
  Indexed<std::string, 4> TitleText;
  std::string OwnerNotice; // "©", a year and the owner's name; set at start-up
  std::string CalcMode = "Takeoff";
  bool ShowLicence = true;
  bool StartupFlag = true;
  bool NightView = false;
  int FormTop = 0, FormLeft = 0;           // twips
  int FormMinWidth = 0, FormMinHeight = 0; // twips
  int PageNo = 0;
  int PageCounter = 0;
  std::string LastArptID;
  std::string FileTypeText; // kind of the file the output editor last opened or saved
  double WBTransferWeightLb = 0;
  int TakeoffInputCount = 13;
  int LandingInputCount = 9;
  int MaxSeats = 24;
  int MaxBaggAreas = 10;
  Indexed<long, 1> SchemeBackColor;
  Indexed<long, 1> SchemeForeColor;
  int FormSizeMode = 0, FormSizeApply = 0, ExcessRunwayCredit = 0;
  Indexed<double, 16> PressAltTable; // pressure altitudes of an earlier layout

  // --- weight limits (lb), set once by Main ---------------------------------
  double MaxRampWeightLb = 35800;
  double MaxTakeoffWeightLb = 35650;
  double MinTakeoffWeightLb = 21000;
  double MaxLandingWeightLb = 30000;
  double MinLandingWeightLb = 20000;
  double MaxZeroFuelWeightLb = 24000;

  // --- calculation inputs as entered ----------------------------------------
  double FieldElevationFt = 0;
  double FieldElevationCopyFt = 0;
  Indexed<double, 1> RunwayHeading;
  Indexed<double, 1> RunwayLength;
  Indexed<double, 1> RunwaySlope;
  double AltimeterSetting = 0;
  double AltimeterSettingCopy = 0;
  Indexed<double, 1> Temperature;
  Indexed<double, 1> WindDirection;
  Indexed<double, 1> WindSpeed;
  double SIDGradientFtPerNm = 0;
  double SIDAltitudeFt = 0;
  double ObstacleHeightFt = 0;
  double ObstacleDistanceFt = 0;
  double ObstacleDistanceCopyFt = 0;
  double ProposedWeightLb = 0;
  int ObsSIDMode = 0; // 0 neither, 1 SID gradient, 2 obstacle
  int UseProposedWeight = 1;

  // --- per-window copies of the configuration -------------------------------
  int TakeoffEAIOn = 0, TakeoffSDIOn = 0, TakeoffTROperative = 0;
  int TakeoffASKOperative = 0, TakeoffABOperative = 0;
  int TakeoffRunwayCondition = 0;
  int LandingRunwayCondition = 0;
  int LandingEAIOn = 0, LandingSDIOn = 0, LandingASKOperative = 0;

  // --- calculation working set ----------------------------------------------
  double GrossWeightLb = 0;
  double PressAltFt = 0;
  double OATDegC = 0;
  double ISATempDegC = 0;
  double ISADeviationDegC = 0;
  double HeadwindKt = 0;
  double RunwayLengthFt = 0;
  double RunwaySlopePct = 0;
  int FlapIndex = 0;       // 0, 1, 2 = flaps 0, 12, 20
  int RunwayCondition = 0; // 0 dry, 1 wet, 2 slush group, 3 compacted snow, 4 wet ice
  int EAIOn = 0, SDIOn = 0, TROperative = 0, ASKOperative = 0, ABOperative = 0;
  int OffChart = 0; // -1 when a limit weight fell below the charts

  // --- takeoff limits and results -------------------------------------------
  Indexed<double, 4> TOWLimitLb; // 1 field length, 2 climb, 3 brake energy, 4 SID/obstacle
  double TOFLFt = 0, TOFLDryFt = 0, TOFLWetFt = 0, TOFLContamFt = 0;
  double V1Kt = 0, VRKt = 0, V2Kt = 0;
  double ContamV1Kt = 0, ContamVRKt = 0, ContamV2Kt = 0;
  double VftoKt = 0, VenrKt = 0, VfrKt = 0, VsrKt = 0;
  double VmcgKt = 0, VmcaKt = 0, VrefKt = 0;
  double TakeoffN1Pct = 0, FinalSegmentN1Pct = 0;
  double SecondSegmentGradientPct = 0, AvgSecondSegmentGradientPct = 0;
  double FinalSegmentGradientPct = 0;
  double RequiredGradientPct = 0;
  double LevelOffHeightFt = 0, TrueLevelOffHeightFt = 0;
  double LevelOffPressAltFt = 0, FinalSegmentPressAltFt = 0, FinalSegmentOATDegC = 0;
  int FlightPathSegment = 0;
  double ObstaclePathDistanceFt = 0, ObstaclePathHeightFt = 0;
  double SearchWeightLb = 0, SearchNextWeightLb = 0;
  double Segment2EndDistanceFt = 0, Segment3EndDistanceFt = 0;
  double GradientDistanceBreakFt = 0;
  std::int16_t ExcessRunwayFt = 0; // whole feet, 16-bit as the flight path keeps it

  // --- landing results --------------------------------------------------------
  double LDWLimitClimbLb = 0, LDWLimitDistanceLb = 0, LDWLimitFieldLengthLb = 0;
  double LandingDistanceFt = 0, LandingFieldLengthFt = 0;
  double DryLandingDistanceFt = 0, DryLandingFieldLengthFt = 0, ContamLandingDistanceFt = 0;
  double LandingClimbGradientPct = 0, ApproachClimbGradientPct = 0;
  double ApproachClimbSpeedKt = 0;

  // --- weight-and-balance stations and loading -------------------------------
  double BOWLb = 0, BOWArmIn = 0; // basic operating weight and its arm (in)
  int NumSeats = 1;               // seat stations in use, 1..MaxSeats
  int NumBaggAreas = 1;           // baggage areas in use, 1..MaxBaggAreas
  Indexed<double, 25> SeatArmIn;  // [1]..[24]
  Indexed<double, 25> SeatLoadLb; // [1]..[24]
  Indexed<double, 10> BaggArmIn;  // [1]..[10]
  Indexed<double, 10> BaggLoadLb; // [1]..[10]
  double SeatsTotalLb = 0, BaggTotalLb = 0;
  Indexed<double, 1> InitialFuelLb;     // [1] initial (ramp) fuel
  Indexed<double, 2> TaxiBurnFuelLb;    // [1] taxi fuel, [2] fuel burned as typed
  double FuelBurnedLb = 0;              // fuel burned used for the landing condition
  Indexed<double, 25> SeatLoadBackupLb; // loads kept while the stations are edited
  Indexed<double, 10> BaggLoadBackupLb;

  // --- weight-and-balance results -----------------------------------------------
  double RampWeightLb = 0, RampCGPctMAC = 0, RampFwdLimitPctMAC = 0, RampAftLimitPctMAC = 0;
  double ZFWLb = 0, ZFWCGPctMAC = 0, ZFWFwdLimitPctMAC = 0, ZFWAftLimitPctMAC = 0;
  double TOWLb = 0, TOWCGPctMAC = 0, TOWFwdLimitPctMAC = 0, TOWAftLimitPctMAC = 0;
  double LDWLb = 0, LDWCGPctMAC = 0, LDWFwdLimitPctMAC = 0, LDWAftLimitPctMAC = 0;
  double TrimFlaps20 = 0, TrimFlaps12 = 0, TrimFlaps0 = 0;
  std::string WBSummaryText;

  // --- result texts kept for printing and saving ------------------------------
  std::string TakeoffOutputA, TakeoffOutputB, LandingOutputA, LandingOutputB;

  // --- chart block (scratch) ------------------------------------------------
  std::array<double, 17> ChartSlot{};
  double ChartResult = 0;
};

namespace detail {
extern PerformanceState g_state;
} // namespace detail

/// The one program-wide instance (inline: the chart code reaches it on
/// every slot fill and interpolation).
inline PerformanceState &State() { return detail::g_state; }

/// Back to the state of a fresh run (tests use this between cases).
void ResetState();

} // namespace zarn
