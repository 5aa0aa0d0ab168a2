/*
 * Converts database lines between their stored form, shifted Windows-1252, and UTF-8 text. Reading
 * goes through StoredLines, which splits the raw bytes, and ReadRecord, which takes off the shift
 * and collects fields; StoreLine goes the other way. IsDatabaseText checks the comma structure
 * without decoding any text. Lines must be split before the shift comes off, because CR and LF are
 * stored unshifted.
 */
#include "airport_db/db_format.h"

#include <array>
#include <cstdint>

namespace zarn {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five the code page leaves undefined
// keep their own code point.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t FromCp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0)
    return kHigh[b - 0x80];
  return b;
}

// Three bytes are enough, as the largest code point FromCp1252 returns is 0x2122. 0x20AC becomes
// E2 82 AC.
void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The cast back wraps modulo 256. A plain comma, 0x2C, is stored as 0x33.
unsigned char Plain(char stored) {
  return static_cast<unsigned char>(static_cast<unsigned char>(stored) - DbCodeShift);
}

int ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<int>(c);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c)
      return static_cast<int>(0x80 + i);
  return '?';
}

} // namespace

// The views point into `content`, which must outlive them. Empty lines inside the file are kept,
// but a final LF adds no extra line.
std::vector<std::string_view> StoredLines(std::string_view content) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    const size_t next = end == std::string_view::npos ? content.size() : end + 1;
    if (end == std::string_view::npos)
      end = content.size();
    std::string_view line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
  return lines;
}

bool ReadRecord(std::string_view stored_line, int slots, bool drop_apostrophe,
                std::vector<std::string> &rec) {
  rec.resize(static_cast<size_t>(slots) + 1);
  for (std::string &f : rec)
    f.clear();
  int i = 1;
  bool any = false;
  std::string acc;
  for (char stored : stored_line) {
    const unsigned char c = Plain(stored);
    if (c == ',') {
      // In the last slot the swap can hand back an earlier surplus field, so `acc` must be cleared
      // before the next one. With 3 slots, "a,b,c,d," leaves "d" in slot 3.
      rec[static_cast<size_t>(i)].swap(acc);
      acc.clear();
      any = true;
      if (i < slots)
        ++i;
    } else if (c < 32 || (drop_apostrophe && c == '\'')) {
      continue;
    } else if (c < 0x80) {
      acc += static_cast<char>(c);
    } else {
      AppendUtf8(acc, FromCp1252(c));
    }
  }
  return any;
}

bool IsDatabaseText(std::string_view content, int min_fields) {
  bool any = false;
  for (std::string_view line : StoredLines(content)) {
    if (line.empty())
      continue;
    int commas = 0;
    for (char stored : line)
      if (Plain(stored) == ',')
        ++commas;
    // Each field ends in a comma, so commas count fields: with a minimum of 3, "a,b," fails.
    if (commas < min_fields || Plain(line.back()) != ',')
      return false;
    any = true;
  }
  return any;
}

std::string StoreLine(std::string_view utf8_plain) {
  std::string out;
  for (size_t i = 0; i < utf8_plain.size();) {
    const auto b = static_cast<unsigned char>(utf8_plain[i]);
    char32_t c = b;
    size_t len = 1;
    // The length checks keep a sequence cut off at the end from reading past the text; its lead
    // byte is then taken as a code point itself. C3 A9 decodes to 0xE9 and is stored as 0xF0.
    if (b >= 0xE0 && i + 2 < utf8_plain.size()) {
      c = ((b & 0x0F) << 12) | ((utf8_plain[i + 1] & 0x3F) << 6) | (utf8_plain[i + 2] & 0x3F);
      len = 3;
    } else if (b >= 0xC0 && i + 1 < utf8_plain.size()) {
      c = ((b & 0x1F) << 6) | (utf8_plain[i + 1] & 0x3F);
      len = 2;
    }
    out += static_cast<char>(static_cast<unsigned char>(ToCp1252(c) + DbCodeShift));
    i += len;
  }
  out += "\r\n";
  return out;
}

} // namespace zarn
