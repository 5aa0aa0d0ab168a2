// Rich text read into a document and written back; hostile files.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/rtf.h"

namespace zarn::platform {
namespace {

/// The document's text with paragraph ends as "|" and line breaks as "/".
std::string Shown(const QTextDocument &doc) {
  QString s = doc.toRawText();
  s.replace(QChar::ParagraphSeparator, '|');
  s.replace(QChar::LineSeparator, '/');
  return s.toStdString();
}

/// The character format at a document position (the character after it).
QTextCharFormat FormatAt(QTextDocument &doc, int pos) {
  QTextCursor c(&doc);
  c.setPosition(pos + 1);
  return c.charFormat();
}

TEST(RtfReader, TextOfTheBody) {
  struct Case {
    const char *rtf;
    const char *shown;
  };
  const Case cases[] = {
      {R"({\rtf1\ansi Hello}
)", "Hello"},
      {R"({\rtf1 a\par b\line c\tab d})", "a|b/c\td"},
      {R"({\rtf1 \{braces\} and \\ back})", "{braces} and \\ back"},
      {R"({\rtf1 caf\'e9 \'80 \'93q\'94})", "caf\u00e9 \u20ac \u201cq\u201d"},
      // \u with its stand-in character skipped; \uc changes how many.
      {R"({\rtf1 \u8364?x \uc2\u10003 ab y \uc0\u-3913 z})", "\u20acx \u2713 y \uf0b7z"},
      // A stand-in given as \'hh counts as one character.
      {R"({\rtf1 \u233\'e9!})", "\u00e9!"},
      // Tables and destinations that show nothing.
      {R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;})"
       R"({\*\generator x}{\info{\title T}}{\stylesheet{\s0 Normal;}}{\*\unknown{deep}text}shown})",
       "shown"},
      {R"({\rtf1 a{\pict\bin4 {}}b}c})", "ac"}, // \bin bytes never parse as braces
      {R"({\rtf1 x\~y\_z\-w})", "x\u00a0y\u2011zw"},
      {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
       "\u2014\u2013\u2022\u2018\u2019\u201c\u201d"},
      // Raw line breaks are not text; a last paragraph needs no \par.
      {"{\\rtf1 one\r\ntwo\\par\r\nthree}", "onetwo|three"},
      {R"({\rtf1 end\par})", "end"}, // \par ends the last paragraph
      {R"({\rtf1 a}trailing text is not part of the document)", "a"},
  };
  for (const Case &c : cases) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(c.rtf, doc)) << c.rtf;
    EXPECT_EQ(Shown(doc), c.shown) << c.rtf;
  }
}

TEST(RtfReader, CharacterAndParagraphFormatting) {
  QTextDocument doc;
  ASSERT_TRUE(ReadRtf(R"({\rtf1\ansi\deff1{\fonttbl{\f0\froman Times New Roman;}{\f1 Arial;}})"
                      R"({\colortbl;\red0\green0\blue255;\red10\green20\blue30;})"
                      R"(\pard\li720\ri360\fi-180\qc P{\b B\b0 N}{\i I}{\ul U\ulnone n})"
                      R"({\cf1 C}{\f0\fs40 F}\par\pard\qr R\plain p})",
                      doc));
  ASSERT_EQ(Shown(doc), "PBNIUnCF|Rp");
  EXPECT_EQ(FormatAt(doc, 0).fontFamilies().toStringList(), QStringList{"Arial"}); // \deff1
  EXPECT_DOUBLE_EQ(FormatAt(doc, 0).fontPointSize(), 12.0);
  EXPECT_EQ(FormatAt(doc, 1).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatAt(doc, 2).fontWeight(), QFont::Normal);
  EXPECT_TRUE(FormatAt(doc, 3).fontItalic());
  EXPECT_TRUE(FormatAt(doc, 4).fontUnderline());
  EXPECT_FALSE(FormatAt(doc, 5).fontUnderline());
  EXPECT_EQ(FormatAt(doc, 6).foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(FormatAt(doc, 5).foreground().style(), Qt::NoBrush);
  EXPECT_EQ(FormatAt(doc, 7).fontFamilies().toStringList(), QStringList{"Times New Roman"});
  EXPECT_DOUBLE_EQ(FormatAt(doc, 7).fontPointSize(), 20.0);
  QTextBlockFormat first = doc.begin().blockFormat();
  EXPECT_DOUBLE_EQ(first.leftMargin(), 48.0); // 720 twips
  EXPECT_DOUBLE_EQ(first.rightMargin(), 24.0);
  EXPECT_DOUBLE_EQ(first.textIndent(), -12.0);
  EXPECT_EQ(first.alignment(), Qt::AlignHCenter);
  QTextBlockFormat second = doc.begin().next().blockFormat();
  EXPECT_EQ(second.alignment(), Qt::AlignRight);
  EXPECT_DOUBLE_EQ(second.leftMargin(), 0.0); // \pard reset it
}

TEST(RtfRoundTrip, WrittenDocumentReadsBackTheSame) {
  QTextDocument doc;
  doc.setDefaultFont(QFont("Courier New", 10));
  QTextCursor c(&doc);
  QTextCharFormat plain;
  c.insertText("Plain {x} \\ tab\there \u00e9\u20ac\u2713\U0001F600 \u00a0end", plain);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(QColor(0, 0, 255));
  bold.setFontFamilies({"Arial"});
  bold.setFontPointSize(14);
  c.insertText(" BOLD", bold);
  QTextBlockFormat indented;
  indented.setLeftMargin(30);
  indented.setRightMargin(12);
  indented.setAlignment(Qt::AlignRight);
  indented.setTopMargin(8);
  indented.setBottomMargin(4);
  indented.setTabPositions({QTextOption::Tab(40, QTextOption::LeftTab)});
  c.insertBlock(indented);
  QTextCharFormat styled;
  styled.setFontItalic(true);
  styled.setFontUnderline(true);
  c.insertText("second", styled);
  c.insertBlock(QTextBlockFormat());
  c.insertBlock(QTextBlockFormat()); // an empty paragraph and an empty last one

  std::string rtf = WriteRtf(doc);
  EXPECT_TRUE(IsRtf(rtf));
  QTextDocument back;
  back.setDefaultFont(doc.defaultFont()); // as the box that loads it has its own font
  ASSERT_TRUE(ReadRtf(rtf, back)) << rtf;
  EXPECT_EQ(back.toRawText(), doc.toRawText());
  ASSERT_EQ(back.blockCount(), doc.blockCount());
  int bold_at = doc.toRawText().indexOf("BOLD");
  QTextCharFormat b = FormatAt(back, bold_at);
  EXPECT_EQ(b.fontWeight(), QFont::Bold);
  EXPECT_EQ(b.foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(b.fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_DOUBLE_EQ(b.fontPointSize(), 14.0);
  QTextCharFormat p = FormatAt(back, 0);
  EXPECT_EQ(p.fontFamilies().toStringList(), QStringList{"Courier New"});
  EXPECT_NE(p.fontWeight(), QFont::Bold);
  QTextCharFormat s = FormatAt(back, doc.toRawText().indexOf("second"));
  EXPECT_TRUE(s.fontItalic());
  EXPECT_TRUE(s.fontUnderline());
  QTextBlockFormat second = back.begin().next().blockFormat();
  EXPECT_DOUBLE_EQ(second.leftMargin(), 30.0);
  EXPECT_DOUBLE_EQ(second.rightMargin(), 12.0);
  EXPECT_EQ(second.alignment(), Qt::AlignRight);
  EXPECT_DOUBLE_EQ(second.topMargin(), 8.0);
  EXPECT_DOUBLE_EQ(second.bottomMargin(), 4.0);
  ASSERT_EQ(second.tabPositions().size(), 1);
  EXPECT_DOUBLE_EQ(second.tabPositions()[0].position, 40.0);
  // Written again, the same bytes: nothing drifts from save to save.
  EXPECT_EQ(WriteRtf(back), rtf);
}

TEST(RtfRoundTrip, EveryControlCharacterKeepsItsPlace) {
  // The C0 controls, DEL and the C1 controls, each between two letters: in a
  // document as the reader makes it (from \'hh and from \u) and as typed or
  // pasted into one. Saved and opened again, the text is the same.
  std::vector<char16_t> controls;
  for (char16_t c = 0; c < 0x20; ++c)
    controls.push_back(c);
  for (char16_t c = 0x7F; c < 0xA0; ++c)
    controls.push_back(c);
  for (char16_t c : controls) {
    SCOPED_TRACE(static_cast<int>(c));
    std::vector<std::string> sources = {"{\\rtf1 a\\u" + std::to_string(c) + "?b}"};
    if (c < 0x80) {
      static const char *const kHex = "0123456789abcdef";
      sources.push_back(std::string("{\\rtf1 a\\'") + kHex[c >> 4] + kHex[c & 15] + "b}");
    }
    std::vector<std::unique_ptr<QTextDocument>> docs;
    for (const std::string &rtf : sources) {
      docs.push_back(std::make_unique<QTextDocument>());
      ASSERT_TRUE(ReadRtf(rtf, *docs.back())) << rtf;
    }
    docs.push_back(std::make_unique<QTextDocument>());
    QTextCursor(docs.back().get()).insertText(QString("a") + QChar(c) + "b");
    for (const auto &doc : docs) {
      const std::string rtf = WriteRtf(*doc);
      QTextDocument back;
      ASSERT_TRUE(ReadRtf(rtf, back)) << rtf;
      EXPECT_EQ(back.toRawText(), doc->toRawText()) << rtf;
      EXPECT_EQ(WriteRtf(back), rtf);
    }
  }
}

TEST(RtfRoundTrip, ObjectReplacementCharacterIsTextButAPictureIsNot) {
  QTextDocument read;
  ASSERT_TRUE(ReadRtf("{\\rtf1 a\\u65532?b}", read));
  ASSERT_EQ(read.toRawText(), QString("a") + QChar(0xFFFC) + "b");
  QTextDocument back;
  ASSERT_TRUE(ReadRtf(WriteRtf(read), back));
  EXPECT_EQ(back.toRawText(), read.toRawText());

  QTextDocument pictured;
  QTextCursor c(&pictured);
  c.insertText("a");
  QTextImageFormat picture;
  picture.setName("pasted.png");
  c.insertImage(picture);
  c.insertText("b");
  const std::string rtf = WriteRtf(pictured);
  ASSERT_TRUE(ReadRtf(rtf, back)) << rtf;
  EXPECT_EQ(back.toRawText(), "ab");
}

TEST(RtfReader, MalformedFilesAreRefused) {
  const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
  const std::string cases[] = {
      "",
      "plain text",
      "{\\rtf1 never closed",
      "{\\rtf1 {inner} still open",
      "{\\rtf1 \\",
      "{\\rtf1 \\'",
      "{\\rtf1 \\'4",
      deep,
  };
  for (const std::string &c : cases) {
    QTextDocument doc;
    doc.setPlainText("old");
    EXPECT_FALSE(ReadRtf(c, doc)) << c.substr(0, 40);
    EXPECT_TRUE(doc.isEmpty());
  }
}

TEST(RtfReader, HugeNumbersAreHeldInRange) {
  QTextDocument doc;
  ASSERT_TRUE(ReadRtf("{\\rtf1{\\colortbl;\\red99999999999999999999;}\\fs99999999999999999 "
                      "\\li-99999999999999999999\\cf99999\\uc99999999 \\u99999999999 ab\\f-5 "
                      "\\bin99999999999 x}",
                      doc));
  QTextCursor c(&doc);
  c.setPosition(1);
  EXPECT_LE(c.charFormat().fontPointSize(), 1638.0);
  EXPECT_GE(doc.begin().blockFormat().leftMargin(), -31680 / 15.0);
}

/// Mutations of a real document: byte changes, cuts, inserted braces, huge
/// parameters and nesting. Each one must return, whatever it returns, and a
/// document read from one is saved and opened again without change.
TEST(RtfReader, HostileVariantsNeverCrashOrHang) {
  QTextDocument seed_doc;
  QTextCursor c(&seed_doc);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(QColor(200, 0, 0));
  c.insertText("Takeoff \u00e9\u2713 {report}\tTOW ", QTextCharFormat());
  c.insertText("12345", bold);
  c.insertBlock();
  c.insertText("second line");
  const std::string seed = WriteRtf(seed_doc) + "{\\*\\x{\\pict\\bin3 abc}}";
  const std::string pieces[] = {"{", "}", "\\", "\\'", "\\u", "\\u-99999999999", "\\bin",
                                "\\fs9999999999999", "\\uc", "\\*", "{\\fonttbl", "\\par",
                                std::string(300, '{'), "\\f2147483647", "\\cf-1", std::string("\xff\x00", 2), ";"};
  std::mt19937 rng(1234);
  for (int round = 0; round < 4000; ++round) {
    std::string s = seed;
    int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
      size_t at = rng() % (s.size() + 1);
      switch (rng() % 4) {
      case 0:
        if (!s.empty())
          s[at % s.size()] = static_cast<char>(rng());
        break;
      case 1:
        s.resize(at);
        break;
      case 2:
        s.insert(at, pieces[rng() % std::size(pieces)]);
        break;
      default:
        if (at < s.size())
          s.erase(at, rng() % 8);
        break;
      }
    }
    QTextDocument doc;
    if (!ReadRtf(s, doc))
      continue;
    // What was read can always be written, and it reads back to the same text.
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(WriteRtf(doc), back)) << s;
    EXPECT_EQ(back.toRawText(), doc.toRawText()) << s;
  }
}

TEST(PlainText, Utf8OrElseWindows1252) {
  EXPECT_EQ(DecodePlainText("caf\xc3\xa9").toStdString(), "caf\u00e9");
  EXPECT_EQ(DecodePlainText("caf\xe9 \x80").toStdString(), "caf\u00e9 \u20ac");
  EXPECT_EQ(DecodePlainText("\xef\xbb\xbfx").toStdString(), "x"); // byte-order mark
}

} // namespace
} // namespace zarn::platform
