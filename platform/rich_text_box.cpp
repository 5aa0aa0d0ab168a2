/*
 * Wraps a QTextEdit so that callers see text with CR LF line breaks and positions that count
 * characters of that text. The editor's document holds one separator per break and UTF-16 units,
 * so text passes through FromText and ToText, and positions through TextPos and DocPos. The
 * selection methods work on a copy of the editor's cursor; a moved cursor takes effect only when
 * it is set back. Loading, saving and printing work on the document itself or a copy of it.
 */
#include "platform/rich_text_box.h"

#include <QColor>
#include <QFile>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <filesystem>
#include <memory>

#include "platform/fonts.h"
#include "platform/rtf.h"
#include "platform/units.h"

namespace zarn::platform {

namespace {

QString FromText(const std::string &s) {
  QString q = QString::fromStdString(s);
  // Pairs go first; replacing lone CRs first would turn one CR LF into two line breaks.
  q.replace("\r\n", "\n");
  q.replace('\r', '\n');
  return q;
}

std::string ToText(QString q) {
  // Paragraph ends, soft line breaks and the document's own separators all
  // read as CR LF; a non-breaking space reads as a space.
  for (QChar &c : q) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
      c = '\n';
    else if (c == QChar::Nbsp)
      c = ' ';
  }
  // Runs after the loop has made every break a single LF, so that each becomes exactly one CR LF.
  q.replace("\n", "\r\n");
  return q.toStdString();
}

/// The raw document characters, one per document position.
QString Raw(const QTextDocument &doc) {
  QTextCursor c(const_cast<QTextDocument *>(&doc));
  c.select(QTextCursor::Document);
  QString s = c.selectedText(); // paragraph ends as U+2029
  return s;
}

bool IsBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

/// Document position → position in Text().
int TextPos(const QString &raw, int doc_pos) {
  // A break counts 2 and a surrogate pair 1, since its low half is skipped. With "a", a break and
  // "b", document position 2 gives 3. A position past the end counts the whole text.
  int t = 0;
  for (int i = 0; i < doc_pos && i < raw.size(); ++i) {
    if (IsBreak(raw[i]))
      t += 2;
    else if (!raw[i].isLowSurrogate())
      t += 1;
  }
  return t;
}

/// Position in Text() → document position (a position inside a CR LF or a
/// character stands after it).
int DocPos(const QString &raw, int text_pos) {
  // Steps over whole characters until the count reaches text_pos. With "a", a break and "b", 2
  // falls inside the CR LF and gives document position 2, just as 3 does. A position past the end
  // gives the end.
  int t = 0, i = 0;
  while (i < raw.size() && t < text_pos) {
    if (IsBreak(raw[i]))
      t += 2;
    else {
      t += 1;
      if (raw[i].isHighSurrogate() && i + 1 < raw.size() && raw[i + 1].isLowSurrogate())
        ++i;
    }
    ++i;
  }
  return i;
}

} // namespace

RichTextBox::RichTextBox(Container &parent) : e_(new QTextEdit) {
  e_->setAcceptRichText(true);
  e_->setTabChangesFocus(false);
  Attach(e_, parent);
}

std::string RichTextBox::Text() const { return ToText(Raw(*e_->document())); }

void RichTextBox::SetText(const std::string &s) {
  e_->clear();
  // The plain text would otherwise take on the character format left at the cursor, such as bold
  // or a colour.
  e_->setCurrentCharFormat(QTextCharFormat());
  e_->setPlainText(FromText(s));
  e_->moveCursor(QTextCursor::Start);
}

int RichTextBox::TextLength() const {
  const QString raw = Raw(*e_->document());
  return TextPos(raw, static_cast<int>(raw.size()));
}

int RichTextBox::SelStart() const {
  QTextCursor c = e_->textCursor();
  return TextPos(Raw(*e_->document()), c.selectionStart());
}

void RichTextBox::SetSelStart(int start) {
  QTextCursor c = e_->textCursor();
  // Negative starts go to 0, and DocPos stops at the end of the text.
  c.setPosition(DocPos(Raw(*e_->document()), std::max(0, start)));
  e_->setTextCursor(c);
}

int RichTextBox::SelLength() const {
  QTextCursor c = e_->textCursor();
  QString raw = Raw(*e_->document());
  return TextPos(raw, c.selectionEnd()) - TextPos(raw, c.selectionStart());
}

void RichTextBox::SetSelLength(int length) {
  QTextCursor c = e_->textCursor();
  QString raw = Raw(*e_->document());
  int start = c.selectionStart();
  // The length is added in Text() units and then converted back. In "ab", a break and "cd", start
  // 1 and length 3 end at document position 3, which selects "b" and the break.
  int end = DocPos(raw, TextPos(raw, start) + std::max(0, length));
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  e_->setTextCursor(c);
}

std::string RichTextBox::SelText() const { return ToText(e_->textCursor().selectedText()); }

void RichTextBox::SetSelText(const std::string &s) {
  QTextCursor c = e_->textCursor();
  c.insertText(FromText(s));
  e_->setTextCursor(c);
}

void RichTextBox::SetSelBold(bool on) {
  QTextCharFormat f;
  f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  // Merging changes only the weight; colour, family and other properties of the selected text
  // stay.
  e_->textCursor().mergeCharFormat(f);
}

void RichTextBox::SetSelColor(unsigned long bgr) {
  QTextCharFormat f;
  f.setForeground(QColor::fromRgb(static_cast<QRgb>(RgbFromBgr(bgr))));
  e_->textCursor().mergeCharFormat(f);
}

void RichTextBox::SetSelIndent(int left_twips, int right_twips) {
  QTextBlockFormat f;
  f.setLeftMargin(left_twips / static_cast<double>(kTwipsPerPixel));
  f.setRightMargin(right_twips / static_cast<double>(kTwipsPerPixel));
  e_->textCursor().mergeBlockFormat(f);
}

void RichTextBox::SetRightMargin(int twips) {
  // Kept in twips as given, so RightMargin() returns the caller's value and not one rounded to
  // pixels.
  right_margin_ = twips;
  if (twips > 0) {
    e_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    e_->setLineWrapColumnOrWidth(Px(twips));
  } else {
    e_->setLineWrapMode(QTextEdit::WidgetWidth);
  }
}

void RichTextBox::SetReadOnly(bool on) { e_->setReadOnly(on); }

void RichTextBox::SetFontName(const std::string &name) {
  QFont current = e_->font();
  Font f{name, current.pointSizeF(), current.bold()};
  e_->setFont(QtFont(f));
  // Text that names its own font takes the new one too.
  QTextCursor all(e_->document());
  all.select(QTextCursor::Document);
  // Only the family is set here, so bold, coloured or differently sized passages keep those
  // properties.
  QTextCharFormat family;
  family.setFontFamilies(QStringList{QString::fromStdString(name)});
  all.mergeCharFormat(family);
}

std::string RichTextBox::FontName() const { return e_->font().family().toStdString(); }

bool RichTextBox::LoadFile(const std::string &path) {
  std::error_code ec;
  // With the error code, a missing path or a failing lookup returns false and does not throw.
  if (!std::filesystem::is_regular_file(path, ec))
    return false;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return false;
  // The document is first touched below this point, so each failure above leaves the content as it
  // was. The view points into `bytes`, which must live until the parsing is done.
  std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
  // A malformed rich-text file shows as the plain text it holds.
  if (!IsRtf(view) || !ReadRtf(view, *e_->document()))
    e_->setPlainText(DecodePlainText(view).replace("\r\n", "\n").replace('\r', '\n'));
  e_->moveCursor(QTextCursor::Start);
  return true;
}

bool RichTextBox::SaveFile(const std::string &path,
                           bool (*write)(const std::string &path, std::string_view bytes)) const {
  return write(path, WriteRtf(*e_->document()));
}

void RichTextBox::SelPrint(QPagedPaintDevice &device) const {
  QTextCursor c = e_->textCursor();
  std::unique_ptr<QTextDocument> copy;
  if (c.hasSelection()) {
    copy = std::make_unique<QTextDocument>();
    // Text that names no font of its own prints in the default font, so the new document needs the
    // box's.
    copy->setDefaultFont(e_->document()->defaultFont());
    QTextCursor(copy.get()).insertFragment(c.selection());
  } else {
    copy.reset(e_->document()->clone());
  }
  copy->print(&device);
}

} // namespace zarn::platform
