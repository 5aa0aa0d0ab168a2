#pragma once
// The weight-and-balance window's buttons without the window: "Go" reads and
// checks the loading into the shared state, computes it, places it on the
// CG-envelope chart and judges it against the weight and CG limits; "Fill
// Seats 170 lb" and "Clear All Data" change the loading boxes.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "weight_balance/cg_chart.h"

namespace zarn {

/// The loading boxes of the weight-and-balance window.
struct WBLoadingBoxes {
  std::string TextBOW, TextBOWarm;             ///< the hidden BOW (lb) and BOW-arm (in) boxes
  std::array<std::string, 25> TextSeat1;       ///< [1]..[24] seat loads (lb); [0] unused
  std::array<std::string, 11> TextBagg1;       ///< [1]..[10] baggage loads (lb); [0] unused
  std::string TextFuel1, TextFuel2, TextFuel3; ///< initial fuel, taxi fuel, fuel burned (lb)
};

/// Message texts of "Go".
inline constexpr const char *kWBCheckBOW = "Check BOW!";
inline constexpr const char *kWBCheckBOWArm = "Check BOW Arm!";
inline constexpr const char *kWBFuelAmount = "Please Correct Fuel amount! (15010 lbs Max.)";
inline constexpr const char *kWBFuelBurned = "Please Correct Fuel Burned";
inline constexpr const char *kWBTaxiFuel = "Please Correct Taxi Fuel";
inline constexpr const char *kWBMaxRampWeight = "MAX RAMP WEIGHT EXCEEDED!";
inline constexpr const char *kWBRampCG = "RAMP-CG OUT OF LIMITS!";
/// A load that is not a number: this text and the station's name.
inline constexpr const char *kWBCorrectLoad = "Please Correct Load: ";
/// A station whose arm, not its load, makes its moment beyond the range of a
/// double: this text and the station's name.
inline constexpr const char *kWBCorrectArm = "Please Correct Arm: ";
/// A result of the whole loading beyond the range of a double (a weight, a
/// CG, a limit or a trim): this text and the result's name.
inline constexpr const char *kWBCorrectLoading = "Please Correct Loading: ";
/// A loading that weighs nothing has no centre of gravity.
inline constexpr const char *kWBZeroFuelWeight = "Zero Fuel Weight must be above 0 lbs!";

/// The most initial fuel "Go" accepts (lb).
inline constexpr double kWBMaxInitialFuelLb = 15010;

/// Where the focus goes after "Go".
enum class WBFocus { None, Seat, Bagg, Fuel1, Fuel2, Fuel3 };

/// What "Go" reads from the window. The station counts are NumSeats and
/// NumBaggAreas of the shared state.
struct WBGoInput {
  WBLoadingBoxes boxes;
  std::array<std::string, 25> seat_names; ///< LabelSeat1 captions, named in a load message
  std::array<std::string, 11> bagg_names; ///< LabelBagg1 captions
  CGChartFrame frame;                     ///< the chart frame's present size
  bool wb_fresh = false;                  ///< the window's WBfresh
};

/// Red text colours after "Go" (false: the day text colour; white at night).
struct WBRedFlags {
  bool TextTOW = false, TextLndW = false, TextZFW = false;
  bool LabelLegend1 = false, LabelLegend2 = false, LabelLegend3 = false;
};

/// What "Go" shows.
struct WBGoOutput {
  WBLoadingBoxes boxes;              ///< empty BOW/arm/load boxes filled with "0"
  std::vector<std::string> messages; ///< OK message boxes, in the order shown
  WBFocus focus = WBFocus::None;
  int focus_index = 0; ///< the seat or baggage box for WBFocus::Seat / Bagg
  /// LabelWarning is hidden at the start of every "Go" and shown when a limit
  /// is exceeded.
  bool warning_visible = false;
  /// The text colours were set (a stop at the BOW checks leaves them as they
  /// were): `red` tells which of the six are red.
  bool colours_set = false;
  WBRedFlags red;
  /// The loading was computed: the result texts, the trims and the chart hold.
  bool completed = false;
  std::string TextTOW, TextLndW, TextZFW;        ///< whole pounds
  std::string TextTrim20, TextTrim12, TextTrim0; ///< one decimal
  std::optional<CGWeightLines> chart;            ///< drawn: WBfresh becomes False
};

/// The whole "Go". Writes the loading, WBSummaryText and every result of the
/// computation into the shared state, the CGs and limits rounded to 0.1 %MAC,
/// the weights unrounded. A loading whose zero-fuel weight is not above 0 is
/// refused; so is a BOW, BOW arm or load that is not a number, and a negative
/// fuel burned. A loading whose weights, moments, CGs or trims go beyond the
/// range of a double is refused with the message of the station (or the
/// result) at fault, and the shared results stay as they were.
WBGoOutput WBGo(const WBGoInput &in);

/// "Fill Seats 170 lb": "170" in seat boxes 1..NumSeats. The focus then goes
/// to the first baggage box.
void FillSeats170(WBLoadingBoxes &boxes);

/// "Clear All Data": "0" in the seat and baggage boxes in use and the three
/// fuel boxes; the takeoff, landing and zero-fuel CGs parked at 41 %MAC on
/// their maximum weights; returns the chart redrawn with the " - " legend.
/// The window hides LabelWarning and leaves WBfresh False after drawing.
CGWeightLines WBClearAll(WBLoadingBoxes &boxes, const CGChartFrame &frame);

} // namespace zarn
