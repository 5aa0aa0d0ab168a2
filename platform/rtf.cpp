/*
 * Turns RTF bytes into a QTextDocument and back, and decodes plain-text bytes. The reader walks
 * its input once: escapes and plain characters change the current group's state or add to text
 * runs, which are gathered into paragraphs. The document is filled after the outermost group has
 * closed, so a failed parse emits nothing, and font and colour numbers are looked up at that
 * point, when their tables are complete. The writer builds the body before the header, because
 * walking the text is what fills the font and colour tables that must stand ahead of it.
 */
#include "platform/rtf.h"

#include <QColor>
#include <QFont>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace zarn::platform {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five unassigned bytes keep their own
// code point, so they read and write back unchanged.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t FromCp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0)
    return kCp1252High[b - 0x80];
  return b;
}

/// The Windows-1252 byte of a character, or -1 where it has none.
int ToCp1252(char16_t c) {
  // These ranges have the same number in Unicode and Windows-1252. The rest of the bytes, 0x80 to
  // 0x9F, need the table search: U+20AC sits at index 0 and gives 0x80.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c)
      return 0x80 + i;
  return -1;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Deepest group nesting accepted; one more opening brace makes the parse fail.
constexpr size_t kMaxDepth = 200;
constexpr int kMaxIndentTwips = 31680; // 22 inches
constexpr int kMaxHalfPoints = 3276;

int Clamp(long long v, int lo, int hi) {
  return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// Destinations whose text is not shown.
bool IsSkippedDestination(const std::string &w) {
  // Matched whole and case-sensitively against the control word without its number.
  static const char *const kSkipped[] = {
      "stylesheet", "info",      "pict",         "object",    "header",   "headerl",
      "headerr",    "headerf",   "footer",       "footerl",   "footerr",  "footerf",
      "footnote",   "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
      "xmlnstbl",   "themedata", "colorschememapping", "datastore", "latentstyles",
      "pgdsctbl",   "fldinst",   "filetbl",      "bkmkstart", "bkmkend",  "pn",
      "atnid",      "annotation", "comment",     "title",     "author",   "operator",
      "keywords",   "subject",   "doccomm",      "company",   "buptim",   "creatim",
      "printim",    "revtim",    "nonshppict",   "shpinst",   "userprops", "private"};
  for (const char *s : kSkipped)
    if (w == s)
      return true;
  return false;
}

struct CharProps {
  int font = -1; // -1: the document's default font
  int half_points = 24;
  bool bold = false, italic = false, underline = false;
  int color = 0; // 0: automatic
  bool operator==(const CharProps &) const = default;
};

struct ParaProps {
  int left = 0, right = 0, first = 0; // twips
  int before = 0, after = 0;          // space above and below, twips
  std::vector<int> tabs;              // tab stops, twips
  Qt::Alignment align = Qt::AlignLeft;
};

// Bounds what a paragraph can collect, as its tab list is copied with the state at each opening
// brace and each text character.
constexpr size_t kMaxTabs = 64;

enum class Dest { Text, FontTable, ColorTable, Skip };

struct GroupState {
  CharProps chr;
  ParaProps para;
  Dest dest = Dest::Text;
  int uc = 1; // characters that stand in for a \u character
};

// Serves one Run: the position, tables and paragraphs are not reset afterwards. It holds a view of
// the input, so the bytes must outlive it.
class Reader {
public:
  explicit Reader(std::string_view in) : in_(in) {}

  bool Run(QTextDocument &doc) {
    size_t start = in_.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || !IsRtf(in_))
      return false;
    pos_ = start;
    bool closed = Parse();
    if (!closed)
      return false;
    // Text after the last \par still forms a paragraph. With no runs nothing is added, so a file
    // that ends in \par gets no extra empty paragraph.
    if (!pending_.runs.empty())
      paras_.push_back(pending_);
    Emit(doc);
    return true;
  }

private:
  struct TextRun {
    QString text;
    CharProps chr;
  };
  struct Para {
    std::vector<TextRun> runs;
    ParaProps props;
  };

  /// True when the outermost group closed.
  bool Parse() {
    while (pos_ < in_.size()) {
      char ch = in_[pos_];
      if (ch == '{') {
        ++pos_;
        skip_ = 0;
        if (stack_.size() >= kMaxDepth)
          return false;
        // Only a copy is saved; cur_ stays as it is and becomes the new group's starting state.
        stack_.push_back(cur_);
        continue;
      }
      if (ch == '}') {
        ++pos_;
        skip_ = 0;
        if (stack_.empty())
          return false;
        // Must run before cur_ is replaced, since it looks at the destination of the group that is
        // closing.
        EndGroup();
        cur_ = stack_.back();
        stack_.pop_back();
        if (stack_.empty())
          return true;
        continue;
      }
      if (stack_.empty())
        return false; // text before the first group
      if (ch == '\\') {
        ++pos_;
        Escape();
        continue;
      }
      ++pos_;
      if (ch == '\r' || ch == '\n')
        continue;
      if (ch == '\t') {
        Char(u'\t');
        continue;
      }
      auto b = static_cast<unsigned char>(ch);
      if (b < 0x20)
        continue;
      Char(FromCp1252(b));
    }
    return false;
  }

  void Escape() {
    if (pos_ >= in_.size())
      return;
    char c = in_[pos_];
    if (IsLetter(c)) {
      std::string word;
      while (pos_ < in_.size() && IsLetter(in_[pos_])) {
        // Extra letters are read past but not stored, so an overlong word is consumed whole and
        // its tail does not show up as text.
        if (word.size() < 32)
          word += in_[pos_];
        ++pos_;
      }
      bool has_param = false, negative = false;
      long long value = 0;
      // A minus sign belongs to the word only when a digit follows; otherwise it stays in the
      // input as text.
      if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
      }
      while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        has_param = true;
        // Growth stops once the value reaches ten billion, far from overflowing a long long, while
        // the remaining digits are still consumed. The clamp below then brings it into int range.
        if (value < 10'000'000'000LL)
          value = value * 10 + (in_[pos_] - '0');
        ++pos_;
      }
      // One space ends the word and is swallowed; a second one is text.
      if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;
      int param = Clamp(negative ? -value : value, INT32_MIN, INT32_MAX);
      if (skip_ > 0) {
        --skip_;
        return;
      }
      Word(word, has_param, param);
      return;
    }
    ++pos_;
    if (c == '\'') {
      int hi = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
      int lo = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
      // With a bad or cut-off pair only the backslash and apostrophe are consumed, and what
      // follows is read as ordinary input.
      if (hi < 0 || lo < 0)
        return;
      pos_ += 2;
      Char(FromCp1252(static_cast<unsigned char>(hi * 16 + lo)));
      return;
    }
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
      Char(static_cast<char16_t>(c));
      break;
    case '~':
      Char(u'\u00A0');
      break;
    case '_':
      Char(u'\u2011');
      break;
    case '*':
      // Hides the rest of the group; the closing brace brings back the outer destination.
      cur_.dest = Dest::Skip;
      break;
    case '\r':
    case '\n':
      EndParagraph();
      break;
    default:
      break; // optional hyphen and the rest show nothing
    }
  }

  void Word(const std::string &w, bool has_param, int param) {
    // A switch word without a number turns on, as does any number but zero: \b and \b1 set bold,
    // \b0 clears it.
    auto on = [&] { return !has_param || param != 0; };
    if (w == "par" || w == "sect" || w == "page")
      EndParagraph();
    else if (w == "line")
      Char(u'\u2028');
    else if (w == "tab")
      Char(u'\t');
    else if (w == "emdash")
      Char(u'\u2014');
    else if (w == "endash")
      Char(u'\u2013');
    else if (w == "bullet")
      Char(u'\u2022');
    else if (w == "lquote")
      Char(u'\u2018');
    else if (w == "rquote")
      Char(u'\u2019');
    else if (w == "ldblquote")
      Char(u'\u201C');
    else if (w == "rdblquote")
      Char(u'\u201D');
    else if (w == "emspace" || w == "enspace" || w == "qmspace")
      Char(u' ');
    else if (w == "u") {
      int v = param < 0 ? param + 65536 : param;
      Char(static_cast<char16_t>(Clamp(v, 0, 0xFFFF)));
      skip_ = cur_.uc;
    } else if (w == "uc")
      cur_.uc = Clamp(param, 0, 16);
    else if (w == "plain")
      cur_.chr = CharProps{};
    else if (w == "pard")
      cur_.para = ParaProps{};
    else if (w == "f") {
      // In the font table \f opens the entry being defined; elsewhere it selects a font by number.
      if (cur_.dest == Dest::FontTable) {
        font_num_ = param;
        font_name_.clear();
      } else {
        cur_.chr.font = param;
      }
    } else if (w == "deff")
      deff_ = param;
    else if (w == "fs")
      cur_.chr.half_points = has_param ? Clamp(param, 1, kMaxHalfPoints) : 24;
    else if (w == "b")
      cur_.chr.bold = on();
    else if (w == "i")
      cur_.chr.italic = on();
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth")
      cur_.chr.underline = on();
    else if (w == "ulnone")
      cur_.chr.underline = false;
    else if (w == "cf")
      cur_.chr.color = std::max(0, param);
    else if (w == "red" || w == "green" || w == "blue") {
      int v = Clamp(param, 0, 255);
      (w == "red" ? red_ : w == "green" ? green_ : blue_) = v;
      // Tells an entry with components, even black, from an empty one that means automatic.
      color_seen_ = true;
    }
    else if (w == "li")
      cur_.para.left = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
    else if (w == "ri")
      cur_.para.right = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
    else if (w == "fi")
      cur_.para.first = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
    else if (w == "sb")
      cur_.para.before = Clamp(param, 0, kMaxIndentTwips);
    else if (w == "sa")
      cur_.para.after = Clamp(param, 0, kMaxIndentTwips);
    else if (w == "tx") {
      if (cur_.para.tabs.size() < kMaxTabs)
        cur_.para.tabs.push_back(Clamp(param, 0, kMaxIndentTwips));
    }
    else if (w == "ql")
      cur_.para.align = Qt::AlignLeft;
    else if (w == "qr")
      cur_.para.align = Qt::AlignRight;
    else if (w == "qc")
      cur_.para.align = Qt::AlignHCenter;
    else if (w == "qj")
      cur_.para.align = Qt::AlignJustify;
    else if (w == "fonttbl")
      cur_.dest = Dest::FontTable;
    else if (w == "colortbl")
      cur_.dest = Dest::ColorTable;
    else if (w == "bin") {
      // Binary data of the given length follows; it never shows.
      size_t n = has_param && param > 0 ? static_cast<size_t>(param) : 0;
      // Limited to the bytes left, so an oversized length stops at the end of input. Braces and
      // backslashes inside the data are jumped over, not parsed.
      pos_ += std::min(n, in_.size() - pos_);
    } else if (IsSkippedDestination(w))
      cur_.dest = Dest::Skip;
  }

  void Char(char16_t c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (cur_.dest) {
    case Dest::Text:
      // A new run starts only when the formatting differs from the last run's, so group braces
      // that change nothing do not split the text.
      if (pending_.runs.empty() || !(pending_.runs.back().chr == cur_.chr))
        pending_.runs.push_back({QString(), cur_.chr});
      pending_.runs.back().text += QChar(c);
      pending_.props = cur_.para; // a last paragraph without \par keeps its own

      break;
    case Dest::FontTable:
      if (c == u';')
        CommitFont();
      else
        font_name_ += QChar(c);
      break;
    case Dest::ColorTable:
      if (c == u';') {
        // An empty entry is stored as an invalid colour, not left out, because \cf numbers count
        // entries from 0. In "\colortbl;\red255;" entry 0 is automatic and entry 1 is red.
        colors_.push_back(color_seen_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        color_seen_ = false;
      }
      break;
    case Dest::Skip:
      break;
    }
  }

  void EndGroup() {
    // Takes a font name whose group closes without the usual semicolon. After a semicolon
    // font_num_ is already -1, so the entry is not stored twice.
    if (cur_.dest == Dest::FontTable && font_num_ >= 0 && !font_name_.trimmed().isEmpty())
      CommitFont();
  }

  void CommitFont() {
    if (font_num_ >= 0)
      fonts_[font_num_] = font_name_.trimmed();
    font_name_.clear();
    font_num_ = -1;
  }

  void EndParagraph() {
    // A paragraph mark inside a font table, colour table or skipped group must not break the shown
    // text.
    if (cur_.dest != Dest::Text || skip_ > 0)
      return;
    // Set here as well as in Char, so that an empty paragraph gets its indents and alignment too.
    pending_.props = cur_.para;
    paras_.push_back(std::move(pending_));
    // A moved-from paragraph has no dependable content, so the next one starts from a fresh value.
    pending_ = Para{};
  }

  void Emit(QTextDocument &doc) {
    doc.clear();
    QTextCursor c(&doc);
    bool first = true;
    for (const Para &p : paras_) {
      QTextBlockFormat bf;
      // 15 twips make a pixel: an indent of 720 becomes 48.
      bf.setLeftMargin(p.props.left / 15.0);
      bf.setRightMargin(p.props.right / 15.0);
      bf.setTextIndent(p.props.first / 15.0);
      bf.setTopMargin(p.props.before / 15.0);
      bf.setBottomMargin(p.props.after / 15.0);
      bf.setAlignment(p.props.align);
      if (!p.props.tabs.empty()) {
        // A rich-text tab stop counts from the page's margin, the document's
        // from where the paragraph's first line starts.
        QList<QTextOption::Tab> tabs;
        // With a stop at 1440, a left indent of 720 and a first-line indent of -360, the stop lies
        // 1080 twips from the line's start, or 72 pixels. Stops at or before the start are
        // dropped.
        for (int t : p.props.tabs)
          if (int from_start = t - p.props.left - p.props.first; from_start > 0)
            tabs.append(QTextOption::Tab(from_start / 15.0, QTextOption::LeftTab));
        bf.setTabPositions(tabs);
      }
      // A cleared document already holds one empty block. The first paragraph takes it over;
      // inserting a block there would leave a blank line on top.
      if (first)
        c.setBlockFormat(bf);
      else
        c.insertBlock(bf);
      first = false;
      for (const TextRun &r : p.runs)
        c.insertText(Clean(r.text), Format(r.chr));
    }
  }

  QTextCharFormat Format(const CharProps &p) const {
    QTextCharFormat f;
    // Without a font of its own a run uses \deff. If that is missing too, the key is -1, which
    // CommitFont never stores, so no family is set.
    auto font = fonts_.find(p.font >= 0 ? p.font : deff_);
    if (font != fonts_.end() && !font->second.isEmpty())
      f.setFontFamilies({font->second});
    f.setFontPointSize(p.half_points / 2.0);
    f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p.italic);
    f.setFontUnderline(p.underline);
    // Entry 0, numbers past the table and automatic entries set no foreground.
    if (p.color > 0 && static_cast<size_t>(p.color) < colors_.size() && colors_[p.color].isValid())
      f.setForeground(colors_[p.color]);
    return f;
  }

  /// Surrogate halves that do not pair up become U+FFFD.
  static QString Clean(QString s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
      if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        ++i;
      else if (s[i].isSurrogate())
        s[i] = QChar::ReplacementCharacter;
    }
    return s;
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::vector<GroupState> stack_;
  GroupState cur_;
  int skip_ = 0;
  int deff_ = -1;
  std::map<int, QString> fonts_;
  int font_num_ = -1;
  QString font_name_;
  std::vector<QColor> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool color_seen_ = false;
  std::vector<Para> paras_;
  Para pending_;
};

// --- Writer ----------------------------------------------------------------------

void AppendEscaped(std::string &out, const QString &text, bool font_name) {
  for (QChar qc : text) {
    char16_t c = qc.unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\t') {
      out += "\\tab ";
    } else if (c == u'\u2028' || c == u'\u2029') {
      out += "\\line ";
    } else if (c == u'\u00A0') {
      out += "\\~";
    } else if (font_name && c == u';') {
      // A semicolon ends the name in the font table, so it is left out.
      continue;
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (int b = ToCp1252(c); b >= 0) {
      // Control characters too, which the reader keeps from \'hh.
      static const char *const kHex = "0123456789abcdef";
      out += "\\'";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
    }
  }
}

std::string Twips(double px) { return std::to_string(static_cast<long>(std::lround(px * 15.0))); }

} // namespace

bool IsRtf(std::string_view bytes) {
  // The same blanks are passed over here as in Reader::Run, so both agree on where the group
  // starts.
  size_t start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

bool ReadRtf(std::string_view bytes, QTextDocument &doc) {
  Reader reader(bytes);
  if (reader.Run(doc))
    return true;
  doc.clear();
  return false;
}

std::string WriteRtf(const QTextDocument &doc) {
  // The default family comes first, which makes it the font 0 that \deff0 names.
  std::vector<QString> fonts{doc.defaultFont().family()};
  std::vector<QColor> colors;
  auto font_index = [&](const QString &name) {
    auto it = std::find(fonts.begin(), fonts.end(), name);
    if (it != fonts.end())
      return static_cast<int>(it - fonts.begin());
    fonts.push_back(name);
    return static_cast<int>(fonts.size() - 1);
  };
  auto color_index = [&](const QColor &c) {
    auto it = std::find(colors.begin(), colors.end(), c);
    // Numbers start at 1, since entry 0 of the table is the automatic colour.
    if (it != colors.end())
      return static_cast<int>(it - colors.begin()) + 1;
    colors.push_back(c);
    return static_cast<int>(colors.size());
  };

  std::string body;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat bf = b.blockFormat();
    // Each paragraph opens with \pard, so nothing carries over from the one before and spacing of
    // zero can be left out.
    body += "\\pard\\li" + Twips(bf.leftMargin()) + "\\ri" + Twips(bf.rightMargin()) + "\\fi" +
            Twips(bf.textIndent());
    if (bf.topMargin() > 0)
      body += "\\sb" + Twips(bf.topMargin());
    if (bf.bottomMargin() > 0)
      body += "\\sa" + Twips(bf.bottomMargin());
    // The reverse of the shift in Emit: 72 pixels with a left margin of 48 and an indent of -24
    // give 96 pixels, which is 1440 twips.
    for (const QTextOption::Tab &t : bf.tabPositions())
      body += "\\tx" + Twips(t.position + bf.leftMargin() + bf.textIndent());
    Qt::Alignment a = bf.alignment();
    if (a & Qt::AlignHCenter)
      body += "\\qc";
    else if (a & Qt::AlignJustify)
      body += "\\qj";
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
      body += "\\qr";
    else
      body += "\\ql";
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      QTextFragment frag = it.fragment();
      if (!frag.isValid())
        continue;
      QTextCharFormat cf = frag.charFormat();
      // An object (a pasted picture) is no text; its place holder U+FFFC
      // elsewhere is a character like any other.
      if (cf.objectType() != QTextFormat::NoObject)
        continue;
      // Attributes the fragment does not set come from the document's default font.
      QFont f = cf.font().resolve(doc.defaultFont());
      // A font sized in pixels reports a negative point size; 12 points stand in for it.
      double points = f.pointSizeF() > 0 ? f.pointSizeF() : 12.0;
      body += "{\\f" + std::to_string(font_index(f.family())) + "\\fs" +
              std::to_string(std::lround(points * 2));
      if (f.bold())
        body += "\\b";
      if (f.italic())
        body += "\\i";
      if (f.underline())
        body += "\\ul";
      // Text without a foreground of its own gets no \cf and stays automatic.
      if (cf.foreground().style() != Qt::NoBrush)
        body += "\\cf" + std::to_string(color_index(cf.foreground().color()));
      // Ends the last control word; the reader swallows it, so it adds no space to the text.
      body += ' ';
      AppendEscaped(body, frag.text(), false);
      body += '}';
    }
    body += "\\par\r\n";
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil ";
    AppendEscaped(out, fonts[i], true);
    out += ";}";
  }
  // The semicolon right after \colortbl is the empty entry 0, which keeps the numbers from
  // color_index in step.
  out += "}\r\n{\\colortbl;";
  for (const QColor &c : colors)
    out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
           std::to_string(c.blue()) + ";";
  out += "}\r\n" + body + "}\r\n";
  return out;
}

QString DecodePlainText(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // Asked after the assignment above, which is what runs the decoding. One invalid sequence sends
  // the whole input to Windows-1252, so the two encodings are never mixed in a result.
  if (!utf8.hasError())
    return s;
  QString w;
  w.reserve(static_cast<qsizetype>(bytes.size()));
  for (char ch : bytes)
    w += QChar(FromCp1252(static_cast<unsigned char>(ch)));
  return w;
}

} // namespace zarn::platform
