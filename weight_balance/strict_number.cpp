#include "weight_balance/strict_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zarn {

std::optional<double> StrictNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  std::string digits;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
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
  if (!any_digit)
    return std::nullopt;
  double v = 0;
  const auto res =
      std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || !std::isfinite(v))
    return std::nullopt;
  return v == 0 ? 0.0 : v;
}

} // namespace zarn
