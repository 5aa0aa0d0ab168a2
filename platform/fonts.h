#pragma once
#include <QFont>

#include "platform/controls.h"

namespace zarn::platform {

/// The design fonts on metric-compatible Debian fonts; output boxes stay
/// fixed-pitch.
QFont QtFont(const Font &f);

/// Registers the substitutions once per process.
void InstallFontSubstitutions();

} // namespace zarn::platform
