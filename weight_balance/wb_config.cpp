/*
 * Turns the 109-line station file into a WBConfig and back, and carries station arms and counts
 * between a WBConfig and the shared state. ParseWBConfig and SerializeWBConfig must walk the lines
 * in the same order, because a value is known only by its position. Reading a file leaves the
 * state alone until ApplyWBConfigToState is called. Before a write, TakeArmsAndCountsFromState or
 * TakeStationBoxes fills in the arms and counts and decides, through arms_as_numbers, how the arm
 * lines are written.
 */
#include "weight_balance/wb_config.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/seqfile.h"
#include "weight_balance/strict_number.h"

namespace zarn {

namespace {

constexpr int kSeats = 24, kBaggAreas = 10;

std::string FilePath(const std::string &folder, const char *name) { return folder + "/" + name; }

// Callers pass the address of element [1], since [0] is unused; count must not reach past the
// array's end.
void Texts(SeqWriter &w, const std::string *first, int count) {
  for (int i = 0; i < count; ++i)
    w.Text(OneLineText(first[i]));
}

void Arms(SeqWriter &w, const std::string *first, int count, bool as_numbers) {
  for (int i = 0; i < count; ++i) {
    if (!as_numbers) {
      w.Text(OneLineText(first[i]));
      continue;
    }
    const auto arm = ArmValue(first[i]);
    // An arm text that is not a number still has to fill its line, so it is written as 0; leaving
    // it out would shift the values after it.
    w.Real(arm.value_or(0));
  }
}

/// A count line: a whole number (halves to even), bounded; none otherwise.
std::optional<int> CountLine(std::string_view line, int max) {
  const auto v = ReadInt16(UnquoteText(line));
  if (!v)
    return std::nullopt;
  return BoundedCount(*v, max);
}

} // namespace

int BoundedCount(double count, int max) {
  if (!(count >= 1)) // also a value that is not a number
    return 1;
  // The upper bound is tested before the cast because converting a double beyond the range of int
  // is undefined. The cast drops the fraction: 3.9 with a max of 24 gives 3.
  return count > max ? max : static_cast<int>(count);
}

std::optional<double> ArmValue(std::string_view text) { return StrictNumber(text); }

std::string SerializeWBConfig(const WBConfig &c) {
  SeqWriter w;
  w.Text(OneLineText(c.BOW));
  w.Text(OneLineText(c.BOWArm));
  Texts(w, &c.SeatLoad[1], kSeats);
  Texts(w, &c.SeatName[1], kSeats);
  Arms(w, &c.SeatArm[1], kSeats, c.arms_as_numbers);
  Texts(w, &c.BaggLoad[1], kBaggAreas);
  Texts(w, &c.BaggName[1], kBaggAreas);
  Arms(w, &c.BaggArm[1], kBaggAreas, c.arms_as_numbers);
  Texts(w, &c.Fuel[1], 3);
  w.Int(c.NumSeats.value_or(1));
  w.Int(c.NumBaggAreas.value_or(1));
  return w.Content();
}

std::optional<WBConfig> ParseWBConfig(std::string_view content) {
  const std::vector<std::string> lines = SplitLines(content);
  // The reads below do not check their index and take 2 + 3 × 24 + 3 × 10 + 3 + 2 = 109 lines, so
  // this test keeps them in range. Further lines are ignored.
  if (lines.size() < static_cast<size_t>(kWBConfigLines))
    return std::nullopt;
  size_t n = 0;
  const auto next = [&] { return UnquoteText(lines[n++]); };
  WBConfig c;
  c.BOW = next();
  c.BOWArm = next();
  for (auto *group : {&c.SeatLoad, &c.SeatName, &c.SeatArm})
    for (int i = 1; i <= kSeats; ++i)
      (*group)[i] = next();
  for (auto *group : {&c.BaggLoad, &c.BaggName, &c.BaggArm})
    for (int i = 1; i <= kBaggAreas; ++i)
      (*group)[i] = next();
  for (int i = 1; i <= 3; ++i)
    c.Fuel[i] = next();
  c.NumSeats = CountLine(lines[n++], kSeats);
  c.NumBaggAreas = CountLine(lines[n++], kBaggAreas);
  c.arms_as_numbers = !lines[50].empty() && lines[50].front() != '"';
  return c;
}

WBConfig ReadWBConfig(const std::string &folder) {
  if (const auto content = ReadWholeFile(FilePath(folder, kWBConfigFile)))
    if (auto c = ParseWBConfig(*content))
      return *c;
  return ShippedWBConfig();
}

bool WriteWBConfig(const std::string &folder, const WBConfig &c) {
  return WriteFileAtomic(FilePath(folder, kWBConfigFile), SerializeWBConfig(c));
}

void ApplyWBConfigToState(const WBConfig &c) {
  PerformanceState &s = State();
  for (int i = 1; i <= kSeats; ++i)
    if (const auto arm = ArmValue(c.SeatArm[i]))
      s.SeatArmIn[i] = *arm;
  for (int i = 1; i <= kBaggAreas; ++i)
    if (const auto arm = ArmValue(c.BaggArm[i]))
      s.BaggArmIn[i] = *arm;
  // The smaller of the two maxima applies: with MaxSeats at 12, a count of 20 becomes 12.
  if (c.NumSeats)
    s.NumSeats = BoundedCount(*c.NumSeats, std::min(s.MaxSeats, kSeats));
  if (c.NumBaggAreas)
    s.NumBaggAreas = BoundedCount(*c.NumBaggAreas, std::min(s.MaxBaggAreas, kBaggAreas));
}

void TakeArmsAndCountsFromState(WBConfig &c) {
  const PerformanceState &s = State();
  for (int i = 1; i <= kSeats; ++i)
    c.SeatArm[i] = NumberText(s.SeatArmIn[i]);
  for (int i = 1; i <= kBaggAreas; ++i)
    c.BaggArm[i] = NumberText(s.BaggArmIn[i]);
  c.NumSeats = BoundedCount(s.NumSeats, std::min(s.MaxSeats, kSeats));
  c.NumBaggAreas = BoundedCount(s.NumBaggAreas, std::min(s.MaxBaggAreas, kBaggAreas));
  c.arms_as_numbers = true;
}

void TakeStationBoxes(WBConfig &c, std::string_view seat_count, std::string_view bagg_count) {
  PerformanceState &s = State();
  // The box is a reference into the WBConfig, so a "0" filled in here is also what a later write
  // saves.
  const auto take = [](std::string &box, double &arm) {
    if (box.empty())
      box = "0";
    arm = BoxNumber(box);
  };
  for (int i = 1; i <= kSeats; ++i)
    take(c.SeatArm[i], s.SeatArmIn[i]);
  for (int i = 1; i <= kBaggAreas; ++i)
    take(c.BaggArm[i], s.BaggArmIn[i]);
  // Rounding comes first because BoundedCount cuts the fraction off: "7.6" becomes 8, where the
  // cut alone would give 7.
  s.NumSeats = BoundedCount(std::nearbyint(BoxNumber(seat_count)), std::min(s.MaxSeats, kSeats));
  s.NumBaggAreas =
      BoundedCount(std::nearbyint(BoxNumber(bagg_count)), std::min(s.MaxBaggAreas, kBaggAreas));
  c.NumSeats = s.NumSeats;
  c.NumBaggAreas = s.NumBaggAreas;
  c.arms_as_numbers = false;
}

bool BackupWBConfig(const std::string &folder) {
  const auto content = ReadWholeFile(FilePath(folder, kWBConfigFile));
  // The content is copied without being parsed, so a file that is too short for ParseWBConfig is
  // copied as well.
  return content && WriteFileAtomic(FilePath(folder, kWBConfigBackupFile), *content);
}

bool RestoreWBConfig(const std::string &folder) {
  const auto content = ReadWholeFile(FilePath(folder, kWBConfigBackupFile));
  return content && WriteFileAtomic(FilePath(folder, kWBConfigFile), *content);
}

} // namespace zarn
