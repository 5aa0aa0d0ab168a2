#include "core/input_checks.h"

#include <cmath>

#include "core/air_data.h"
#include "core/numbers.h"
#include "core/performance_state.h"

namespace zarn {

void FaultList::Add(const char *entry) {
  if (text_.empty())
    text_ = "Please check the following:\r\n";
  text_ += entry;
  text_ += "\r\n";
}

void CorrectAltimeterText(std::string &text) {
  // Digits beyond the range of a double stay as typed, so the check refuses them.
  const double v = BoxNumber(text);
  if (v > 1700 && std::isfinite(v) && text.find('.') == std::string::npos)
    text = text.substr(0, 2) + "." + (text.size() > 2 ? text.substr(2, 2) : "");
}

void CheckFieldAndWind(std::span<std::string> box, FaultList &f) {
  PerformanceState &s = State();
  // Each check reads its box as it stands at that moment. Digits beyond the
  // range of a double read as infinite: a range check refuses them, and a box
  // checked on one side only is refused for them explicitly.
  const auto val = [&](size_t i) { return BoxNumber(box[i]); };
  const auto huge = [&](size_t i) { return !std::isfinite(val(i)); };
  s.FieldElevationFt = val(1);
  if (val(1) < 0 || huge(1))
    f.Add("Field Elevation");
  CorrectAltimeterText(box[5]);
  s.AltimeterSetting = val(5);
  if (val(5) < 18 || val(5) > 1700)
    f.Add("Altimeter Setting");
  s.PressAltFt = PressAltFromAltimeter(s.FieldElevationFt, s.AltimeterSetting);
  if (s.PressAltFt > 14000) {
    f.Add("Pressure Altitude");
    f.Add("Above 14,000 ft!");
  }
  if (s.PressAltFt < 0)
    s.PressAltFt = 0;
  if (val(2) < 0 || val(2) > 360)
    f.Add("Runway Heading");
  if (val(7) < 0 || val(7) > 360)
    f.Add("Wind Direction");
  if (huge(8))
    f.Add("Wind Speed");
  s.WindSpeed[1] = val(8);
  s.RunwayHeading[1] = val(2);
  s.WindDirection[1] = val(7);
  s.HeadwindKt = HeadwindComponent(s.WindDirection[1], s.WindSpeed[1], s.RunwayHeading[1]);
  if (s.HeadwindKt < -10)
    f.Add("10 Kts of Tailwind Exceeded!");
}

} // namespace zarn
