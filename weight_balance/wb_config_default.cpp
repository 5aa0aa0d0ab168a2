#include "weight_balance/wb_config.h"

#include "core/numbers.h"

namespace zarn {

namespace {

struct Station {
  const char *name;
  double arm_in; // from the reference datum
};

// The cabin as delivered: two crew seats, a forward and an aft club of four,
// then the further seats of the high-density layouts and the divan.
constexpr Station kSeats[24] = {
    {"Pilot", 210},       {"Co-Pilot", 210},    {"Club Seat 1", 330}, {"Club Seat 2", 330},
    {"Club Seat 3", 370}, {"Club Seat 4", 370}, {"Aft Club 1", 410},  {"Aft Club 2", 410},
    {"Aft Club 3", 445},  {"Aft Club 4", 445},  {"Seat 11", 330},     {"Seat 12", 370},
    {"Seat 13", 410},     {"Seat 14", 445},     {"Seat 15", 330},     {"Seat 16", 370},
    {"Seat 17", 410},     {"Seat 18", 445},     {"Seat 19", 330},     {"Seat 20", 370},
    {"Seat 21", 410},     {"Seat 22", 445},     {"Divan Fwd", 470},   {"Divan Aft", 470},
};

// Nose compartment (225 lb), aft cabin closet (210 lb), tailcone (1000 lb),
// then spare areas at the aft cabin.
constexpr Station kBaggAreas[10] = {
    {"Front", 110},     {"Rear", 480},       {"Tailcone", 560},  {"Baggage 4", 480},
    {"Baggage 5", 480}, {"Baggage 6", 480},  {"Baggage 7", 480}, {"Baggage 8", 480},
    {"Baggage 9", 480}, {"Baggage 10", 480},
};

} // namespace

WBConfig ShippedWBConfig() {
  WBConfig c;
  c.BOW = "20500";  // lb
  c.BOWArm = "426"; // in, 29.5 %MAC
  for (int i = 1; i <= 24; ++i) {
    c.SeatLoad[i] = i <= 4 ? "170" : "0"; // crew and two passengers
    c.SeatName[i] = kSeats[i - 1].name;
    c.SeatArm[i] = NumberText(kSeats[i - 1].arm_in);
  }
  for (int i = 1; i <= 10; ++i) {
    c.BaggLoad[i] = "0";
    c.BaggName[i] = kBaggAreas[i - 1].name;
    c.BaggArm[i] = NumberText(kBaggAreas[i - 1].arm_in);
  }
  c.Fuel[1] = "5000";
  c.Fuel[2] = "200";
  c.Fuel[3] = "3000";
  c.NumSeats = 10;
  c.NumBaggAreas = 3;
  c.arms_as_numbers = true;
  return c;
}

} // namespace zarn
