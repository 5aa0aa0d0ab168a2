// A search through the whole shipped database, both files read anew as at
// every search, against the baseline of only reading the two files.
#include <benchmark/benchmark.h>

#include "airport_db/airport_search.h"
#include "core/seqfile.h"

namespace {

const std::string kAirports = ZARN_DATA_DIR "/Dvbhp1.hlp";
const std::string kRunways = ZARN_DATA_DIR "/Dvbhp2.hlp";

void BM_ReadBothFiles(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zarn::ReadWholeFile(kAirports));
    benchmark::DoNotOptimize(zarn::ReadWholeFile(kRunways));
  }
}
BENCHMARK(BM_ReadBothFiles)->Unit(benchmark::kMillisecond);

// The last airport of the file: every airport line and every runway line read.
void BM_SearchLastAirport(benchmark::State &state) {
  zarn::AirportSearch s;
  for (auto _ : state) {
    zarn::FirstSearch("ZYYJ", kAirports, kRunways, s);
    benchmark::DoNotOptimize(s.NumRunways);
  }
  if (s.ArptNotFound != 0)
    state.SkipWithError("the last airport of the shipped file was not found");
}
BENCHMARK(BM_SearchLastAirport)->Unit(benchmark::kMillisecond);

void BM_SearchAspen(benchmark::State &state) {
  zarn::AirportSearch s;
  for (auto _ : state) {
    zarn::FirstSearch("KASE", kAirports, kRunways, s);
    benchmark::DoNotOptimize(s.NumRunways);
  }
}
BENCHMARK(BM_SearchAspen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
