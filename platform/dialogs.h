#pragma once
// Message boxes and file dialogs behind interfaces, so that tests script
// them and never wait on a modal window.

#include <deque>
#include <string>
#include <vector>

namespace zarn::platform {

enum class Buttons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
  virtual ~MessageBoxes() = default;
  virtual Answer Show(const std::string &text, const std::string &title, Buttons buttons) = 0;
};

struct FileDialogRequest {
  std::string title;
  std::string filter; ///< "Airport (*.a3c)|*.a3c"
  std::string initial_dir;
  bool save = false;
};

class FileDialogs {
public:
  virtual ~FileDialogs() = default;
  /// The chosen file, or "" when cancelled.
  virtual std::string Ask(const FileDialogRequest &request) = 0;
};

/// The real dialogs, on Qt.
MessageBoxes &QtMessageBoxes();
FileDialogs &QtFileDialogs();

/// Tests: answers given in advance, requests recorded.
class ScriptedMessageBoxes : public MessageBoxes {
public:
  struct Shown {
    std::string text, title;
    Buttons buttons;
  };
  std::deque<Answer> answers; ///< empty: Ok, or Yes
  std::vector<Shown> shown;
  Answer Show(const std::string &text, const std::string &title, Buttons buttons) override;
};

class ScriptedFileDialogs : public FileDialogs {
public:
  std::deque<std::string> answers; ///< empty: cancelled
  std::vector<FileDialogRequest> requests;
  std::string Ask(const FileDialogRequest &request) override;
};

/// What the windows use; the program sets the Qt ones, tests scripted ones.
struct Dialogs {
  MessageBoxes *messages = nullptr;
  FileDialogs *files = nullptr;
};
Dialogs &CurrentDialogs();

} // namespace zarn::platform
