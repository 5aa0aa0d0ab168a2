// The program's fetcher loads the network module on its first fetch.
#include "airport_db/network_fetcher.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "loopback_server.h"

namespace zarn {
namespace {

using testing::LoopbackServer;

constexpr int kTimeoutMs = 1500;

// A 404 gives ok = false but keeps its status, so a caller can tell a missing file from an
// unreachable server.
TEST(NetworkFetcherTest, FetchesThroughTheModuleItLoads) {
  LoopbackServer server;
  server.File("/podatci/DBdatumc.txt", "20260217\r\n");
  server.Set("/podatci/none.txt", {LoopbackServer::Mode::Answer,
                                   LoopbackServer::Head(404, "Not Found", 4) + "gone"});
  NetworkFetcher fetcher(ZARN_NETWORK_MODULE);
  const FetchReply stamp = fetcher.Get(server.Base() + "/podatci/DBdatumc.txt", kTimeoutMs);
  EXPECT_TRUE(stamp.ok);
  EXPECT_EQ(stamp.status, 200);
  EXPECT_EQ(stamp.body, "20260217\r\n");
  const FetchReply missing = fetcher.Get(server.Base() + "/podatci/none.txt", kTimeoutMs);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
  // The server counts a request before it answers, so the number is settled once Get returns: one
  // request per call, with no retry.
  EXPECT_EQ(server.Requests(), 2);
}

TEST(NetworkFetcherTest, WithoutItsModuleTheServerIsUnreachable) {
  LoopbackServer server;
  server.File("/podatci/DBdatumc.txt", "20260217\r\n");
  const auto nowhere = std::filesystem::temp_directory_path() / "zarn_no_such_module.so";
  std::filesystem::remove(nowhere);
  NetworkFetcher fetcher(nowhere.string());
  // The second round shows that a failed load leaves the fetcher usable and gives the same empty
  // reply with status 0. The running server must see no request at all.
  for (int i = 0; i < 2; ++i) {
    const FetchReply r = fetcher.Get(server.Base() + "/podatci/DBdatumc.txt", kTimeoutMs);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.body, "");
  }
  EXPECT_EQ(server.Requests(), 0);
}

} // namespace
} // namespace zarn
