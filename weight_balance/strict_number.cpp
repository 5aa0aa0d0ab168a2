/*
 * Trims the blanks, then walks the text once, copying it to a plain digit string and giving up at
 * the first character that does not fit.
 */
#include "weight_balance/strict_number.h"

#include <cmath>
#include <string>

#include "core/numbers.h"

namespace zarn {

std::optional<double> StrictNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  std::string digits;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A plus sign is dropped, so "+5" is converted as "5".
    if (text[i] == '-')
      digits += '-';
    ++i;
  }
  bool any_digit = false, point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      any_digit = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
    digits += ch;
  }
  // Refuses "", "-" and ".", which get through the loop without a digit.
  if (!any_digit)
    return std::nullopt;
  const double v = FixedDecimalValue(digits);
  if (!std::isfinite(v))
    return std::nullopt;
  return v;
}

} // namespace zarn
