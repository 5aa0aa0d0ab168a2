/*
 * Converts between std::string and QString around Qt's clipboard and MIME database; the clipboard
 * calls need a running QApplication.
 */
#include "platform/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeDatabase>

namespace zarn::platform {

void ClipboardClear() { QApplication::clipboard()->clear(); }
void ClipboardSetText(const std::string &s) {
  QApplication::clipboard()->setText(QString::fromStdString(s));
}
std::string ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

std::optional<std::string> FileTypeDescription(const std::string &path) {
  const QFileInfo info(QString::fromStdString(path));
  // A directory stops here as well as a missing path, since isFile() is false for both.
  if (!info.isFile())
    return std::nullopt;
  return QMimeDatabase().mimeTypeForFile(info).comment().toStdString();
}

} // namespace zarn::platform
