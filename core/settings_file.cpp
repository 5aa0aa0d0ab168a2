/*
 * Turns the settings values into the text of the settings file and back. One template,
 * VisitSettings, calls a visitor once per line in file order, and three visitors use it: one
 * writes the lines, one parses them, one finds the line number of a value. Parsing starts from
 * default values and replaces just those whose line reads well, marking each such line as present.
 * The run codes are brought into range after the walk.
 */
#include "core/settings_file.h"

#include <vector>

#include "core/run_codes.h"
#include "core/seqfile.h"

namespace zarn {

namespace {

// The file's lines in order. The writer and the reader walk the same list,
// so a line can never be written in one place and read from another.
template <class S, class V> void VisitSettings(S &s, V &v) {
  v.Bool(s.StartupFlag);        // 1
  v.Bool(s.ShowLicence);        // 2
  v.Page(s.PageNo);             // 3
  v.Text(s.CalcMode);           // 4
  v.DiscardedBool(s.NightView); // 5
  for (int i = 0; i < 3; ++i)   // 6..8
    v.DiscardedZero();
  v.Label("item 9");            // 9
  v.Label("Takeoff Text");      // 10
  for (int i = 1; i <= 13; ++i) // 11..23
    v.Text(s.TakeoffBox[i]);
  v.Real(s.ObsSIDMode);            // 24
  v.Int(s.UseProposedWeight);      // 25
  v.Label("Takeoff Config");       // 26
  v.Flaps(s.TakeoffFlapsDeg);      // 27
  v.Int(s.TakeoffEAIOn);           // 28
  v.Int(s.TakeoffSDIOn);           // 29
  v.Int(s.TakeoffTROperative);     // 30
  v.Int(s.TakeoffASKOperative);    // 31
  v.Int(s.TakeoffABOperative);     // 32
  v.DiscardedEmpty();              // 33
  v.Label("-Contam TO:-");         // 34
  v.Int(s.TakeoffRunwayCondition); // 35
  for (const char *label : {"-ABCDEFG1-", "Landing Data", "-ABCDEFG2-", "------------",
                            "-ABCDEFG3-", "-Land Contam-"}) // 36..41
    v.Label(label);
  v.Int(s.LandingRunwayCondition); // 42
  v.Label("-Land AIS-");           // 43
  v.Int(s.LandingEAIOn);           // 44
  v.Label("-Land SDI-");           // 45
  v.Int(s.LandingSDIOn);           // 46
  v.Label("-Land ASKL-");          // 47
  v.Int(s.LandingASKOperative);    // 48
  v.Label("Landing Textboxes");    // 49
  for (int i = 1; i <= 9; ++i)     // 50..58
    v.Text(s.LandingBox[i]);
  v.Text(s.TakeoffInfo); // 59
  v.Text(s.LandingInfo); // 60
  v.Text(s.LastArptID);  // 61
}

struct Writer {
  SeqWriter w;
  void Bool(bool b) { w.Bool(b); }
  void Page(int) { w.Int(1); }
  void Text(const std::string &s) { w.Text(OneLineText(s)); }
  void DiscardedBool(bool b) { w.Bool(b); }
  void DiscardedZero() { w.Int(0); }
  void Label(const char *text) { w.Text(text); }
  void Real(int mode) { w.Real(mode); }
  void Int(int v) { w.Int(v); }
  // No flap setting still takes up its line, so the lines after it keep their numbers.
  void Flaps(const std::optional<int> &deg) {
    if (deg)
      w.Int(*deg);
    else
      w.Empty();
  }
  void DiscardedEmpty() { w.Empty(); }
};

struct Reader {
  std::vector<std::string> lines;
  std::array<bool, kSettingsLines + 1> present{};
  int n = 0; // line being read, 1-based

  // The next line, or none past the end of the file.
  const std::string *Next() {
    // Counts on even past the end of a short file, so n stays in step with the walk and the
    // missing lines keep their defaults and stay absent.
    ++n;
    return n <= static_cast<int>(lines.size()) ? &lines[n - 1] : nullptr;
  }
  // Must run after Next(), since n is the line being marked. For 40000, ReadInt16 gives none, so
  // the default stays and the line counts as absent.
  template <class T> void Keep(std::optional<T> got, T &into) {
    if (got) {
      into = *got;
      present[n] = true;
    }
  }
  void Bool(bool &b) {
    if (auto *l = Next())
      Keep(ReadBool(*l), b);
  }
  void Int(int &v) {
    if (auto *l = Next())
      Keep(ReadInt16(*l), v);
  }
  void Page(int &v) { Int(v); }
  void Real(int &v) { Int(v); } // the mode is read back as an integer
  void Flaps(std::optional<int> &deg) {
    if (auto *l = Next())
      if (auto v = ReadInt16(*l)) {
        // An empty line parses as 0, so a setting saved as none comes back as 0 degrees.
        deg = *v;
        present[n] = true;
      }
  }
  void Text(std::string &s) {
    if (auto *l = Next()) {
      // Text has no form to fail: an empty line gives an empty string and counts as present.
      s = UnquoteText(*l);
      present[n] = true;
    }
  }
  // Lines read and thrown away: present when there, in any form.
  void Skip() {
    if (Next())
      present[n] = true;
  }
  void DiscardedBool(bool &) { Skip(); }
  void DiscardedZero() { Skip(); }
  void Label(const char *) { Skip(); }
  // Line 33 is read as an integer.
  void DiscardedEmpty() {
    if (auto *l = Next())
      present[n] = ReadInt16(*l).has_value();
  }
};

// Finds the line of one value: counts lines until the value is visited.
struct Locator {
  const void *field;
  int n = 0, found = 0;
  void See(const void *p) {
    ++n;
    // Matches by address, not by value, so two boxes both holding "0" are told apart.
    if (p == field && found == 0)
      found = n;
  }
  template <class T> void Bool(const T &b) { See(&b); }
  template <class T> void Page(const T &v) { See(&v); }
  template <class T> void Text(const T &v) { See(&v); }
  template <class T> void DiscardedBool(const T &v) { See(&v); }
  void DiscardedZero() { See(nullptr); }
  void Label(const char *) { See(nullptr); }
  template <class T> void Real(const T &v) { See(&v); }
  template <class T> void Int(const T &v) { See(&v); }
  template <class T> void Flaps(const T &v) { See(&v); }
  void DiscardedEmpty() { See(nullptr); }
};

} // namespace

bool SettingsRead::Has(const void *field) const {
  if (field == nullptr)
    return false;
  Locator l{field};
  VisitSettings(values, l);
  return l.found > 0 && present[static_cast<std::size_t>(l.found)];
}

std::string SerializeSettings(const SettingsValues &v) {
  Writer w;
  VisitSettings(v, w);
  return w.w.Content();
}

SettingsRead ReadSettings(std::string_view content) {
  Reader r;
  r.lines = SplitLines(content);
  SettingsRead out;
  VisitSettings(out.values, r);
  out.present = r.present;
  SettingsValues &v = out.values;
  v.ObsSIDMode = NormaliseObsSIDMode(v.ObsSIDMode);
  v.TakeoffRunwayCondition = NormaliseTakeoffCondition(v.TakeoffRunwayCondition);
  v.LandingRunwayCondition = NormaliseLandingCondition(v.LandingRunwayCondition);
  return out;
}

SettingsValues ParseSettings(std::string_view content) { return ReadSettings(content).values; }

int NormaliseTakeoffCondition(int index) {
  return index >= kRunwayDry && index <= kRunwayWetIce ? index : kRunwayDry;
}

int NormaliseLandingCondition(int index) {
  // Unlike the takeoff index, -1 passes through; -2 or 5 becomes 0.
  return index >= -1 && index <= kRunwayWetIce ? index : kRunwayDry;
}

int NormaliseObsSIDMode(int mode) { return mode >= 0 && mode <= 2 ? mode : 0; }

} // namespace zarn
