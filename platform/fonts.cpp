#include "platform/fonts.h"

namespace zarn::platform {

void InstallFontSubstitutions() {
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Verdana", "DejaVu Sans");
  QFont::insertSubstitution("Courier New", "Liberation Mono");
  QFont::insertSubstitution("Courier", "Liberation Mono");
}

QFont QtFont(const Font &f) {
  QFont q(QString::fromStdString(f.name));
  q.setPointSizeF(f.size);
  q.setBold(f.bold);
  if (f.name.rfind("Courier", 0) == 0) {
    q.setStyleHint(QFont::TypeWriter);
    q.setFixedPitch(true);
  }
  return q;
}

} // namespace zarn::platform
