#pragma once
// A rich-text box: an editable text with character and paragraph formatting,
// read and written as rich text (RTF) or plain text, printable.
//
// Positions (SelStart, SelLength) count the characters of Text(), where each
// line break is the two characters CR LF; a character is a Unicode
// character, not a byte of the UTF-8 string.

#include <string>
#include <string_view>

#include "platform/controls.h"

class QPagedPaintDevice;
class QTextEdit;

namespace zarn::platform {

class RichTextBox : public Control {
public:
  explicit RichTextBox(Container &parent);

  /// The whole text, line breaks CR LF.
  std::string Text() const;
  /// Replaces the whole content with plain text in the box's font.
  void SetText(const std::string &s);
  /// The number of characters of Text().
  int TextLength() const;

  int SelStart() const;
  void SetSelStart(int start); ///< also empties the selection
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;
  /// Replaces the selection (or inserts at the caret); the caret then stands
  /// after the inserted text.
  void SetSelText(const std::string &s);

  void SetSelBold(bool on);
  void SetSelColor(unsigned long bgr);
  /// Left and right indent of the paragraphs the selection touches.
  void SetSelIndent(int left_twips, int right_twips);
  /// Lines wrap at this width whatever the box's width; 0 wraps at the box.
  void SetRightMargin(int twips);
  int RightMargin() const { return right_margin_; }

  /// A read-only box shows its text, and the user cannot change it.
  void SetReadOnly(bool on);

  /// The font of the whole box; its size and weight stay as they are.
  void SetFontName(const std::string &name);
  std::string FontName() const;

  /// Rich text where the file holds it, plain text otherwise (a malformed
  /// rich-text file too). False: the file could not be read; the content is
  /// then unchanged.
  bool LoadFile(const std::string &path);
  /// The whole content as rich text, replacing the file: `write` puts the
  /// bytes in place, as the caller writes its files. False: not written.
  bool SaveFile(const std::string &path,
                bool (*write)(const std::string &path, std::string_view bytes)) const;
  /// Prints the selection, or everything when nothing is selected.
  void SelPrint(QPagedPaintDevice &device) const;

  QTextEdit *Editor() const { return e_; }

private:
  QTextEdit *e_;
  int right_margin_ = 0;
};

} // namespace zarn::platform

namespace zarn {
using platform::RichTextBox;
}
