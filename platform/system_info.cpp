/*
 * Gives the primary screen's usable height in twips, or 0 without a screen, and ties Qt's stack of
 * override cursors to object lifetime.
 */
#include "platform/system_info.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/units.h"

namespace zarn::platform {

int WorkAreaHeight() {
  const QScreen *s = QGuiApplication::primaryScreen();
  return s ? Twips(s->availableGeometry().height()) : 0;
}

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace zarn::platform
