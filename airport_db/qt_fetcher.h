#pragma once
// The update server's files over HTTP or HTTPS, on Qt Network.

#include "airport_db/db_update.h"

namespace zarn {

/// Fetches while the window keeps repainting but takes no input; gives up
/// when the whole fetch has taken the time-out, or past the largest file the
/// program reads.
class QtFetcher : public Fetcher {
public:
  FetchReply Get(const std::string &url, int timeout_ms) override;
};

} // namespace zarn
