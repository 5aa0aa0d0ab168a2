#include "core/air_data.h"

#include <cmath>

namespace zarn {

double PressAltFromAltimeter(double elevation, double altimeter) {
  double x;
  if (altimeter > 100) // hPa, turned into inHg by dividing by 33.857
    x = elevation + (29.92 - altimeter * 100 / 3385.7) * 1000;
  else
    x = (29.92 - altimeter) * 1000 + elevation;
  return std::floor(x);
}

double HeadwindComponent(double wind_direction, double wind_speed, double runway_heading) {
  // The calculator has always used this value of pi; results depend on it.
  const double a = (runway_heading - wind_direction - 180) * (3.14159265358979 / 180);
  return -wind_speed * std::cos(a);
}

double ISATemperatureDegC(double press_alt_ft) { return 15 - 0.00198 * press_alt_ft; }

} // namespace zarn
