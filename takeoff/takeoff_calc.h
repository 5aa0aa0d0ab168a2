#pragma once

namespace zarn {

/// The takeoff driver: limit weights, governing weight, distance, speeds,
/// thrust and gradients, from the working set that the takeoff "Go" wrote.
void TakeoffCalc();

} // namespace zarn
