// The network module's entry.
#include <QtGlobal>

#include "airport_db/network_module.h"
#include "airport_db/qt_fetcher.h"

extern "C" Q_DECL_EXPORT zarn::Fetcher *zarn_new_network_fetcher() { return new zarn::QtFetcher; }
