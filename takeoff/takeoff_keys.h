#pragma once
// Keyboard rules of the takeoff window's input boxes, as plain functions.

namespace zarn {

constexpr int kKeyUp = 38, kKeyDown = 40, kKeyEnter = 13;
constexpr int kGoButton = 14; ///< "box" number meaning the Go button

/// Where Up, Down or Enter in input box `box` (1..13) sends the focus:
/// a box number, kGoButton, or `box` itself. Boxes 11 and 12 are hidden
/// for the whole run; a move into a hidden box leaves the focus where it is.
int TakeoffBoxAfterKey(int box, int key, bool box11_hidden = true, bool box12_hidden = true);

/// The character filter of input box `box`: the code to insert, or 0 to drop it.
int TakeoffBoxKeyFilter(int box, int code);

/// The filter of the two boxes outside the runway-condition frame's view.
int RunwayExtraBoxKeyFilter(int code);

} // namespace zarn
