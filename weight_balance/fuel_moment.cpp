#include "weight_balance/wb_calc.h"

#include <array>
#include <cstddef>

namespace zarn {

namespace {

// Moment of the fuel load (in·lb) at every 100 lb from 0 to 15000 lb, one row
// per thousand pounds, the hundreds across.
// clang-format off
constexpr std::array<double, 151> kFuelMomentInLb = {
    0, 43700, 87500, 131200, 173300, 214600, 255900, 297200, 338600, 380600,  // 0 lb
    422600, 464600, 506600, 548800, 591400, 634100, 676700, 719400, 762300, 805400,  // 1000 lb
    848500, 891600, 934700, 978200, 1021800, 1065400, 1109000, 1152700, 1196400, 1240200,  // 2000 lb
    1284000, 1327800, 1371600, 1415500, 1459300, 1503100, 1546900, 1590700, 1634500, 1678400,  // 3000 lb
    1722200, 1766000, 1809300, 1852500, 1895800, 1939100, 1981500, 2022000, 2062500, 2103000,  // 4000 lb
    2143500, 2184000, 2224600, 2265100, 2305000, 2344900, 2384800, 2424600, 2464300, 2504200,  // 5000 lb
    2544100, 2583900, 2623700, 2663500, 2703200, 2743000, 2782700, 2822300, 2861900, 2901400,  // 6000 lb
    2941100, 2980700, 3020300, 3059900, 3099500, 3139000, 3178400, 3217800, 3266900, 3316600,  // 7000 lb
    3366200, 3415900, 3465600, 3515300, 3565000, 3614600, 3664300, 3714000, 3763700, 3813300,  // 8000 lb
    3863000, 3912700, 3962400, 4012000, 4061700, 4111400, 4161100, 4210700, 4260400, 4310100,  // 9000 lb
    4344600, 4378000, 4410700, 4443100, 4475000, 4507200, 4539600, 4572000, 4604300, 4636500,  // 10000 lb
    4668800, 4701200, 4733700, 4766500, 4799600, 4832900, 4867000, 4902000, 4951700, 5001400,  // 11000 lb
    5051100, 5100700, 5150400, 5200100, 5249800, 5299400, 5349100, 5398800, 5448500, 5498100,  // 12000 lb
    5547800, 5597500, 5647200, 5696800, 5746500, 5796200, 5845900, 5895500, 5945200, 5994900,  // 13000 lb
    6044600, 6094200, 6143900, 6193600, 6243300, 6292900, 6342600, 6392300, 6442000, 6491600,  // 14000 lb
    6541300,  // 15000 lb
};
// clang-format on

constexpr bool Ascending() {
  for (std::size_t i = 1; i < kFuelMomentInLb.size(); ++i)
    if (!(kFuelMomentInLb[i] > kFuelMomentInLb[i - 1]))
      return false;
  return true;
}
static_assert(Ascending(), "every 100 lb of fuel adds moment");
static_assert(kFuelMomentInLb[150] == 6541300, "the table runs to 15000 lb");

constexpr double kFuelStepLb = 100;
constexpr double kTableEndLb = 15000;
constexpr double kArmBeyondTableIn = 500; // arm of fuel above the table's last breakpoint

} // namespace

double FuelMoment(double fuel) {
  const double first_arm = (kFuelMomentInLb[1] - kFuelMomentInLb[0]) / kFuelStepLb;
  if (!(fuel >= 0)) // below the table (and a value that is not a number)
    return first_arm * fuel;
  if (fuel >= kTableEndLb)
    return kFuelMomentInLb[150] + kArmBeyondTableIn * (fuel - kTableEndLb);
  // The segment from breakpoint a to a + 100: M = k × F + c, k its arm.
  auto i = static_cast<std::size_t>(fuel / kFuelStepLb);
  if (i > 149) // a quotient that rounded up to the last breakpoint
    i = 149;
  const double a = static_cast<double>(i) * kFuelStepLb;
  const double k = (kFuelMomentInLb[i + 1] - kFuelMomentInLb[i]) / kFuelStepLb;
  const double c = kFuelMomentInLb[i] - k * a;
  return k * fuel + c;
}

} // namespace zarn
