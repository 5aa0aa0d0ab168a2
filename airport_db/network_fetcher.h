#pragma once
// The update server's files through the network module, which holds all of
// the program's use of Qt Network: it is loaded on the first fetch, so a
// program that never updates never loads the network libraries.

#include <memory>
#include <string>

#include "airport_db/db_update.h"

namespace zarn {

/// The module beside the program (its file name, in the program's folder).
std::string NetworkModulePath();

class NetworkFetcher : public Fetcher {
public:
  explicit NetworkFetcher(std::string module_path = NetworkModulePath());
  ~NetworkFetcher() override;
  /// A module that cannot be loaded answers as an unreachable server.
  FetchReply Get(const std::string &url, int timeout_ms) override;

private:
  std::string module_path_;
  std::unique_ptr<Fetcher> loaded_;
  bool tried_ = false;
};

} // namespace zarn
