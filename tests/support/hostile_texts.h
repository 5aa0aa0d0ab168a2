#pragma once
// Texts found hostile to the readers and the checks: numbers beyond the range
// of a double either way, forms that look numeric, quotes, control and
// invalid bytes, and a very long line. Every reader and every "Go" must take
// each of them without crashing, and nothing taken may be infinite.

#include <string>
#include <vector>

namespace zarn::test {

inline std::vector<std::string> HostileTexts() {
  const std::string nines(400, '9');
  return {"",
          " ",
          "\"",
          "\"\"\"",
          "\"12\"",
          nines,
          "-" + nines,
          nines + "." + nines,
          "0." + std::string(400, '0') + "1",
          "1e400",
          "-1e-400",
          "1e5",
          "inf",
          "-inf",
          "nan",
          "-0",
          "+",
          "-",
          ".",
          "1.2.3",
          "--5",
          "32768",
          "-32769",
          "2.5",
          " 7 ",
          "#TRUE#x",
          "\xEF\xBB\xBF"
          "1",        // a byte-order mark before a digit
          "\xD9\xA3", // a digit of another script
          std::string("1\0002", 3),
          "\x01\x7F\xFF\xFE",
          "\r",
          std::string(100000, '7')};
}

} // namespace zarn::test
