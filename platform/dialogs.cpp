/*
 * Gets answers to questions and file choices either from modal Qt dialogs or from queues filled in
 * advance. Both kinds implement the same interfaces, and CurrentDialogs() holds the one shared
 * pair of pointers that selects between them. Those pointers start null, so they must be set
 * before they are used.
 */
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zarn::platform {

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

class QtMessages : public MessageBoxes {
public:
  Answer Show(const std::string &text, const std::string &title, Buttons buttons) override {
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(text));
    switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      return Answer::Ok;
    }
  }
};

// "Airport (*.a3c)|*.a3c" → "Airport (*.a3c)"
QString QtFilter(const std::string &filter) {
  QStringList parts = Q(filter).split('|');
  QStringList names;
  // The step of 2 skips the pattern after each name, because Qt reads patterns from the
  // parentheses: "A (*.a)|*.a|B (*.b)|*.b" becomes "A (*.a);;B (*.b)".
  for (int i = 0; i < parts.size(); i += 2)
    names << parts[i];
  return names.join(";;");
}

class QtFiles : public FileDialogs {
public:
  std::string Ask(const FileDialogRequest &r) override {
    QString name;
    // The save dialog does not ask about replacing an existing file, so a caller that needs that
    // question must put it itself.
    if (r.save)
      name = QFileDialog::getSaveFileName(nullptr, Q(r.title), Q(r.initial_dir), QtFilter(r.filter),
                                          nullptr, QFileDialog::DontConfirmOverwrite);
    else
      name =
          QFileDialog::getOpenFileName(nullptr, Q(r.title), Q(r.initial_dir), QtFilter(r.filter));
    return name.toStdString();
  }
};

} // namespace

MessageBoxes &QtMessageBoxes() {
  static QtMessages m;
  return m;
}
FileDialogs &QtFileDialogs() {
  static QtFiles f;
  return f;
}

Answer ScriptedMessageBoxes::Show(const std::string &text, const std::string &title,
                                  Buttons buttons) {
  shown.push_back({text, title, buttons});
  // An exhausted queue still gives an answer, so a script lists answers only up to the last one
  // that matters; OkCancel gets Ok here.
  if (answers.empty())
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::string ScriptedFileDialogs::Ask(const FileDialogRequest &request) {
  requests.push_back(request);
  if (answers.empty())
    return "";
  std::string a = answers.front();
  answers.pop_front();
  return a;
}

Dialogs &CurrentDialogs() {
  static Dialogs d;
  return d;
}

} // namespace zarn::platform
