// The program: Qt, fonts, the program folder, then Main.
#include <QApplication>
#include <QDir>

#include "app/program.h"
#include "core/program_folder.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/form.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  zarn::platform::InstallFontSubstitutions();
  zarn::platform::CurrentDialogs() = {&zarn::platform::QtMessageBoxes(),
                                      &zarn::platform::QtFileDialogs()};
  const std::string folder = zarn::DefaultProgramFolder();
  // Shipped defaults: beside the program when installed, else the build's copy.
  QString defaults = QCoreApplication::applicationDirPath() + "/data";
  if (!QDir(defaults).exists())
    defaults = QCoreApplication::applicationDirPath() + "/../data";
  zarn::SeedProgramFolder(folder, defaults.toStdString());
  zarn::Main(folder);
  const int rc = app.exec();
  zarn::platform::DestroyAllForms(); // before Qt goes away
  return rc;
}
