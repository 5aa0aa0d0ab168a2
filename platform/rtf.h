#pragma once
// Rich text files (RTF) read into and written from a Qt text document: the
// fonts, sizes, bold, italic, underline, colours, paragraphs with their
// indents and alignment, tabs, Windows-1252 and \u characters that the
// report, help and editor windows use. Groups it does not know are skipped.

#include <QString>
#include <string>
#include <string_view>

class QTextDocument;

namespace zarn::platform {

/// True when the bytes open with the rich-text header "{\rtf" (leading
/// blanks allowed).
bool IsRtf(std::string_view bytes);

/// Replaces the document's content with the rich text. A malformed file
/// (braces that never close, nesting past any sane depth, no header) yields
/// false and leaves the document empty; the caller then shows it as plain
/// text. Never throws; runs in time linear in the input.
bool ReadRtf(std::string_view bytes, QTextDocument &doc);

/// The whole document as rich text, Windows-1252 with \u for the rest.
std::string WriteRtf(const QTextDocument &doc);

/// Bytes of a plain-text file: UTF-8 where they are valid UTF-8, otherwise
/// Windows-1252 (files written by older editors).
QString DecodePlainText(std::string_view bytes);

} // namespace zarn::platform
