#pragma once
// The output editor: the report of the main window in use, to edit, save as
// plain or rich text, open again, delete, print and exchange with the
// clipboard.

#include <memory>
#include <string>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/rich_text_box.h"

namespace zarn {

class FormFileSave : public platform::Form {
public:
  FormFileSave();
  void Load();

  /// Fills the box with the report of the window named by `CalcMode`.
  void PutTextInIt();
  /// The weight-and-balance report, through its scratch file.
  void WBspecialPrint();
  /// Sets `FileTypeText` to the desktop's description of the file's kind;
  /// false (the text unchanged) when the file cannot be looked up.
  bool ShowFileAccessInfo(const std::string &filespec);

  void MnuFileNewClick();
  void MnuFileOpenClick();
  void MnuFileSaveClick(); ///< Save As
  void MnuFilePrintClick();
  void MnuFileDeleteClick();
  void MnuFileExitClick();
  void SelectAllClick();
  void CopyClick();
  void PasteClick();
  void Toolbar1ButtonClick(const std::string &key);

  std::unique_ptr<platform::ToolBar> Toolbar1;
  std::unique_ptr<platform::CommandButton> Command9, Command10, Command5, Command7, CommandCopy,
      CommandPaste, Command6;
  std::unique_ptr<RichTextBox> RichTextBox1;
  std::unique_ptr<platform::StatusBar> StatusBar1;
  std::unique_ptr<platform::TextBox> Text2; ///< hidden: the current file's path

  platform::MenuItem *MnuFileOpen = nullptr, *MnuFileSave = nullptr, *MnuFileNew = nullptr,
                     *MnuFileDelete = nullptr, *MnuFilePrint = nullptr, *MnuFileExit = nullptr,
                     *mnuEditSelectAll = nullptr, *mnuEditCopy = nullptr, *mnuEditPaste = nullptr;

  /// The file dialog's name: the path chosen last by Open or Save As.
  const std::string &DialogFileName() const { return dialog_file_name_; }

protected:
  void Resize() override;
  void Closing() override;

private:
  void BuildButtons();
  void BuildMenus();
  void LayOut();
  /// The file dialog of Open and Save As; "" when cancelled.
  std::string AskFile(bool save);
  std::string dialog_file_name_;
};

FormFileSave &FileSaveWindow();
bool FileSaveWindowExists();

/// A main window's output menu: `CalcMode` set to its mode, the editor shown
/// (built with a new report) or, while it is open, brought to the front.
void ShowOutputEditor(const std::string &mode, platform::Form &main);

} // namespace zarn
