#pragma once
// Whole flaps-0 takeoffs on wet ice (runway condition 4) whose figures follow
// by hand from the rows the wet-ice charts state at 15 degC, each with its
// reckoning. At 15 degC, standard altimeter, all stopping aids operative,
// anti-ice off, level and calm unless the case says otherwise; V2 (shown as
// Vfto) comes from the slush-group V2 charts' rows. Vmcg at 15 degC is 108.07
// kt at sea level, 109.59 at 2000 ft, 109.11 at 2250 ft, 103.05 at 5500 ft,
// 102.14 at 6000 ft, 101.38 at 6500 ft, 99.11 at 8000 ft and 95.73 kt at
// 10000 ft. The contaminated distance exceeds the dry one in every case, so
// it is the distance shown. Run on the charts' doubles (their 15 degC rows at
// every temperature) and, once the charts are made, on the made tables.

#include <vector>

#include "tests/contaminated_takeoff/contaminated_takeoff_fixture.h"

namespace zarn {

/// Cases read from the low charts (bands 0 to 6000 ft, below 6000 ft).
inline std::vector<Flaps0Takeoff> WetIceLowBandTakeoffs() {
  return {
      // Band 0, 30000 lb (row 7): distance 9412 ft, V1 114, VR 137, V2 153 kt;
      // V1 lies above Vmcg + 5 (113.07), so it stands.
      {"sea level, 30000 lb", "0", "12000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  9412 (ft)\r\n", 114,
       137, 153},
      // The same with the altimeter at 30.42 inHg: a pressure altitude near
      // -500 ft, read as 0 ft, so the figures are band 0's (taken as it comes,
      // band -1000, which no chart holds, would halve them).
      {"below sea level: read as sea level", "0", "12000", "0", "0", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  9412 (ft)\r\n", 114, 137, 153, "15", "30.42"},
      // 10 kt headwind: 9412 ft + 10 x (9.90118 - 0.00455995 x 9412) ft/kt
      // = 9081.83 ft; V1 stands, so no second pass.
      {"sea level, 30000 lb, 10 kt headwind", "0", "12000", "0", "10", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  9082 (ft)\r\n", 114, 137, 153},
      // 2250 ft, 30000 lb: a quarter of the way from band 2000 to 3000:
      // 9769 + 182 / 4 = 9814.5 ft, V1 110 - 2 / 4 = 109.5, below Vmcg + 5,
      // so V1 is raised to 114.11; VR 138, V2 153 + 1 / 4 kt. The second pass
      // runs but changes nothing on a level runway without wind.
      {"2250 ft, 30000 lb: between two bands, V1 at Vmcg + 5", "2250", "12000", "0", "0",
       "30000", "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  9815 (ft)\r\n", 114, 138, 153},
      // 2000 ft, 25000 lb (row 12): 8924 ft; the chart's V1 of 110 kt lies
      // below Vmcg (109.59) + 5, so V1 is raised to 115; VR 123, V2 140 kt.
      {"2000 ft, 25000 lb: V1 at Vmcg + 5", "2000", "12000", "0", "0", "25000",
       "Weight Not Limited!", "Max TOW Allowed ........ 25000 (lb)\r\n",
       "Takeoff Distance .......  8924 (ft)\r\n", 115, 123, 140},
      // The same with a 5 kt tailwind: the first pass adds 5 x 112.279 ft/kt
      // (-17.62947 + 0.019966 x 8924 - 6.061e-7 x 8924^2) for 9485.39 ft, the
      // wet-ice second pass 5 x 166.441 ft/kt (-24.95593 + 0.0201781 x
      // 9485.39, its piece from 8500 ft) for 10317.60 ft.
      {"2000 ft, 25000 lb, 5 kt tailwind: the ice second pass", "2000", "12000", "0", "-5",
       "25000", "Weight Not Limited!", "Max TOW Allowed ........ 25000 (lb)\r\n",
       "Takeoff Distance ......  10318 (ft)\r\n", 115, 123, 140},
      // Runway 9000 ft at sea level: band 0 gives 9095 ft at 28000 lb and 8930
      // ft at 27000 lb, so the runway admits 27000 + 1000 x 70 / 165 =
      // 27424.2 lb and the distance shown is the runway length. At that weight
      // V1 114 (both rows, above Vmcg + 5), VR 128 + 3 x 0.4242 = 129.3, V2 146
      // + 2 x 0.4242 = 146.8 kt.
      {"field length limited", "0", "9000", "0", "0", "35650", "Field Length Limited!",
       "Max TOW Allowed ........ 27424 (lb)\r\n", "Takeoff Distance .......  9000 (ft)\r\n", 114,
       129, 147},
      // 5500 ft, 28000 lb: the low chart's bands 5000 and 6000, halfway:
      // (9988 + 10192) / 2 = 10090 ft, V1 (104 + 102) / 2 = 103, raised to
      // Vmcg + 5 = 108.05; VR (133 + 134) / 2 = 133.5, V2 148 kt (both bands).
      {"5500 ft, 28000 lb: low chart, bands 5000 and 6000", "5500", "14000", "0", "0", "28000",
       "Weight Not Limited!", "Max TOW Allowed ........ 28000 (lb)\r\n",
       "Takeoff Distance ......  10090 (ft)\r\n", 108, 134, 148},
      // 5999 ft, 30000 lb: the low chart's bands 5000 and 6000 at 0.999:
      // 10912 + 848 x 0.999 = 11759.2 ft, V1 109 + 3 x 0.999 = 112.0 (above
      // Vmcg + 5), VR 140.0, V2 154 kt: the 6000-ft figures but for the last
      // foot of distance.
      {"5999 ft, 30000 lb: just below the high chart", "5999", "14000", "0", "0", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance ......  11759 (ft)\r\n", 112, 140, 154},
  };
}

/// Cases read from the high charts (bands 6000 to 10000 ft, from 6000 ft).
inline std::vector<Flaps0Takeoff> WetIceHighBandTakeoffs() {
  return {
      // 6000 ft, 30000 lb: the high chart's band 6000, 11760 ft; V1 112, VR
      // 140, V2 154 kt. The climb limit (32988 lb) lies above.
      {"6000 ft, 30000 lb", "6000", "14000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance ......  11760 (ft)\r\n", 112,
       140, 154},
      // 6500 ft, 29000 lb: the high chart's bands 6000 and 7000, halfway:
      // (10899 + 11778) / 2 = 11338.5 ft, V1 (106 + 110) / 2 = 108 (above
      // Vmcg + 5 = 106.38), VR 137, V2 151 kt (both bands).
      {"6500 ft, 29000 lb: high chart, bands 6000 and 7000", "6500", "16000", "0", "0", "29000",
       "Weight Not Limited!", "Max TOW Allowed ........ 29000 (lb)\r\n",
       "Takeoff Distance ......  11339 (ft)\r\n", 108, 137, 151},
      // 8000 ft: the contaminated climb limit, its 8000-ft row at 15 degC,
      // 30732 lb. Band 8000 at that weight: 13775 + 1107 x 0.732 = 14585.3 ft,
      // V1 119 + 5 x 0.732 = 122.7, VR 141 + 3 x 0.732 = 143.2, V2 154 + 3 x
      // 0.732 = 156.2 kt.
      {"climb limited", "8000", "18000", "0", "0", "35650", "Climb Limited!",
       "Max TOW Allowed ........ 30732 (lb)\r\n", "Takeoff Distance ......  14585 (ft)\r\n", 123,
       143, 156},
      // 10000 ft, 27000 lb (row 10): 12717 ft, V1 108, VR 132, V2 145 kt; the
      // climb limit there is 28491 lb.
      {"10000 ft, 27000 lb", "10000", "18000", "0", "0", "27000", "Weight Not Limited!",
       "Max TOW Allowed ........ 27000 (lb)\r\n", "Takeoff Distance ......  12717 (ft)\r\n", 108,
       132, 145},
      // 10000 ft, 24000 lb (row 13): 10224 ft; the chart's V1 of 94 kt lies
      // below Vmcg (95.73) + 5, so V1 is raised to 101; VR 123, V2 136 kt.
      {"10000 ft, 24000 lb: V1 at Vmcg + 5", "10000", "18000", "0", "0", "24000",
       "Weight Not Limited!", "Max TOW Allowed ........ 24000 (lb)\r\n",
       "Takeoff Distance ......  10224 (ft)\r\n", 101, 123, 136},
  };
}

} // namespace zarn
