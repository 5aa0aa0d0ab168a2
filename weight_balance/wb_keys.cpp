/*
 * Decides where the focus goes after a key in the loading boxes and which typed characters those
 * boxes accept. WBBoxAfterKey picks a target function by key code, while the two filters return
 * the code to accept it or 0 to drop it. Nothing is stored here: the result depends on the
 * arguments alone.
 */
#include "weight_balance/wb_keys.h"

namespace zarn {

namespace {
// With 10 seats in use, seat box 9 leads to 10, and 10 to the first baggage box; >= also moves on
// from a box beyond the count.
WBBox EnterTarget(WBBox b, int seats, int baggs) {
  switch (b.kind) {
  case WBBox::Seat:
    return b.index >= seats ? WBBox{WBBox::Bagg, 1} : WBBox{WBBox::Seat, b.index + 1};
  case WBBox::Bagg:
    return b.index >= baggs ? WBBox{WBBox::Fuel1} : WBBox{WBBox::Bagg, b.index + 1};
  case WBBox::Fuel1:
    return {WBBox::Fuel2};
  case WBBox::Fuel2:
    return {WBBox::Fuel3};
  case WBBox::Fuel3:
    return {WBBox::Go}; // the focus only: Go is not pressed
  case WBBox::BOW:
    return {WBBox::BOWarm};
  case WBBox::BOWarm:
    return {WBBox::Seat, 1};
  default:
    return {};
  }
}

WBBox UpTarget(WBBox b, int seats, int baggs) {
  switch (b.kind) {
  case WBBox::Seat:
    return b.index <= 1 ? WBBox{} : WBBox{WBBox::Seat, b.index - 1};
  case WBBox::Bagg:
    // Going up from the first baggage box lands on the last seat in use, so seats must be at least
    // 1.
    return b.index <= 1 ? WBBox{WBBox::Seat, seats} : WBBox{WBBox::Bagg, b.index - 1};
  case WBBox::Fuel1:
    return {WBBox::Bagg, baggs};
  case WBBox::Fuel2:
    return {WBBox::Fuel1};
  default:
    return {};
  }
}

// Down follows Enter's way through the seats, the baggage and the first fuel box.
WBBox DownTarget(WBBox b, int seats, int baggs) {
  const bool follows_enter =
      b.kind == WBBox::Seat || b.kind == WBBox::Bagg || b.kind == WBBox::Fuel1;
  return follows_enter ? EnterTarget(b, seats, baggs) : WBBox{};
}
} // namespace

WBBox WBBoxAfterKey(WBBox box, int key, int seats, int baggs) {
  switch (key) {
  case 13:
    return EnterTarget(box, seats, baggs);
  case 38:
    return UpTarget(box, seats, baggs);
  case 40:
    return DownTarget(box, seats, baggs);
  default:
    return {};
  }
}

int WBBoxKeyFilter(WBBox box, int code) {
  const bool arm = box.kind == WBBox::BOWarm;
  // Code 8, backspace, lies between the refused ranges, so typing can be corrected in each box.
  if (code > 59 || (code >= 9 && code <= 42))
    return 0;
  if (code < 8 && !arm)
    return 0;
  if (code == '+' || code == ',' || code == '/')
    return 0;
  // Box 6 of either station group takes a minus; seat box 5 gets 0 for it.
  const bool minus_ok = box.kind == WBBox::BOW || arm ||
                        ((box.kind == WBBox::Seat || box.kind == WBBox::Bagg) && box.index == 6);
  if (code == '-' && !minus_ok)
    return 0;
  if (code == '.' && !arm)
    return 0;
  return code;
}

int WBConfigKeyFilter(int code, bool minus) {
  if (code == 8 || (code >= '0' && code <= '9') || code == '.')
    return code;
  return code == '-' && minus ? code : 0;
}

} // namespace zarn
