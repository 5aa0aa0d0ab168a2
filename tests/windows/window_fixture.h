#pragma once
// A fresh program folder, scripted dialogs and a recorded ending per test.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "app/form_splash.h"
#include "app/program.h"
#include "core/performance_state.h"
#include "core/program_folder.h"
#include "core/seqfile.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "takeoff/form1t.h"

namespace zarn {

using platform::TextBox;

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    dir_ =
        std::filesystem::temp_directory_path() / ("zarn_window_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    SeedProgramFolder(dir_.string(), ZARN_DATA_DIR);
    State().ProgPath = dir_.string();
    platform::CurrentDialogs() = {&messages_, &files_};
    platform::SetEndHandler([this] { ++ended_; });
    platform::DestroyAllForms();
  }
  void TearDown() override {
    platform::SetEndHandler([this] { ++ended_; });
    platform::DestroyAllForms();
    std::filesystem::remove_all(dir_);
  }

  /// Starts the program as the user does, with these settings lines changed.
  void StartWithSettings(const std::map<int, std::string> &changes) {
    auto lines = SplitLines(*ReadWholeFile(Path("Orn63p.ini")));
    for (const auto &[line, text] : changes)
      lines.at(static_cast<size_t>(line - 1)) = text;
    std::string content;
    for (const auto &l : lines)
      content += l + "\r\n";
    WriteFileAtomic(Path("Orn63p.ini"), content);
    Main(dir_.string());
    // The test gives the splash its ticks; its own timer never does.
    if (SplashWindowExists())
      SplashWindow().Timer1->SetEnabled(false);
  }

  /// Starts as StartWithSettings, then gives the splash its first tick, which
  /// makes the calculation windows from the settings read.
  void StartAndMakeWindows(const std::map<int, std::string> &changes) {
    StartWithSettings(changes);
    SplashWindow().Timer1Tick();
  }

  /// Starts past the splash with the takeoff window shown.
  void OpenTakeoffWindow() {
    StartAndMakeWindows({{2, "#FALSE#"}});
    TakeoffWindow().Show();
    Settle();
  }

  std::string Path(const std::string &name) const { return (dir_ / name).string(); }
  std::vector<std::string> SettingsLines() const {
    return SplitLines(*ReadWholeFile(Path("Orn63p.ini")));
  }

  static void Key(platform::Control &c, int qt_key, const QString &text = {},
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qt_key, mods, text);
    QApplication::sendEvent(c.Widget(), &press);
  }
  static void Type(platform::TextBox &box, const std::string &chars) {
    for (char ch : chars)
      Key(box, 0, QString(QChar(ch)));
  }
  /// The splash's ticks as its timer gives them, the first one unless given.
  static void SplashWindowTicks() {
    if (!SplashWindow().tick_flag)
      SplashWindow().Timer1Tick();
    SplashWindow().Timer1Tick();
  }
  static void Settle() {
    for (int i = 0; i < 5; ++i)
      QApplication::processEvents();
  }

  std::filesystem::path dir_;
  platform::ScriptedMessageBoxes messages_;
  platform::ScriptedFileDialogs files_;
  int ended_ = 0;
};

} // namespace zarn
