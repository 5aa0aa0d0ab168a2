#pragma once
// Test doubles of the chart modules and of the thrust, speed and gradient
// procedures that the takeoff driver calls. Linked in place of the real
// modules, they write the values a test sets here and log each call.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zarn::test {

struct ChartDoubles {
  bool log_calls = true;
  std::vector<std::string> calls; ///< procedure names, in call order

  // Takeoff distances (ft) at the trial weight (lb).
  std::function<double(double)> tofl_dry = [](double) { return 5000.0; };
  std::function<double(double)> tofl_wet = [](double) { return 5500.0; };
  std::function<double(double)> tofl_contam = [](double) { return 6000.0; };
  std::vector<double> tofl_weights; ///< GrossWeightLb at each dry-distance call

  double climb_wt = 35650, climb_cntam = 35650, brake_wt = 35650;
  double v1 = 110, vr = 120, v2 = 130;
  double contam_v1 = 105, contam_vr = 115, contam_v2 = 128;
  double vmcg = 100, vmca = 105, vfr = 140, vsr = 160, venr = 190;
  double takeoff_n1 = 95, final_n1 = 90, final_grad = 5, vref = 115;

  /// Second-segment gradient (%) at weight, altitude and temperature.
  std::function<double(double, double, double)> second_seg = [](double, double, double) {
    return 5.0;
  };
  std::vector<double> gradient_weights;               ///< GrossWeightLb at each gradient call
  std::vector<std::pair<double, double>> gradient_at; ///< (altitude, temperature) passed
  std::vector<std::pair<double, double>> v2_at;       ///< (PressAltFt, OATDegC) at each V2
};

/// The doubles of this test program; reset by ResetDoubles (also resets the state).
ChartDoubles &Doubles();
void ResetDoubles();

/// Calls logged whose name is `name`.
int CallCount(const std::string &name);

} // namespace zarn::test
