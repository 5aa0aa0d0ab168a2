/*
 * Maps a key to the next focus and screens typed characters, using only the arguments passed in. A
 * filter returns the code unchanged or 0.
 */
#include "takeoff/takeoff_keys.h"

namespace zarn {

int TakeoffBoxAfterKey(int box, int key, bool box11_hidden, bool box12_hidden) {
  const auto hidden = [&](int b) { return (b == 11 && box11_hidden) || (b == 12 && box12_hidden); };
  int target = box;
  if (key == kKeyUp) {
    if (box == 1)
      target = 13;
    else if (box == 13 && box12_hidden)
      target = 8; // the SID boxes are passed over
    else
      target = box - 1;
  } else if (key == kKeyDown) {
    if (box == 13)
      target = 1;
    else if (box == 8 && box12_hidden)
      target = 13;
    else
      target = box + 1;
  } else if (key == kKeyEnter) {
    if (box == 13)
      return kGoButton; // focus only: Go is not pressed
    if (box == 8 && box11_hidden)
      target = 13;
    else
      target = box + 1;
  }
  // From box 10, Down aims at 11; while that is hidden the focus stays on 10.
  return hidden(target) ? box : target;
}

int TakeoffBoxKeyFilter(int box, int code) {
  // Code 8 is backspace and must pass, or digits could not be deleted.
  if (box == 3 && code != 8 && (code < '0' || code > '9'))
    return 0;
  if (box >= 11 && box <= 13) {
    if (code > '9')
      return 0;
    if (code < '0' && code != 8)
      return 0;
  }
  // This drops letters; boxes 11 to 13 have already been cut to digits and backspace.
  if (code > 59)
    return 0;
  if (code == '+' || code == ',' || code == '/')
    return 0;
  if (code == '-' && box != 4 && box != 6)
    return 0;
  if (code == '.' && box != 4 && box != 5 && box != 6)
    return 0;
  return code;
}

int RunwayExtraBoxKeyFilter(int code) {
  if (code > 59 || code == '+' || code == ',' || code == '-' || code == '/')
    return 0;
  return code;
}

} // namespace zarn
