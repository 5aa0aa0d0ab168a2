#pragma once
// The strict reading of a number from a box: the whole text must be a number.

#include <optional>
#include <string_view>

namespace zarn {

/// Blanks around, an optional sign, digits and an optional decimal part
/// ("170", "-5", "420.5", ".5", "5."), read without the locale. Anything else
/// (empty, "1.2.3", "17:0", an exponent, a value too large for a double): none.
/// A value below the smallest double reads as 0.
std::optional<double> StrictNumber(std::string_view text);

} // namespace zarn
