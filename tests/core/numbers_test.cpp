#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zarn {

TEST(Rounding, HalfUpTowardsPlusInfinity) {
  EXPECT_EQ(R0(2.5), 3);
  EXPECT_EQ(R0(-9.5), -9); // floor(−9.0)
  EXPECT_EQ(R0(-9.6), -10);
  EXPECT_EQ(R1(30000.46), 30000.5);
  EXPECT_EQ(R0(R1(30000.46)), 30001); // the governing weight is rounded twice
  EXPECT_EQ(R1(2.449), 2.4);
  EXPECT_EQ(R2(1.005), 1); // 100.49999… in binary
}

TEST(BoxNumber, NumericPrefixOnly) {
  struct Case {
    const char *text;
    double expected;
  } cases[] = {
      {"35650", 35650}, {"  -1.5", -1.5}, {"+2", 2},    {"12abc", 12}, {"abc", 0},
      {"", 0},          {"-", 0},         {".5", 0.5},  {"5.", 5},     {"1e5", 1},
      {"inf", 0},       {"nan", 0},       {"1 000", 1}, {"-0", 0},     {"29.92", 29.92},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BoxNumber(c.text), c.expected);
  }
}

// Digits beyond the range of a double are no ordinary number: they read as
// infinite so that every check refuses the box, never as 0, which would pass.
TEST(BoxNumber, BeyondTheRangeOfADoubleIsInfiniteAndBelowItIsZero) {
  const std::string nines(400, '9');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  struct Case {
    std::string text;
    double expected;
  } cases[] = {
      {nines, HUGE_VAL},
      {"-" + nines, -HUGE_VAL},
      {" +" + nines + ".5 lb", HUGE_VAL},
      {"1" + std::string(308, '0'), 1e308},
      {tiny, 0},
      {"-" + tiny, 0},
      {"000" + tiny.substr(1), 0}, // leading zeros are no whole part
      {"1e400", 1},                // the prefix ends at the exponent
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    EXPECT_EQ(BoxNumber(c.text), c.expected);
    EXPECT_FALSE(std::signbit(BoxNumber(c.text)) && BoxNumber(c.text) == 0);
  }
}

TEST(NumberText, PlainShortestDecimal) {
  EXPECT_EQ(NumberText(35650), "35650");
  EXPECT_EQ(NumberText(2.4), "2.4");
  EXPECT_EQ(NumberText(128), "128");
  EXPECT_EQ(NumberText(-0.0), "0");
  EXPECT_EQ(NumberText(-12.5), "-12.5");
  EXPECT_EQ(NumberText(1e20), "100000000000000000000");
  EXPECT_EQ(NumberText(0.0001), "0.0001");
}

} // namespace zarn
