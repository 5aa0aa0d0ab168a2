#pragma once
// Keyboard rules of the weight-and-balance window's input boxes and of the
// station window's boxes, as plain functions.

namespace zarn {

/// An input box of the weight-and-balance window (or the Go button).
struct WBBox {
  enum Kind { None, Seat, Bagg, Fuel1, Fuel2, Fuel3, BOW, BOWarm, Go } kind = None;
  int index = 0; ///< seat 1..24 or baggage area 1..10
  bool operator==(const WBBox &) const = default;
};

/// Where Enter (13), Up (38) or Down (40) in `box` sends the focus with
/// `seats` seats and `baggs` baggage areas in use; None: the key does nothing.
WBBox WBBoxAfterKey(WBBox box, int key, int seats, int baggs);

/// The character filter of the loading boxes: the code to insert, or 0 to
/// drop it. Enter is not a character here (it moves the focus).
int WBBoxKeyFilter(WBBox box, int code);

/// The station window's numeric filter: Backspace, digits, "." and, with
/// `minus`, "-".
int WBConfigKeyFilter(int code, bool minus);

} // namespace zarn
