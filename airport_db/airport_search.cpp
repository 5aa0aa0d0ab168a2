#include "airport_db/airport_search.h"

#include <vector>

#include "airport_db/db_format.h"
#include "core/seqfile.h"

namespace zarn {
namespace {

void ClearAirport(AirportSearch &out) {
  for (std::string &f : out.AirportRec)
    f.clear();
}

void ClearRunways(AirportSearch &out) {
  for (auto &rwy : out.RwyField)
    for (std::string &f : rwy)
      f.clear();
  out.NumRunways = 0;
}

// Reads the airport file until the first line whose field 3 is `key`.
bool FindAirport(std::string_view content, std::string_view key, AirportSearch &out) {
  std::vector<std::string> rec;
  for (std::string_view line : StoredLines(content)) {
    if (!ReadRecord(line, kAirportFields, false, rec) || rec[3] != key)
      continue;
    for (int n = 1; n <= kAirportFields; ++n)
      out.AirportRec[static_cast<size_t>(n)] = std::move(rec[static_cast<size_t>(n)]);
    return true;
  }
  return false;
}

// Every runway line of the airport, in file order; lines past the tenth are
// not kept (the window lists ten runways).
void FindRunways(std::string_view content, std::string_view runway_key, AirportSearch &out) {
  std::vector<std::string> rec;
  for (std::string_view line : StoredLines(content)) {
    if (!ReadRecord(line, kRunwayFields, true, rec) || rec[1] != runway_key)
      continue;
    if (out.NumRunways == kMaxRunways)
      break;
    auto &rwy = out.RwyField[static_cast<size_t>(++out.NumRunways)];
    for (int n = 1; n <= kRunwayFields; ++n)
      rwy[static_cast<size_t>(n)] = std::move(rec[static_cast<size_t>(n)]);
  }
}

} // namespace

DbReadError FirstSearch(std::string_view key, const std::string &airport_path,
                        const std::string &runway_path, AirportSearch &out) {
  ClearAirport(out);
  ClearRunways(out);
  out.ArptNotFound = -1;
  out.RwyNotFound = -1;

  const std::optional<std::string> airports = ReadWholeFile(airport_path);
  if (!airports)
    return DbReadError::AirportFile;
  // An empty key would match a line without an identifier; no airport has one.
  if (key.empty() || !FindAirport(*airports, key, out))
    return DbReadError::None;
  out.ArptNotFound = 0;
  std::string &notam = out.AirportRec[18];
  if (notam == "Y")
    notam = "Yes";
  else if (notam == "N")
    notam = "No";

  const std::optional<std::string> runways = ReadWholeFile(runway_path);
  if (!runways) {
    ClearAirport(out);
    out.ArptNotFound = -1;
    return DbReadError::RunwayFile;
  }
  FindRunways(*runways, out.AirportRec[2], out);
  out.RwyNotFound = out.NumRunways == 0 ? -1 : 0;
  return DbReadError::None;
}

} // namespace zarn
