/*
 * Checks that StrictNumber accepts a text only when the whole of it, apart from blanks around it,
 * is a plain decimal number.
 */
#include "weight_balance/strict_number.h"

#include <gtest/gtest.h>

#include <string>

namespace zarn {

TEST(StrictNumber, WholeTextMustBeANumber) {
  const struct {
    const char *text;
    std::optional<double> value;
  } cases[] = {
      {"170", 170},
      {"-5", -5},
      {"+5", 5},
      {"420.5", 420.5},
      {".5", 0.5},
      {"5.", 5},
      {" 170 ", 170},
      {"-0", 0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"17:0", std::nullopt},
      {"17;", std::nullopt},
      {"1e5", std::nullopt},
      {"5 lb", std::nullopt},
      {"1 7", std::nullopt},
      {"--5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // Comparing optionals tells a refusal from a zero: reading "" as 0 would fail here.
    EXPECT_EQ(StrictNumber(c.text), c.value);
  }
  // The largest double is about 1.8e308, so 400 digits overflow; the result must be nullopt, not
  // infinity.
  EXPECT_FALSE(StrictNumber(std::string(400, '9')).has_value()); // too large for a double
  EXPECT_FALSE(StrictNumber("-" + std::string(400, '9')).has_value());
  EXPECT_EQ(StrictNumber("0." + std::string(400, '0') + "1"), 0.0); // too small: 0
}

} // namespace zarn
