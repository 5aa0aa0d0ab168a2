/*
 * Checks that an altimeter setting moves pressure altitude by 1000 ft per inHg from 29.92, rounded
 * down to whole feet, and that a wind resolves along a heading as positive ahead, negative behind.
 */
#include "core/air_data.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zarn {

TEST(PressAltFromAltimeter, RoundsDownInBothUnits) {
  struct Case {
    const char *name;
    double elevation, altimeter, expected;
  } cases[] = {
      {"standard at sea level", 0, 29.92, 0},
      {"high setting lowers the altitude", 1000, 30.12, 800},
      {"negative rounds down, not towards zero", 0, 30.00, -80},
      {"hPa above 100", 0, 1013.25, -8},
      {"exactly 100 is inHg", 0, 100, -70080},
      {"just above 100 is hPa", 0, 100.01, 26966},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Exact comparison works because rounding down leaves whole feet, which doubles hold exactly.
    EXPECT_EQ(PressAltFromAltimeter(c.elevation, c.altimeter), c.expected);
  }
}

TEST(HeadwindComponent, SignAndMagnitude) {
  EXPECT_NEAR(HeadwindComponent(360, 10, 360), 10, 1e-12);
  EXPECT_NEAR(HeadwindComponent(180, 10, 360), -10, 1e-12);
  EXPECT_NEAR(HeadwindComponent(360, 10, 90), 0, 1e-9);
  // Not rounded: 20·cos 20°.
  EXPECT_NEAR(HeadwindComponent(350, 20, 10), 18.79385241571817, 1e-9);
}

} // namespace zarn
