#include "weight_balance/wb_go.h"

#include <cmath>
#include <utility>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "weight_balance/strict_number.h"
#include "weight_balance/wb_calc.h"

namespace zarn {

namespace {

constexpr const char *kCrLf = "\r\n";

void Stop(WBGoOutput &out, const std::string &message, WBFocus focus, int index = 0) {
  out.messages.push_back(message);
  out.focus = focus;
  out.focus_index = index;
}

/// A station's caption, or its kind and number when it has none.
template <std::size_t N>
std::string StationName(const std::array<std::string, N> &names, int i, const char *kind) {
  return names[i].empty() ? kind + std::to_string(i) : names[i];
}

/// The loads of `count` stations, each box's whole text as a number. False
/// (and the message naming the station) when one is not a number.
template <std::size_t N, typename Loads>
bool ReadLoads(const std::array<std::string, N> &box, int count,
               const std::array<std::string, N> &names, const char *kind, WBFocus focus,
               Loads &loads, WBGoOutput &out) {
  for (int i = 1; i <= count; ++i) {
    const auto load = StrictNumber(box[i]);
    if (!load) {
      Stop(out, kWBCorrectLoad + StationName(names, i, kind), focus, i);
      return false;
    }
    loads[i] = *load;
  }
  return true;
}

/// BOW, its arm and the loads of the stations in use, each the whole box as a
/// number. False when one is not a number.
bool ReadLoading(const WBGoInput &in, WBGoOutput &out) {
  PerformanceState &s = State();
  WBLoadingBoxes &b = out.boxes;
  const auto bow = StrictNumber(b.TextBOW);
  if (!bow) {
    Stop(out, kWBCheckBOW, WBFocus::None);
    return false;
  }
  const auto arm = StrictNumber(b.TextBOWarm);
  if (!arm) {
    Stop(out, kWBCheckBOWArm, WBFocus::None);
    return false;
  }
  s.BOWLb = *bow;
  s.BOWArmIn = *arm;
  // Every empty box in use becomes "0" before the first is read.
  for (int i = 1; i <= SeatsInUse(); ++i)
    if (b.TextSeat1[i].empty())
      b.TextSeat1[i] = "0";
  for (int i = 1; i <= BaggAreasInUse(); ++i)
    if (b.TextBagg1[i].empty())
      b.TextBagg1[i] = "0";
  return ReadLoads(b.TextSeat1, SeatsInUse(), in.seat_names, "Seat ", WBFocus::Seat, s.SeatLoadLb,
                   out) &&
         ReadLoads(b.TextBagg1, BaggAreasInUse(), in.bagg_names, "Baggage ", WBFocus::Bagg,
                   s.BaggLoadLb, out);
}

/// The moment of one station, or its weight added to a total, went beyond the
/// range of a double: the message names the station and whichever of load and
/// arm is the larger (the one a user mistyped).
void StopAtStation(WBGoOutput &out, const std::string &name, double load, double arm, WBFocus focus,
                   int index) {
  const bool arm_at_fault = std::fabs(arm) > std::fabs(load);
  Stop(out, (arm_at_fault ? kWBCorrectArm : kWBCorrectLoad) + name, focus, index);
}

/// The zero-fuel weight and moment summed in the computation's own order,
/// with the seat and baggage totals: false (and the message of the station
/// at fault) when one of them stops being finite.
bool CheckStationsFinite(const WBGoInput &in, WBGoOutput &out) {
  const PerformanceState &s = State();
  double w = s.BOWLb, m = s.BOWArmIn * s.BOWLb;
  if (!std::isfinite(m)) {
    Stop(out, std::fabs(s.BOWArmIn) > std::fabs(s.BOWLb) ? kWBCheckBOWArm : kWBCheckBOW,
         WBFocus::None);
    return false;
  }
  const auto station = [&](double load, double arm, double &total, const std::string &name,
                           WBFocus focus, int i) {
    w = w + load;
    m = m + arm * load;
    total += load;
    if (std::isfinite(w) && std::isfinite(m) && std::isfinite(total))
      return true;
    StopAtStation(out, name, load, arm, focus, i);
    return false;
  };
  double seats = 0, bagg = 0;
  for (int i = 1; i <= SeatsInUse(); ++i)
    if (!station(s.SeatLoadLb[i], s.SeatArmIn[i], seats, StationName(in.seat_names, i, "Seat "),
                 WBFocus::Seat, i))
      return false;
  for (int i = 1; i <= BaggAreasInUse(); ++i)
    if (!station(s.BaggLoadLb[i], s.BaggArmIn[i], bagg, StationName(in.bagg_names, i, "Baggage "),
                 WBFocus::Bagg, i))
      return false;
  if (!std::isfinite(seats + bagg)) { // the summary's total
    Stop(out, kWBCorrectLoading + std::string("Seats + Baggage"), WBFocus::Seat, 1);
    return false;
  }
  return true;
}

/// The results that reach the window, the chart and the other windows; none
/// may be beyond the range of a double. False (and the result's name) when
/// one is.
bool CheckResultsFinite(WBGoOutput &out) {
  const PerformanceState &s = State();
  const std::pair<double, const char *> results[] = {
      {s.ZFWLb, "Zero Fuel Weight"},
      {s.RampWeightLb, "Ramp Weight"},
      {s.TOWLb, "Takeoff Weight"},
      {s.LDWLb, "Landing Weight"},
      {s.ZFWCGPctMAC, "Zero Fuel Weight CG"},
      {s.RampCGPctMAC, "Ramp CG"},
      {s.TOWCGPctMAC, "Takeoff CG"},
      {s.LDWCGPctMAC, "Landing CG"},
      {s.ZFWFwdLimitPctMAC, "Zero Fuel Weight CG Limit"},
      {s.RampFwdLimitPctMAC, "Ramp CG Limit"},
      {s.TOWFwdLimitPctMAC, "Takeoff CG Limit"},
      {s.LDWFwdLimitPctMAC, "Landing CG Limit"},
      {s.TrimFlaps20, "Trim Flaps 20"},
      {s.TrimFlaps12, "Trim Flaps 12"},
      {s.TrimFlaps0, "Trim Flaps 0"},
  };
  for (const auto &[value, name] : results)
    if (!std::isfinite(value)) {
      Stop(out, kWBCorrectLoading + std::string(name), WBFocus::Seat, 1);
      return false;
    }
  return true;
}

/// The loading summary's first five lines: seats, baggage and their sum.
std::string SummaryHead(double seats, double bagg) {
  return std::string("Total Weight in Seats and Baggage:") + kCrLf + kCrLf +
         "    Seats:            " + NumberText(seats) + " lb." + kCrLf +
         "    Baggage:           " + NumberText(bagg) + " lb." + kCrLf +
         "    Seats + Baggage:  " + NumberText(bagg + seats) + " lb." + kCrLf;
}

/// Lines 6 to 8: with the ramp, takeoff and landing fuel (no line end after the last).
std::string SummaryFuel(double seats, double bagg, double i, double t, double u) {
  return "    Seats + Baggage + Ramp Fuel:     " + NumberText(bagg + seats + i) + " lb." + kCrLf +
         "    Seats + Baggage + T.O. Fuel:     " + NumberText((i - t) + (bagg + seats)) + " lb." +
         kCrLf +
         "    Seats + Baggage + Lnd. Fuel:     " + NumberText((i - t - u) + (bagg + seats)) +
         " lb.";
}

/// The fuel checks, each box read as its numeric prefix when its turn comes.
bool CheckFuels(WBGoOutput &out) {
  PerformanceState &s = State();
  const double i = s.InitialFuelLb[1] = BoxNumber(out.boxes.TextFuel1);
  if (i > kWBMaxInitialFuelLb || i < 0) {
    Stop(out, kWBFuelAmount, WBFocus::Fuel1);
    return false;
  }
  const double t = s.TaxiBurnFuelLb[1] = BoxNumber(out.boxes.TextFuel2);
  if (i < t) {
    Stop(out, kWBFuelBurned, WBFocus::Fuel2);
    return false;
  }
  if (t < 0) {
    Stop(out, kWBTaxiFuel, WBFocus::Fuel2);
    return false;
  }
  const double u = s.TaxiBurnFuelLb[2] = BoxNumber(out.boxes.TextFuel3);
  if ((i - t) < u || t <= 0) {
    Stop(out, kWBFuelBurned, WBFocus::Fuel2);
    return false;
  }
  // A negative fuel burned would land heavier than the aircraft took off.
  if (u < 0) {
    Stop(out, kWBFuelBurned, WBFocus::Fuel3);
    return false;
  }
  return true;
}

void RoundCGsAndLimits() {
  PerformanceState &s = State();
  for (double *x :
       {&s.RampCGPctMAC, &s.ZFWCGPctMAC, &s.TOWCGPctMAC, &s.LDWCGPctMAC, &s.RampFwdLimitPctMAC,
        &s.ZFWFwdLimitPctMAC, &s.TOWFwdLimitPctMAC, &s.LDWFwdLimitPctMAC, &s.RampAftLimitPctMAC,
        &s.ZFWAftLimitPctMAC, &s.TOWAftLimitPctMAC, &s.LDWAftLimitPctMAC})
    *x = R1(*x);
}

bool Outside(double cg, double fwd, double aft) { return cg < fwd || cg > aft; }

/// Weights (unrounded) against their maxima, CGs (rounded) against their
/// limits; every check runs whatever the earlier ones found.
void JudgeLimits(WBGoOutput &out) {
  const PerformanceState &s = State();
  const auto flag = [&](bool exceeded, bool *red, const char *message) {
    if (!exceeded)
      return;
    out.warning_visible = true;
    if (red)
      *red = true;
    if (message)
      out.messages.push_back(message);
  };
  flag(s.RampWeightLb > s.MaxRampWeightLb, nullptr, kWBMaxRampWeight);
  flag(s.TOWLb > s.MaxTakeoffWeightLb, &out.red.TextTOW, nullptr);
  flag(s.LDWLb > s.MaxLandingWeightLb, &out.red.TextLndW, nullptr);
  flag(s.ZFWLb > s.MaxZeroFuelWeightLb, &out.red.TextZFW, nullptr);
  flag(Outside(s.RampCGPctMAC, s.RampFwdLimitPctMAC, s.RampAftLimitPctMAC), nullptr, kWBRampCG);
  flag(Outside(s.ZFWCGPctMAC, s.ZFWFwdLimitPctMAC, s.ZFWAftLimitPctMAC), &out.red.LabelLegend3,
       nullptr);
  flag(Outside(s.TOWCGPctMAC, s.TOWFwdLimitPctMAC, s.TOWAftLimitPctMAC), &out.red.LabelLegend1,
       nullptr);
  flag(Outside(s.LDWCGPctMAC, s.LDWFwdLimitPctMAC, s.LDWAftLimitPctMAC), &out.red.LabelLegend2,
       nullptr);
}

} // namespace

WBGoOutput WBGo(const WBGoInput &in) {
  PerformanceState &s = State();
  WBGoOutput out;
  out.boxes = in.boxes;
  if (out.boxes.TextBOW.empty()) {
    out.boxes.TextBOW = "0";
    Stop(out, kWBCheckBOW, WBFocus::None);
    return out;
  }
  if (out.boxes.TextBOWarm.empty()) {
    out.boxes.TextBOWarm = "0";
    Stop(out, kWBCheckBOWArm, WBFocus::None);
    return out;
  }
  out.colours_set = true; // every text back to the day colour
  if (!ReadLoading(in, out) || !CheckStationsFinite(in, out))
    return out;

  double seats = 0, bagg = 0;
  for (int i = 1; i <= SeatsInUse(); ++i)
    seats += s.SeatLoadLb[i];
  for (int i = 1; i <= BaggAreasInUse(); ++i)
    bagg += s.BaggLoadLb[i];
  s.SeatsTotalLb = seats;
  s.BaggTotalLb = bagg;
  s.WBSummaryText = SummaryHead(seats, bagg);
  // A loading that weighs nothing (or less) has no centre of gravity.
  if (!(s.BOWLb + seats + bagg > 0)) {
    Stop(out, kWBZeroFuelWeight, WBFocus::Seat, 1);
    return out;
  }
  if (!CheckFuels(out))
    return out;
  s.FuelBurnedLb = s.TaxiBurnFuelLb[2];
  s.WBSummaryText +=
      SummaryFuel(seats, bagg, s.InitialFuelLb[1], s.TaxiBurnFuelLb[1], s.FuelBurnedLb);

  const PerformanceState before = s;
  CalcWeightBalance();
  if (!CheckResultsFinite(out)) {
    s = before;
    return out;
  }
  out.chart = WeightLinesChart(in.frame, out.boxes.TextBOW, in.wb_fresh);
  RoundCGsAndLimits();
  out.completed = true;
  out.TextTOW = NumberText(R0(s.TOWLb));
  out.TextLndW = NumberText(R0(s.LDWLb));
  out.TextZFW = NumberText(R0(s.ZFWLb));
  JudgeLimits(out);
  out.TextTrim20 = NumberText(s.TrimFlaps20);
  out.TextTrim12 = NumberText(s.TrimFlaps12);
  out.TextTrim0 = NumberText(s.TrimFlaps0);
  out.focus = WBFocus::Seat;
  out.focus_index = 1;
  return out;
}

void FillSeats170(WBLoadingBoxes &boxes) {
  for (int i = 1; i <= SeatsInUse(); ++i)
    boxes.TextSeat1[i] = "170";
}

CGWeightLines WBClearAll(WBLoadingBoxes &boxes, const CGChartFrame &frame) {
  PerformanceState &s = State();
  for (int i = 1; i <= SeatsInUse(); ++i)
    boxes.TextSeat1[i] = "0";
  for (int i = 1; i <= BaggAreasInUse(); ++i)
    boxes.TextBagg1[i] = "0";
  boxes.TextFuel1 = boxes.TextFuel2 = boxes.TextFuel3 = "0";
  s.TOWCGPctMAC = s.LDWCGPctMAC = s.ZFWCGPctMAC = 41.0;
  s.TOWLb = s.MaxTakeoffWeightLb;
  s.LDWLb = s.MaxLandingWeightLb;
  s.ZFWLb = s.MaxZeroFuelWeightLb;
  return WeightLinesChart(frame, boxes.TextBOW, true);
}

} // namespace zarn
