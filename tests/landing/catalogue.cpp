/*
 * Loads the chart catalogue on first use and reads its number strings.
 */
#include "catalogue.h"

#include <fstream>

namespace zarn {

const nlohmann::json &Catalogue() {
  static const nlohmann::json j = [] {
    std::ifstream f(ZARN_LANDING_CATALOGUE);
    return nlohmann::json::parse(f);
  }();
  return j;
}

double Num(const nlohmann::json &text) {
  std::string s = text.get<std::string>();
  // std::stod takes only an ASCII minus, so "−20" becomes "-20" first.
  const std::string minus = "\u2212";
  if (auto p = s.find(minus); p != std::string::npos)
    s.replace(p, minus.size(), "-");
  return std::stod(s);
}

} // namespace zarn
