#include "core/numbers.h"

#include <gtest/gtest.h>

namespace zarn {

TEST(Rounding, HalfUpTowardsPlusInfinity) {
  EXPECT_EQ(R0(2.5), 3);
  EXPECT_EQ(R0(-9.5), -9); // Int(−9.0)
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
