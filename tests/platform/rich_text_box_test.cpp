// The rich-text box as the report, editor and help windows use it.
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "platform/form.h"
#include "platform/rich_text_box.h"

namespace zarn::platform {
namespace {

namespace fs = std::filesystem;

/// The bytes into the file, replacing it: the simplest way a caller may
/// have the box's saves written.
bool WriteBytes(const std::string &path, std::string_view bytes) {
  // Binary mode keeps the bytes as given. Opening does not create missing folders, so a path in
  // one fails here, which the failure test relies on.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing first makes a write error still held back by the buffer count; after the return the
  // destructor could no longer report it.
  return static_cast<bool>(out.flush());
}

class RichTextBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process number keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("zarn_rtb_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    box_ = std::make_unique<RichTextBox>(form_);
    box_->Move(0, 0, 6000, 3000);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string &name) const { return (dir_ / name).string(); }
  void Write(const std::string &name, const std::string &bytes) const {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a test loads it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // A cursor without a selection reports the format of the character before it, hence the + 1.
  // Positions here are the document's, where a paragraph break counts as one, not as two like in
  // SetSelStart.
  QTextCharFormat FormatOf(const RichTextBox &b, int doc_pos) const {
    QTextCursor c(b.Editor()->document());
    c.setPosition(doc_pos + 1);
    return c.charFormat();
  }

  fs::path dir_;
  Form form_;
  // Declared after the form it was made on, so it is destroyed first.
  std::unique_ptr<RichTextBox> box_;
};

TEST_F(RichTextBoxTest, TextReadsWithCrLfAndSettingItDropsFormatting) {
  // The lone LF counts as a line end too and reads back as CR LF.
  box_->SetText("line 1\r\nline 2\nline 3");
  EXPECT_EQ(box_->Text(), "line 1\r\nline 2\r\nline 3");
  box_->SetSelStart(0);
  box_->SetSelLength(4);
  box_->SetSelBold(true);
  box_->SetSelColor(0xFF0000); // blue as &H00BBGGRR
  EXPECT_EQ(FormatOf(*box_, 0).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatOf(*box_, 0).foreground().color(), QColor(0, 0, 255));
  box_->SetText("new");
  EXPECT_EQ(box_->Text(), "new");
  EXPECT_NE(FormatOf(*box_, 0).fontWeight(), QFont::Bold);
  // No brush means that no colour is set at all, not that black was chosen.
  EXPECT_EQ(FormatOf(*box_, 0).foreground().style(), Qt::NoBrush);
}

TEST_F(RichTextBoxTest, SelectionCountsTheCharactersOfText) {
  // Positions found in Text() (CR LF counted as two, é as one) select the
  // same characters in the box.
  const std::string text = "Caf\u00e9 field\r\nName (LZXX) \r\nRunway";
  box_->SetText(text);
  std::string shown = box_->Text();
  size_t paren = shown.find("(LZXX)");
  ASSERT_NE(paren, std::string::npos);
  // find() gives a byte offset in UTF-8, where é takes two bytes, so the part before is converted
  // to count characters. Here byte 18 becomes 17: 10 for the first line, 2 for CR LF and 5 for
  // "Name ".
  int chars_before = static_cast<int>(QString::fromStdString(shown.substr(0, paren)).size());
  box_->SetSelStart(chars_before + 1);
  box_->SetSelLength(4);
  EXPECT_EQ(box_->SelText(), "LZXX");
  EXPECT_EQ(box_->SelStart(), chars_before + 1);
  EXPECT_EQ(box_->SelLength(), 4);

  // A selection over a line break reads it as CR LF.
  box_->SetSelStart(9);
  // Position 9 is the "d" of "field", so the four characters are d, CR, LF and N.
  box_->SetSelLength(4);
  EXPECT_EQ(box_->SelText(), "d\r\nN");

  // Setting the selected text replaces it; an empty selection inserts.
  box_->SetSelStart(chars_before + 1);
  box_->SetSelLength(4);
  box_->SetSelText("EGLL");
  EXPECT_EQ(box_->Text(), "Caf\u00e9 field\r\nName (EGLL) \r\nRunway");
  EXPECT_EQ(box_->SelLength(), 0);
  // The caret ends after the inserted text: one for the parenthesis and four for "EGLL". The next
  // insertion therefore goes in front of the closing parenthesis.
  EXPECT_EQ(box_->SelStart(), chars_before + 5);
  box_->SetSelText("!\r\n");
  EXPECT_EQ(box_->Text(), "Caf\u00e9 field\r\nName (EGLL!\r\n) \r\nRunway");
  box_->SetSelStart(1000); // past the end: at the end
  box_->SetSelText("<");
  EXPECT_EQ(box_->Text().substr(box_->Text().size() - 7), "Runway<");
}

TEST_F(RichTextBoxTest, FontNameIndentAndWrapWidth) {
  box_->SetFont(Font{"MS Sans Serif", 9.75, true});
  // Changes the family and leaves the size and weight set just before.
  box_->SetFontName("Courier New");
  EXPECT_EQ(box_->FontName(), "Courier New");
  EXPECT_DOUBLE_EQ(box_->Editor()->font().pointSizeF(), 9.75);
  EXPECT_TRUE(box_->Editor()->font().bold());

  box_->SetText("a\r\nb\r\nc");
  box_->SetSelStart(3); // in "b"
  // Indents are in twips, 15 to the pixel: 300 and 150 become 20 and 10. They apply to the
  // paragraph holding the selection, so the first one keeps a margin of 0.
  box_->SetSelIndent(300, 150);
  QTextBlock b = box_->Editor()->document()->findBlockByNumber(1);
  EXPECT_DOUBLE_EQ(b.blockFormat().leftMargin(), 20.0);
  EXPECT_DOUBLE_EQ(b.blockFormat().rightMargin(), 10.0);
  EXPECT_DOUBLE_EQ(box_->Editor()->document()->firstBlock().blockFormat().leftMargin(), 0.0);

  // 4500 twips give a wrap width of 300 pixels, whatever the width of the box.
  box_->SetRightMargin(4500);
  EXPECT_EQ(box_->Editor()->lineWrapMode(), QTextEdit::FixedPixelWidth);
  EXPECT_EQ(box_->Editor()->lineWrapColumnOrWidth(), 300);
}

TEST_F(RichTextBoxTest, SavedFileLoadsBackWithTextAndFormatting) {
  box_->SetFontName("Courier New");
  // Mixes characters that need escaping in RTF (braces, backslash), a tab, one character outside
  // Windows-1252 and a final line end, each of which must survive the round trip.
  box_->SetText("Report \u00e9\u20ac\u2713\r\n\tTOW 12345 {x} \\\r\n");
  box_->SetSelStart(0);
  box_->SetSelLength(6);
  box_->SetSelBold(true);
  box_->SetSelColor(0x0000FF); // red
  ASSERT_TRUE(box_->SaveFile(Path("r.rtf"), WriteBytes));

  // No font is set on this box, so the Courier New found below has to come from the file.
  RichTextBox back(form_);
  ASSERT_TRUE(back.LoadFile(Path("r.rtf")));
  EXPECT_EQ(back.Text(), box_->Text());
  EXPECT_EQ(FormatOf(back, 0).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatOf(back, 0).foreground().color(), QColor(255, 0, 0));
  // Position 7 is the é, past the six formatted letters of "Report".
  EXPECT_NE(FormatOf(back, 7).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatOf(back, 7).fontFamilies().toStringList(), QStringList{"Courier New"});

  // Saving replaces the file.
  box_->SetText("short");
  // The new text is much shorter, so any remainder of the old file would show when it is loaded.
  ASSERT_TRUE(box_->SaveFile(Path("r.rtf"), WriteBytes));
  ASSERT_TRUE(back.LoadFile(Path("r.rtf")));
  EXPECT_EQ(back.Text(), "short");
}

TEST_F(RichTextBoxTest, LoadTakesPlainTextAndMalformedRichTextAsPlainText) {
  struct Case {
    std::string bytes, text;
  };
  // An unclosed group is shown character for character instead of being refused. An empty file
  // also loads with success and has to clear the "before" set in the loop.
  const Case cases[] = {
      {"plain\r\ntext\r\n", "plain\r\ntext\r\n"},
      {"caf\xe9 \x80", "caf\u00e9 \u20ac"}, // Windows-1252
      {"{\\rtf1 {\\b truncated", "{\\rtf1 {\\b truncated"},
      {"", ""},
  };
  for (const Case &c : cases) {
    Write("in.txt", c.bytes);
    box_->SetText("before");
    ASSERT_TRUE(box_->LoadFile(Path("in.txt")));
    EXPECT_EQ(box_->Text(), c.text);
  }
}

TEST_F(RichTextBoxTest, FailuresLeaveTheContentAsItWas) {
  box_->SetText("keep");
  EXPECT_FALSE(box_->LoadFile(Path("missing.rtf")));
  EXPECT_FALSE(box_->LoadFile(dir_.string())); // a folder
  EXPECT_EQ(box_->Text(), "keep");
  EXPECT_FALSE(box_->SaveFile(Path("no/such/folder/x.rtf"), WriteBytes));
  // A failed save must not have created the missing folders on its way.
  EXPECT_FALSE(fs::exists(Path("no")));
}

TEST_F(RichTextBoxTest, PrintsTheSelectionOrEverything) {
  // A missing tool fails the test instead of skipping it, so the print check cannot drop out
  // unnoticed.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_FAIL() << "pdftotext (poppler-utils) is needed; scripts/setup installs it";
  box_->SetFontName("Courier New");
  box_->SetText("FIRST LINE 1234\r\nSECOND LINE 5678");
  auto print = [&](const std::string &name) {
    {
      // The inner block ends the writer's life before pdftotext runs, because the PDF is completed
      // when the writer is destroyed.
      QPdfWriter pdf(QString::fromStdString(Path(name + ".pdf")));
      box_->SelPrint(pdf);
    }
    std::string cmd = "pdftotext -layout '" + Path(name + ".pdf") + "' '" + Path(name + ".txt") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::stringstream ss;
    ss << std::ifstream(Path(name + ".txt")).rdbuf();
    return ss.str();
  };
  // Nothing is selected yet, so both lines must be printed.
  std::string all = print("all");
  EXPECT_NE(all.find("FIRST LINE 1234"), std::string::npos) << all;
  EXPECT_NE(all.find("SECOND LINE 5678"), std::string::npos) << all;

  // The first line has 15 characters and its CR LF two, so 17 is the start of the second. The 11
  // characters selected are "SECOND LINE", without the number.
  box_->SetSelStart(17);
  box_->SetSelLength(11);
  std::string part = print("part");
  EXPECT_NE(part.find("SECOND LINE"), std::string::npos) << part;
  EXPECT_EQ(part.find("FIRST"), std::string::npos) << part;
  EXPECT_EQ(part.find("5678"), std::string::npos) << part;
}

} // namespace
} // namespace zarn::platform
