#pragma once
// Whole flaps-0 takeoffs on compacted snow (runway condition 3) whose figures
// follow by hand from the rows the compacted-snow charts state at 15 degC,
// each with its reckoning. At 15 degC, standard altimeter, all stopping aids
// operative, anti-ice off, level and calm unless the case says otherwise; V2
// (shown as Vfto) comes from the slush-group V2 charts' rows. The
// contaminated distance exceeds the dry one in every case, so it is the
// distance shown. Run on the charts' doubles (their 15 degC rows at every
// temperature) and, once the charts are made, on the made tables.

#include <vector>

#include "tests/contaminated_takeoff/contaminated_takeoff_fixture.h"

namespace zarn {

/// Cases read from the low charts (bands 0 to 6000 ft, below 6000 ft).
inline std::vector<Flaps0Takeoff> CompactedSnowLowBandTakeoffs() {
  return {
      // Band 0, 30000 lb (row 7): distance 5960 ft, V1 122, VR 137, V2 153 kt;
      // Vmcg there lies below V1 - 5, so V1 stands.
      {"sea level, 30000 lb", "0", "12000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  5960 (ft)\r\n", 122,
       137, 153},
      // 10 kt headwind: 5960 ft + 10 x (9.90114 - 0.00455995 x 5960) ft/kt
      // = 5787.24 ft.
      {"sea level, 30000 lb, 10 kt headwind", "0", "12000", "0", "10", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  5787 (ft)\r\n", 122, 137, 153},
      // 2250 ft, 30000 lb: a quarter of the way from band 2000 to 3000:
      // 6856 + 520 / 4 = 6986 ft, V1 125 + 2 / 4 = 125.5, VR 138, V2 153 kt.
      {"2250 ft, 30000 lb: between two bands", "2250", "12000", "0", "0", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  6986 (ft)\r\n", 126, 138, 153},
      // 2000 ft, 25000 lb (row 12): 5143 ft; the chart's V1 of 110 kt lies
      // below Vmcg (110) + 5, so V1 is raised to 115; VR 123, V2 140 kt. The
      // second pass runs but changes nothing on a level runway without wind.
      {"2000 ft, 25000 lb: V1 at Vmcg + 5", "2000", "12000", "0", "0", "25000",
       "Weight Not Limited!", "Max TOW Allowed ........ 25000 (lb)\r\n",
       "Takeoff Distance .......  5143 (ft)\r\n", 115, 123, 140},
      // The same with a 5 kt tailwind: the first pass adds 5 x 78.0439 ft/kt
      // (-67.96787 + 0.0042726 x 5143 - 1.2117e-6 x 5143^2) for 5533.22 ft,
      // the compacted-snow second pass 5 x 74.9663 ft/kt (-13.89553 +
      // 0.0160597 x 5533.22) for 5908.05 ft.
      {"2000 ft, 25000 lb, 5 kt tailwind: the snow second pass", "2000", "12000", "0", "-5",
       "25000", "Weight Not Limited!", "Max TOW Allowed ........ 25000 (lb)\r\n",
       "Takeoff Distance .......  5908 (ft)\r\n", 115, 123, 140},
      // Runway 5500 ft at sea level: band 0 gives 5562 ft at 29000 lb and 5218
      // ft at 28000 lb, so the runway admits 28000 + 1000 x 282 / 344 =
      // 28819.8 lb and the distance shown is the runway length. At that weight
      // V1 114 + 4 x 0.8198 = 117.3, VR 131 + 3 x 0.8198 = 133.5, V2 148 + 3 x
      // 0.8198 = 150.5 kt.
      {"field length limited", "0", "5500", "0", "0", "35650", "Field Length Limited!",
       "Max TOW Allowed ........ 28819 (lb)\r\n", "Takeoff Distance .......  5500 (ft)\r\n", 117,
       133, 150},
      // 5500 ft, 28000 lb: the low chart's bands 5000 and 6000, halfway:
      // (7393 + 7937) / 2 = 7665 ft, V1 (122 + 124) / 2 = 123, VR (133 + 134)
      // / 2 = 133.5, V2 148 kt (both bands).
      {"5500 ft, 28000 lb: low chart, bands 5000 and 6000", "5500", "14000", "0", "0", "28000",
       "Weight Not Limited!", "Max TOW Allowed ........ 28000 (lb)\r\n",
       "Takeoff Distance .......  7665 (ft)\r\n", 123, 134, 148},
      // 5999 ft, 30000 lb: the low chart's bands 5000 and 6000 at 0.999:
      // 8568 + 657 x 0.999 = 9224.3 ft, V1 130 + 2 x 0.999 = 132.0, VR 140.0,
      // V2 154 kt: the 6000-ft figures but for the last foot of distance.
      {"5999 ft, 30000 lb: just below the high chart", "5999", "14000", "0", "0", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  9224 (ft)\r\n", 132, 140, 154},
  };
}

/// Cases read from the high charts (bands 6000 to 10000 ft, from 6000 ft).
inline std::vector<Flaps0Takeoff> CompactedSnowHighBandTakeoffs() {
  return {
      // 6000 ft, 30000 lb: the high chart's band 6000, 9225 ft; V1 132, VR
      // 140, V2 154 kt. The climb limit (32988 lb, its stated 6000-ft row) lies above.
      {"6000 ft, 30000 lb", "6000", "14000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  9225 (ft)\r\n", 132,
       140, 154},
      // 6500 ft, 29000 lb: the high chart's bands 6000 and 7000, halfway:
      // (8559 + 9239) / 2 = 8899 ft, V1 (128 + 129) / 2 = 128.5, VR 137, V2
      // 151 kt (both bands).
      {"6500 ft, 29000 lb: high chart, bands 6000 and 7000", "6500", "16000", "0", "0", "29000",
       "Weight Not Limited!", "Max TOW Allowed ........ 29000 (lb)\r\n",
       "Takeoff Distance .......  8899 (ft)\r\n", 129, 137, 151},
      // 8000 ft: the contaminated climb limit, its 8000-ft row at 15 degC,
      // 30732 lb. Band 8000 at that weight: 10782 + 852 x 0.732 = 11405.7 ft,
      // V1 134 + 4 x 0.732 = 136.9, VR 141 + 3 x 0.732 = 143.2, V2 154 + 3 x
      // 0.732 = 156.2 kt.
      {"climb limited", "8000", "18000", "0", "0", "35650", "Climb Limited!",
       "Max TOW Allowed ........ 30732 (lb)\r\n", "Takeoff Distance ......  11406 (ft)\r\n", 137,
       143, 156},
      // 10000 ft, 27000 lb (row 10): 9966 ft, V1 125, VR 132, V2 145 kt; the
      // climb limit there is 28491 lb.
      {"10000 ft, 27000 lb", "10000", "18000", "0", "0", "27000", "Weight Not Limited!",
       "Max TOW Allowed ........ 27000 (lb)\r\n", "Takeoff Distance .......  9966 (ft)\r\n", 125,
       132, 145},
  };
}

} // namespace zarn
