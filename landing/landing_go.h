#pragma once
// The landing window's "Go" without the window: checks and copies the nine
// inputs into the shared state, lists every fault at once, runs the landing
// driver, sets the warning label and builds the two result texts.

#include <array>
#include <string>

namespace zarn {

/// What "Go" reads from the landing window. The runway condition is not read
/// from the list: "Go" takes LandingRunwayCondition from the shared state.
struct LandingGoInput {
  std::array<std::string, 10> box; ///< box[1]..box[9] = Text1(1)..Text1(9); box[0] unused
  bool eai_on = false;             ///< OptionEAI2 "ON" selected (else OptionEAI1 "OFF")
  bool sdi_on = false;             ///< OptionSDI2 "ON" selected
  bool ask_operative = false;      ///< OptionASK2 "Operative" selected (else "Inoperative")
};

/// What "Go" shows. The kept texts are in LandingOutputA/B of the shared state.
struct LandingGoOutput {
  /// Box texts after Go: empty boxes filled with "0", the altimeter text as
  /// corrected (2992 → 29.92).
  std::array<std::string, 10> box;
  bool faulted = false;          ///< inputs refused, or the calculation could not be completed
  bool arithmetic_fault = false; ///< a chart value was not a number: show the OK message
  bool off_chart = false;        ///< "Off the Landing Chart!": no data
  std::string output_a;          ///< TextOutputA (CR LF line breaks)
  std::string output_b;          ///< TextOutputB
  bool output_a_red = false;     ///< the fault list is red; results black (window
                                 ///< background colour when NightView is True)
  std::string warning;           ///< LabelWarning caption ("" at rest)
  bool warning_red = false;      ///< red for a warning, green at rest
  double warning_font_pt = 12;   ///< 12, or 14 / 18 / 16 by FormSizeMode
  int warning_bold = -1;         ///< 1 on, 0 off, -1 as the label was
};

/// The whole "Go". The window copies the result into its controls and gives
/// the focus to box 1.
LandingGoOutput LandingGo(const LandingGoInput &in);

/// Checks and copies every input into the shared state, in the window's
/// order; `box` is updated as Go leaves the boxes. Returns the fault list
/// ("" when every input is accepted).
std::string CheckLandingInputs(std::array<std::string, 10> &box, const LandingGoInput &in);

/// The warning after a run on the chart: the last of the weight, field-length
/// and distance tests that holds. Rounds LandingDistanceFt in place and
/// recomputes LandingFieldLengthFt from it. Fills the label fields of `out`.
void SetLandingWarning(LandingGoOutput &out);

/// Rounds the shared landing results in place as the texts show them.
void RoundLandingResultsForDisplay();

/// LandingOutputA: the left text without its header line.
std::string BuildLandingOutputA();

/// LandingOutputB: the right text. Rounds HeadwindKt in place to whole knots.
std::string BuildLandingOutputB();

/// "(" TailNumber ") " OwnerNotice: the first line of the left box.
std::string LandingHeaderLine();

} // namespace zarn
