#pragma once
// The checks both calculation windows make first: field elevation, altimeter
// and pressure altitude, runway heading and wind.

#include <span>
#include <string>

namespace zarn {

/// The fault list: every refused input under one heading.
class FaultList {
public:
  /// An entry; the heading "Please check the following:" comes before the first.
  void Add(const char *entry);
  /// Lines appended as they stand, with no heading before them.
  void Append(const std::string &lines) { text_ += lines; }
  const std::string &Text() const { return text_; }

private:
  std::string text_;
};

/// An altimeter typed without its point, as 30125 or 2992, is read as inHg:
/// the first two characters, ".", the third and fourth.
void CorrectAltimeterText(std::string &text);

/// Boxes 1, 2, 5, 7 and 8 (box[i] = box i; box[0] unused) into the shared
/// state, in the windows' order: elevation, altimeter (text corrected in
/// place), pressure altitude (refused above 14000 ft, then at least 0),
/// heading, wind direction, and the wind component (refused beyond 10 kt of
/// tailwind). Faults go to `f`.
void CheckFieldAndWind(std::span<std::string> box, FaultList &f);

} // namespace zarn
