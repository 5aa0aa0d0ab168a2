#include "core/seqfile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/numbers.h"

namespace zarn {

void SeqWriter::Text(std::string_view s) {
  out_ += '"';
  out_ += s;
  out_ += "\"\r\n";
}
void SeqWriter::Bool(bool b) { out_ += b ? "#TRUE#\r\n" : "#FALSE#\r\n"; }
void SeqWriter::Int(long v) { out_ += std::to_string(v) + "\r\n"; }
void SeqWriter::Real(double v) { out_ += NumberText(v) + "\r\n"; }
void SeqWriter::Empty() { out_ += "\r\n"; }

std::string OneLineText(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c == '\r' || c == '\n')
      c = ' ';
  return out;
}

std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t nl = content.find('\n', start);
    size_t end = nl == std::string_view::npos ? content.size() : nl;
    size_t stop = end;
    if (stop > start && content[stop - 1] == '\r')
      --stop;
    lines.emplace_back(content.substr(start, stop - start));
    if (nl == std::string_view::npos)
      break;
    start = nl + 1;
  }
  return lines;
}

std::string UnquoteText(std::string_view line) {
  if (!line.empty() && line.front() == '"')
    line.remove_prefix(1);
  if (!line.empty() && line.back() == '"')
    line.remove_suffix(1);
  return std::string(line);
}

std::optional<bool> ReadBool(std::string_view line) {
  if (line == "#TRUE#" || line == "True" || line == "TRUE")
    return true;
  if (line == "#FALSE#" || line == "False" || line == "FALSE")
    return false;
  return std::nullopt;
}

std::optional<int> ReadInt16(std::string_view line) {
  while (!line.empty() && line.front() == ' ')
    line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ')
    line.remove_suffix(1);
  if (line.empty())
    return 0;
  size_t i = 0;
  if (line[0] == '-' || line[0] == '+')
    ++i;
  bool digits = false, point = false;
  for (; i < line.size(); ++i) {
    if (line[i] >= '0' && line[i] <= '9')
      digits = true;
    else if (line[i] == '.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digits)
    return std::nullopt;
  const double v = std::nearbyint(BoxNumber(line)); // half to even
  if (v < -32768 || v > 32767)
    return std::nullopt;
  return static_cast<int>(v);
}

std::optional<std::string> ReadWholeFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad())
    return std::nullopt;
  return data;
}

bool WriteFileAtomic(const std::string &path, std::string_view content) {
  namespace fs = std::filesystem;
  std::random_device rd;
  const std::string tmp = path + ".tmp" + std::to_string(rd() % 1000000);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out)
      return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

} // namespace zarn
