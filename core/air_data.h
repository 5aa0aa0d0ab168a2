#pragma once
// Pressure altitude and runway wind component from the user's inputs.

namespace zarn {

/// floor(elevation + (29.92 − inHg)·1000) ft; a setting above 100 is hPa.
double PressAltFromAltimeter(double elevation, double altimeter);

/// Wind component along the runway, kt: + headwind, − tailwind.
double HeadwindComponent(double wind_direction, double wind_speed, double runway_heading);

} // namespace zarn
