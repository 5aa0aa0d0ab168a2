/*
 * Stateless keyboard rules: one function turns a navigation key into the next box, the other
 * passes or drops a character code.
 */
#include "landing/landing_keys.h"

namespace zarn {

int LandingBoxAfterKey(int box, int key) {
  switch (key) {
  case 38:
    return box <= 1 ? 9 : box - 1;
  case 40:
    // Down wraps from 9 to 1; a number below 1 also lands there.
    return box >= 9 || box < 1 ? 1 : box + 1;
  case 13:
    return box >= 9 ? kLandingGoButton : box + 1; // Go gets the focus, not a click
  default:
    return box;
  }
}

int LandingBoxKeyFilter(int box, int code) {
  if (code > 59 || code < 8 || code == '+' || code == ',' || code == '/')
    return 0;
  if (code == '-' && box != 4 && box != 6)
    return 0;
  if (code == '.' && box != 4 && box != 5 && box != 6 && box != 7)
    return 0;
  return code;
}

} // namespace zarn
