#pragma once
// Rounding and number texts, never through the locale.

#include <string>
#include <string_view>

namespace zarn {

/// floor(x + 0.5): whole number, halves up (towards plus infinity).
double R0(double x);
/// floor(10x + 0.5) / 10.
double R1(double x);
/// floor(100x + 0.5) / 100.
double R2(double x);

/// A plain decimal (optional "-", digits, optional "." and digits, at least
/// one digit, nothing else) as a double. A value beyond the range of a double
/// is +-infinity, so no caller can take it for an ordinary number; a value
/// below the smallest double is 0.
double FixedDecimalValue(std::string_view decimal);

/// A box's value: its numeric prefix (optional blanks, optional sign, digits,
/// optional "." and digits). No exponent, no "inf"/"nan"; nothing numeric → 0.
/// A prefix beyond the range of a double reads as +-infinity (see
/// FixedDecimalValue): every check refuses a box that is not finite.
double BoxNumber(std::string_view text);

/// Plain decimal text: shortest form that reads back the same, no exponent,
/// "-0" shown as "0" (35650, 2.4, 128, -0.5).
std::string NumberText(double x);

} // namespace zarn
