#pragma once
// A flaps-0 takeoff typed into the takeoff window (at 15 degC and 29.92 inHg
// unless the case says otherwise), and the figures it must show, for the
// whole-takeoff tests of each runway condition.

#include <gtest/gtest.h>
#include <string>

#include "takeoff/form1t.h"

namespace zarn {

/// One takeoff's inputs and the figures it must show.
struct Flaps0Takeoff {
  const char *name;
  const char *elevation, *runway_length, *slope, *wind_speed, *weight;
  const char *warning;
  const char *max_tow_line; // nullptr: not checked
  const char *distance_line;
  int v1, vr, v2; // v2: the field V2, shown as Vfto (flaps 0)
  const char *oat = "15", *altimeter = "29.92";
};

/// The flap setting of option `flaps`, anti-ice off, reversers, anti-skid and
/// auto-brakes operative; runway heading and wind from 360 (all wind is
/// headwind), the case's altimeter setting and temperature, the proposed
/// weight ticked, the runway condition of list entry `condition`, boxes 9 and
/// 10 (SID or obstacle, when the window asks for one) as given; then Go.
inline void GoTakeoff(Form1T &t, const Flaps0Takeoff &c, int condition,
                      platform::OptionButton &flaps, const char *box9 = "0",
                      const char *box10 = "0") {
  const char *box[14] = {"",    c.elevation,  "360", c.runway_length, c.slope, c.altimeter, c.oat,
                         "360", c.wind_speed, box9,  box10,           "0",     "0",     c.weight};
  for (int i = 1; i <= 13; ++i)
    t.Text1(i).SetText(box[i]);
  flaps.SetValue(true);
  t.OptionEAI1->SetValue(true);
  t.OptionTR2->SetValue(true);
  t.OptionASK2->SetValue(true);
  t.OptionAB2->SetValue(true);
  t.Combo1->SetListIndex(condition);
  t.CheckWeight(1).SetValue(true);
  t.CommandGo1Click();
}

/// Flaps 0 (see GoTakeoff).
inline void GoFlaps0(Form1T &t, const Flaps0Takeoff &c, int condition, const char *box9 = "0",
                     const char *box10 = "0") {
  GoTakeoff(t, c, condition, *t.OptionFlaps1, box9, box10);
}

/// A speed line of the output: the dots fill the field up to the speed's
/// digits, so a two-digit speed has one dot more.
inline std::string SpeedLine(const char *name, int kt) {
  const std::string digits = std::to_string(kt);
  return std::string(" ") + name + " " + std::string(13 - digits.size(), '.') + " " + digits + " (Kts)\r\n";
}

/// The warning, the maximum weight (when the case names it), the distance,
/// V1 and VR shown are the case's.
inline void ExpectDistanceAndSpeeds(Form1T &t, const Flaps0Takeoff &c) {
  const std::string a = t.TextOutputA->Text();
  const std::string b = t.TextOutputB->Text();
  EXPECT_EQ(t.LabelWarning->Caption(), c.warning);
  if (c.max_tow_line) {
    EXPECT_EQ(a.rfind(c.max_tow_line, 0), 0u) << a;
  }
  EXPECT_NE(a.find(c.distance_line), std::string::npos) << a;
  EXPECT_EQ(b.rfind(SpeedLine("V1", c.v1) + SpeedLine("VR", c.vr), 0), 0u) << b;
}

/// The warning, the distance and the speeds shown are the case's. The V2
/// line shows V2 at the level-off altitude and temperature; the field V2 is
/// the Vfto line.
inline void ExpectFigures(Form1T &t, const Flaps0Takeoff &c) {
  ExpectDistanceAndSpeeds(t, c);
  const std::string b = t.TextOutputB->Text();
  EXPECT_NE(b.find(" Vfto......... " + std::to_string(c.v2) + " (Kts)\r\n"), std::string::npos)
      << b;
}

} // namespace zarn
