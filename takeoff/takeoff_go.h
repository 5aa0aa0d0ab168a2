#pragma once
// The takeoff window's "Go" without the window: checks and copies the inputs
// into the shared state, lists every fault at once, runs the takeoff driver,
// names the governing limit and builds the two result texts.

#include <array>
#include <string>

#include "takeoff/takeoff_calc.h"

namespace zarn {

/// What "Go" reads from the takeoff window.
struct TakeoffGoInput {
  std::array<std::string, 14> box; ///< box[1]..box[13] = Text1(1)..Text1(13); box[0] unused
  int flaps = 0;                   ///< 0, 1, 2 for "0 Deg.", "12 Deg.", "20 Deg."; -1 none selected
  bool eai_on = false, sdi_on = false, tr_operative = false, ask_operative = false,
       ab_operative = false;
  bool use_proposed_weight = true;
};

/// What "Go" shows. The same result texts are kept in TakeoffOutputA/B.
struct TakeoffGoOutput {
  /// Box texts after Go: empty boxes 1..11 filled with "0", the corrected
  /// altimeter text in box 5, "txt11"/"txt12" in the hidden boxes.
  std::array<std::string, 14> box;
  bool faulted = false;           ///< inputs refused, or the calculation could not be completed
  bool arithmetic_fault = false;  ///< a chart value was not a number: show the message box
  std::string output_a, output_b; ///< TextOutputA / TextOutputB (CR LF line breaks)
  bool output_a_red = false;      ///< the fault list, shown in red
  std::string warning;            ///< LabelWarning caption
  bool warning_green = false;     ///< green for "Weight Not Limited!", else red
};

/// The whole "Go". The window copies the result back into its controls and
/// gives the focus to box 1. `driver` is the takeoff driver (tests pass one
/// that writes chosen results).
TakeoffGoOutput TakeoffGo(const TakeoffGoInput &in, void (*driver)() = TakeoffCalc);

/// Checks and copies every input into the shared state, in the window's
/// order; `box` is updated as Go leaves the boxes. Returns the fault list
/// ("" when every input is accepted).
std::string CheckTakeoffInputs(std::array<std::string, 14> &box, const TakeoffGoInput &in);

/// The label after a run that was not off the chart: when GrossWeightLb is
/// not the maximum it and the four limits are rounded to 0.1 lb in the
/// state, and a weight below the maximum is named by the limit it equals
/// (the last matching test wins); otherwise "Weight Not Limited!".
std::string TakeoffLimitMessage();

/// Rounds the shared results in place for display (whole pounds, feet and
/// knots; gradients and thrust to 0.1).
void RoundTakeoffResultsForDisplay();

/// TakeoffOutputA from the rounded results. Rounds HeadwindKt in place to
/// whole knots for the wind line.
std::string BuildTakeoffOutputA();

/// TakeoffOutputB: the speeds.
std::string BuildTakeoffOutputB();

/// The two texts of an off-chart run (no results, the owner notice line).
std::string OffChartOutputA();
std::string OffChartOutputB();

} // namespace zarn
