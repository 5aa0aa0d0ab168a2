#pragma once
// Rounding and number texts, never through the locale.

#include <string>
#include <string_view>

namespace zarn {

/// Int(x + 0.5): whole number, halves up (Int rounds towards minus infinity).
double R0(double x);
/// Int(10x + 0.5) / 10.
double R1(double x);
/// Int(100x + 0.5) / 100.
double R2(double x);

/// A box's value: its numeric prefix (optional blanks, optional sign, digits,
/// optional "." and digits). No exponent, no "inf"/"nan"; nothing numeric → 0.
double BoxNumber(std::string_view text);

/// Plain decimal text: shortest form that reads back the same, no exponent,
/// "-0" shown as "0" (35650, 2.4, 128, -0.5).
std::string NumberText(double x);

} // namespace zarn
