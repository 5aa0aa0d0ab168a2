#include "platform/fonts.h"

namespace zarn::platform {

void InstallFontSubstitutions() {
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Verdana", "DejaVu Sans");
  QFont::insertSubstitution("Courier New", "Liberation Mono");
  QFont::insertSubstitution("Courier", "Liberation Mono");
}

namespace {
// The narrow faces of the substitutes, at the same height.
QString NarrowFamily(const std::string &name) {
  if (name == "Verdana")
    return "DejaVu Sans Condensed";
  if (name == "MS Sans Serif" || name == "Arial")
    return "Liberation Sans Narrow";
  return QString::fromStdString(name);
}
} // namespace

QFont QtFont(const Font &f) {
  QFont q(f.narrow ? NarrowFamily(f.name) : QString::fromStdString(f.name));
  q.setPointSizeF(f.size);
  q.setBold(f.bold);
  // A prefix test, so "Courier" and "Courier New" both ask for a fixed pitch.
  if (f.name.rfind("Courier", 0) == 0) {
    q.setStyleHint(QFont::TypeWriter);
    q.setFixedPitch(true);
  }
  return q;
}

} // namespace zarn::platform
