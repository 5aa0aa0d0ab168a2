#pragma once

namespace zarn {

/// The takeoff driver: limit weights, governing weight, distance, speeds,
/// thrust and gradients, from the working set that the takeoff "Go" wrote.
/// Rounds the results for display; OffChart = −1 when a limit fell below
/// the charts (a climb or brake-energy limit ends the run at once).
void TakeoffCalc();

/// Highest chart band of the V2 shown at level-off: 14000 ft on dry and wet
/// runways, 10000 ft on contaminated ones.
double LevelOffV2TopBandFt(int runway_condition);

} // namespace zarn
