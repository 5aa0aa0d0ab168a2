#include "weight_balance/wb_calc.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/performance_state.h"

namespace zarn {

int SeatsInUse() {
  const PerformanceState &s = State();
  return std::clamp(s.NumSeats, 0, std::min(s.MaxSeats, 24));
}

int BaggAreasInUse() {
  const PerformanceState &s = State();
  return std::clamp(s.NumBaggAreas, 0, std::min(s.MaxBaggAreas, 10));
}

double ArmToPctMAC(double arm_in) { return (arm_in - kMACLeadingEdgeIn) * 100 / kMACLengthIn; }

double FwdCGLimit(double weight) {
  // The envelope's forward edge: (16950 lb, 35 %MAC) to (20000 lb, 22 %MAC),
  // 22 %MAC to 32000 lb, then to (35800 lb, 24.53 %MAC).
  if (weight < 20000)
    return weight * -0.00426229508196721 + 107.245901639344;
  if (weight < 32000)
    return 22.0;
  return weight * 0.000665789473684211 + 0.694736842105264;
}

double AftCGLimit(double /*weight*/) { return 40; }

void CalcTrimSettings() {
  PerformanceState &s = State();
  const double x = s.TOWCGPctMAC;
  s.TrimFlaps20 = 0.266336 * x - 12.863;
  s.TrimFlaps12 = 0.222113 * x - 10.892;
  s.TrimFlaps0 = 0.177688 * x - 8.913;
}

namespace {

/// The CG of a moment over a weight, in %MAC; none for a weight of 0.
bool SetCG(double moment, double weight, double &cg) {
  if (weight == 0)
    return false;
  cg = ArmToPctMAC(moment / weight);
  return true;
}

} // namespace

bool CalcWeightBalance() {
  PerformanceState &s = State();
  bool all_cgs = true;

  // Zero fuel: the operating weight and every station in use.
  double w = s.BOWLb;
  double m = s.BOWArmIn * s.BOWLb;
  for (int i = 1; i <= SeatsInUse(); ++i) {
    w = w + s.SeatLoadLb[i];
    m = m + s.SeatArmIn[i] * s.SeatLoadLb[i];
  }
  for (int i = 1; i <= BaggAreasInUse(); ++i) {
    w = w + s.BaggLoadLb[i];
    m = m + s.BaggArmIn[i] * s.BaggLoadLb[i];
  }
  const double mzf = m;
  s.ZFWFwdLimitPctMAC = FwdCGLimit(w);
  s.ZFWAftLimitPctMAC = AftCGLimit(w);
  s.ZFWLb = w;
  all_cgs &= SetCG(mzf, w, s.ZFWCGPctMAC);

  // Ramp: the whole initial fuel.
  double f = s.InitialFuelLb[1];
  w = w + f;
  m = mzf + FuelMoment(f);
  all_cgs &= SetCG(m, w, s.RampCGPctMAC);
  s.RampFwdLimitPctMAC = FwdCGLimit(w);
  s.RampAftLimitPctMAC = AftCGLimit(w);
  s.RampWeightLb = w;

  // Takeoff: less the taxi fuel. Each condition adds the moment of its whole
  // fuel load to the zero-fuel moment.
  f = s.InitialFuelLb[1] - s.TaxiBurnFuelLb[1];
  w = s.ZFWLb + s.InitialFuelLb[1] - s.TaxiBurnFuelLb[1];
  m = mzf + FuelMoment(f);
  const bool tow_cg = SetCG(m, w, s.TOWCGPctMAC);
  all_cgs &= tow_cg;
  s.TOWFwdLimitPctMAC = FwdCGLimit(w);
  s.TOWAftLimitPctMAC = AftCGLimit(w);
  s.TOWLb = w;

  // Landing: less the fuel burned as well.
  f = s.InitialFuelLb[1] - s.TaxiBurnFuelLb[1] - s.FuelBurnedLb;
  w = f + s.ZFWLb;
  m = mzf + FuelMoment(f);
  all_cgs &= SetCG(m, w, s.LDWCGPctMAC);
  s.LDWFwdLimitPctMAC = FwdCGLimit(w);
  s.LDWAftLimitPctMAC = AftCGLimit(w);
  s.LDWLb = w;

  if (tow_cg) {
    CalcTrimSettings();
    s.TrimFlaps20 = R1(s.TrimFlaps20);
    s.TrimFlaps12 = R1(s.TrimFlaps12);
    s.TrimFlaps0 = R1(s.TrimFlaps0);
  }
  return all_cgs;
}

} // namespace zarn
