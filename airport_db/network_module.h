#pragma once
// What the program and its network module agree on: the module's file name
// and its one entry, which makes the fetcher on Qt Network.

#include "airport_db/db_update.h"

extern "C" zarn::Fetcher *zarn_new_network_fetcher();

namespace zarn {
inline constexpr const char *kNetworkModuleFile = "libzarn_network.so";
inline constexpr const char *kNetworkModuleEntry = "zarn_new_network_fetcher";
} // namespace zarn
