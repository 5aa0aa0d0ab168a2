/*
 * Forwards each fetch to an object made by a shared library, which is loaded on the first Get and
 * then reused.
 */
#include "airport_db/network_fetcher.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>
#include <cstdio>

#include "airport_db/network_module.h"

namespace zarn {

std::string NetworkModulePath() {
  return (QCoreApplication::applicationDirPath() + "/" + kNetworkModuleFile).toStdString();
}

NetworkFetcher::NetworkFetcher(std::string module_path) : module_path_(std::move(module_path)) {}

NetworkFetcher::~NetworkFetcher() = default;

FetchReply NetworkFetcher::Get(const std::string &url, int timeout_ms) {
  if (!tried_) {
    // Set before the attempt, so a failed load is not repeated. Every later Get then returns the
    // default reply, ok false and status 0, which the updater judges as Failed.
    tried_ = true;
    // Once loaded, the module stays: its Qt Network keeps threads of its own.
    QLibrary module(QString::fromStdString(module_path_));
    using Entry = Fetcher *(*)();
    if (auto entry = reinterpret_cast<Entry>(module.resolve(kNetworkModuleEntry)))
      loaded_.reset(entry());
    else
      std::fprintf(stderr, "zarn: no network module: %s\n", module.errorString().toUtf8().constData());
  }
  return loaded_ ? loaded_->Get(url, timeout_ms) : FetchReply{};
}

} // namespace zarn
