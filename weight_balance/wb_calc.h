#pragma once
// Weight and balance: weights, moments, centres of gravity in %MAC, CG limits
// and takeoff trim settings of the zero-fuel, ramp, takeoff and landing
// conditions, from the loading in the shared state.

namespace zarn {

/// Arm of the leading edge of the mean aerodynamic chord (in) and its length (in).
inline constexpr double kMACLeadingEdgeIn = 397.638;
inline constexpr double kMACLengthIn = 96.34;

/// NumSeats and NumBaggAreas bounded to 0..MaxSeats (24) and 0..MaxBaggAreas
/// (10): the stations that loops over the loading visit.
int SeatsInUse();
int BaggAreasInUse();

/// Arm (in) → %MAC: (arm − 397.638) × 100 / 96.34.
double ArmToPctMAC(double arm_in);

/// Forward CG limit (%MAC) at a weight (lb): the sloped line up to 20000 lb,
/// 22 %MAC up to 32000 lb, the sloped line from there on; the lines continue
/// beyond the envelope's 16950 and 35800 lb.
double FwdCGLimit(double weight);

/// Aft CG limit: 40 %MAC at every weight.
double AftCGLimit(double weight);

/// Moment (in·lb) of a fuel load (lb): the fuel-moment table, linear between
/// its 100-lb breakpoints; below 0 lb the first segment continues, from
/// 15000 lb on the moment grows at an arm of 500 in.
double FuelMoment(double fuel);

/// TrimFlaps20, TrimFlaps12 and TrimFlaps0 from the unrounded takeoff CG,
/// unrounded.
void CalcTrimSettings();

/// Reads BOWLb, BOWArmIn, the seat and baggage loads and arms of the
/// stations in use, InitialFuelLb[1], TaxiBurnFuelLb[1] and FuelBurnedLb;
/// writes the weight, CG and both limits of the four conditions (unrounded)
/// and the three trims (rounded to 0.1).
///
/// A condition whose weight is 0 has no centre of gravity: its CG is left as
/// it was (and so are the trims when the takeoff weight is 0), and the result
/// is false. Nothing here divides by zero.
bool CalcWeightBalance();

} // namespace zarn
