#pragma once
// Keyboard rules of the landing window's nine input boxes, as plain functions.

namespace zarn {

constexpr int kLandingGoButton = 10; ///< "box" number meaning the Go button

/// Where Up (38), Down (40) or Enter (13) in box `box` (1..9) sends the focus.
int LandingBoxAfterKey(int box, int key);

/// The character filter of landing box `box`: the code to insert, or 0 to drop it.
int LandingBoxKeyFilter(int box, int code);

} // namespace zarn
