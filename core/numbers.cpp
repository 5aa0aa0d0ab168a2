/*
 * Rounds numbers and converts between typed text and doubles. BoxNumber cuts the numeric prefix
 * out of a box's text and hands it to FixedDecimalValue, which parses it and settles overflow and
 * underflow. NumberText goes the other way, from double to text.
 */
#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zarn {

// R0(-2.5) is floor(-2.0) = -2, where std::round would give -3.
double R0(double x) { return std::floor(x + 0.5); }
double R1(double x) { return std::floor(10 * x + 0.5) / 10; }
double R2(double x) { return std::floor(100 * x + 0.5) / 100; }

double FixedDecimalValue(std::string_view decimal) {
  double v = 0;
  const auto res =
      std::from_chars(decimal.data(), decimal.data() + decimal.size(), v, std::chars_format::fixed);
  // from_chars leaves v unchanged here, so sign and size are read from the text.
  if (res.ec == std::errc::result_out_of_range) {
    // Without an exponent only a whole part of more than 308 digits can
    // overflow; a fraction too small to hold underflows towards 0.
    const bool negative = !decimal.empty() && decimal.front() == '-';
    const std::string_view whole = decimal.substr(0, decimal.find('.'));
    const bool huge = whole.find_first_of("123456789") != std::string_view::npos;
    if (!huge)
      return 0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  return v == 0 ? 0.0 : v; // "-0" reads as 0
}

double BoxNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    ++i;
  // Counted on both sides of the point: "5." and ".5" are numbers, "-" and "." read as 0.
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
      ++digits;
    }
  }
  if (digits == 0)
    return 0;
  std::string prefix(text.substr(start, i - start));
  // from_chars takes a leading minus but rejects a plus.
  if (prefix[0] == '+')
    prefix.erase(0, 1);
  if (prefix.back() == '.')
    prefix.pop_back();
  if (prefix == "-")
    return 0;
  return FixedDecimalValue(prefix);
}

std::string NumberText(double x) {
  if (x == 0 || !std::isfinite(x))
    return "0";
  // Tiny values need the most room, over 320 characters with their leading zeros.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  // Shortest round-trip form in fixed notation.
  return std::string(buf, res.ptr);
}

} // namespace zarn
