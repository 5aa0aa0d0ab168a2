#pragma once
// Pressure altitude and runway wind component from the user's inputs.

namespace zarn {

/// floor(elevation + (29.92 − inHg)·1000) ft; a setting above 100 is hPa.
double PressAltFromAltimeter(double elevation, double altimeter);

/// Temperature of the standard atmosphere at a pressure altitude, °C:
/// 15 °C at sea level, 1.98 °C colder per 1000 ft.
double ISATemperatureDegC(double press_alt_ft);

/// Wind component along the runway, kt: + headwind, − tailwind.
double HeadwindComponent(double wind_direction, double wind_speed, double runway_heading);

} // namespace zarn
