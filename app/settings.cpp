// The settings file between the windows and the disk. Setting a control runs
// its step, as the user's action would; values of windows not built yet are
// kept as read.
#include "app/program.h"
#include "core/performance_state.h"
#include "core/program_folder.h"
#include "core/seqfile.h"
#include "core/settings_file.h"
#include "landing/form1l.h"
#include "platform/dialogs.h"
#include "takeoff/form1t.h"

namespace zarn {

namespace {

// The name is resolved through ProgFile for both reading and saving, so a load always sees the
// file that the last successful save wrote.
const char *const kSettingsFile = "Orn63p.ini";

// Holds every value as last read or last saved. SaveSettings starts from this copy, so a window
// that does not exist yet loses nothing when the file is written.
SettingsValues &Kept() {
  static SettingsValues kept;
  return kept;
}

// Any value other than 0 or 1 leaves both buttons as they are.
void SelectPair(platform::OptionButton &first, platform::OptionButton &second, int value) {
  if (value == 0)
    first.SetValue(true);
  else if (value == 1)
    second.SetValue(true);
}

// The reverse of SelectPair. With neither button on, the current value is returned, so a stored 1
// stays 1 instead of falling back to 0.
int PairValue(const platform::OptionButton &first, const platform::OptionButton &second,
              int current) {
  if (first.Value())
    return 0;
  if (second.Value())
    return 1;
  return current;
}

void ApplyTakeoff(const SettingsRead &r, bool all) {
  PerformanceState &s = State();
  const SettingsValues &v = r.values;
  // A field absent from the file is skipped and leaves its control and shared value alone, unless
  // `all` is set.
  const auto has = [&](const auto &field) { return all || r.Has(field); };
  Form1T &t = TakeoffWindow();
  // Boxes count from 1, and the count comes from the shared state, so Main must set it before any
  // load or save.
  for (int i = 1; i <= s.TakeoffInputCount; ++i)
    if (has(v.TakeoffBox[static_cast<size_t>(i)]))
      t.Text1(i).SetText(v.TakeoffBox[static_cast<size_t>(i)]);
  if (has(v.ObsSIDMode)) {
    s.ObsSIDMode = v.ObsSIDMode;
    t.ShowClimbRequirement(s.ObsSIDMode);
  }
  if (has(v.UseProposedWeight)) {
    s.UseProposedWeight = v.UseProposedWeight;
    t.CheckWeight(1).SetValue(v.UseProposedWeight == 1);
  }
  // The degrees are optional: an empty value, even under `all`, or one other than 0, 12 or 20
  // changes no flap button.
  if (has(v.TakeoffFlapsDeg) && v.TakeoffFlapsDeg) {
    if (*v.TakeoffFlapsDeg == 0)
      t.OptionFlaps1->SetValue(true);
    else if (*v.TakeoffFlapsDeg == 12)
      t.OptionFlaps2->SetValue(true);
    else if (*v.TakeoffFlapsDeg == 20)
      t.OptionFlaps3->SetValue(true);
  }
  // `value` is a reference, so has() is handed the field inside r.values itself and not a copy of
  // it.
  struct Pair {
    const int &value;
    int &copy;
    platform::OptionButton &first, &second;
  } pairs[] = {
      {v.TakeoffEAIOn, s.TakeoffEAIOn, *t.OptionEAI1, *t.OptionEAI2},
      {v.TakeoffSDIOn, s.TakeoffSDIOn, *t.OptionSDI1, *t.OptionSDI2},
      {v.TakeoffTROperative, s.TakeoffTROperative, *t.OptionTR1, *t.OptionTR2},
      {v.TakeoffASKOperative, s.TakeoffASKOperative, *t.OptionASK1, *t.OptionASK2},
      {v.TakeoffABOperative, s.TakeoffABOperative, *t.OptionAB1, *t.OptionAB2},
  };
  for (Pair &p : pairs) {
    if (!has(p.value))
      continue;
    // The shared value is set before the button, so a step run by the selection already finds the
    // new one. A value of 2 would be stored here while the buttons keep their state.
    p.copy = p.value;
    SelectPair(p.first, p.second, p.value);
  }
  if (has(v.TakeoffRunwayCondition)) {
    s.TakeoffRunwayCondition = v.TakeoffRunwayCondition;
    t.Combo1->SetListIndex(v.TakeoffRunwayCondition);
  }
}

// Runs in a different order from ApplyTakeoff: runway condition and buttons first, the text boxes
// last.
void ApplyLanding(const SettingsRead &r, bool all) {
  PerformanceState &s = State();
  const SettingsValues &v = r.values;
  const auto has = [&](const auto &field) { return all || r.Has(field); };
  Form1L &l = LandingWindow();
  if (has(v.LandingRunwayCondition)) {
    s.LandingRunwayCondition = v.LandingRunwayCondition;
    l.Combo1->SetListIndex(v.LandingRunwayCondition); // its step sets RunwayCondition
  }
  struct Pair {
    const int &value;
    int &copy;
    platform::OptionButton &first, &second;
  } pairs[] = {{v.LandingEAIOn, s.LandingEAIOn, *l.OptionEAI1, *l.OptionEAI2},
               {v.LandingSDIOn, s.LandingSDIOn, *l.OptionSDI1, *l.OptionSDI2},
               {v.LandingASKOperative, s.LandingASKOperative, *l.OptionASK1, *l.OptionASK2}};
  for (Pair &p : pairs) {
    if (!has(p.value))
      continue;
    p.copy = p.value;
    SelectPair(p.first, p.second, p.value);
  }
  for (int i = 1; i <= s.LandingInputCount; ++i)
    if (has(v.LandingBox[static_cast<size_t>(i)]))
      l.Text1(i).SetText(v.LandingBox[static_cast<size_t>(i)]);
}

} // namespace

namespace {

struct LoadedSettings {
  SettingsRead read;
  bool all = false; // no file: every value takes its design state
};

LoadedSettings ReadSettingsFile() {
  const auto content = ReadWholeFile(ProgFile(kSettingsFile));
  // No file (a first run): the windows' design state, written at the next save.
  return content ? LoadedSettings{ReadSettings(*content), false} : LoadedSettings{{}, true};
}

// Touches no window, so it can run before the calculation windows are built.
void ApplyProgramValues(const LoadedSettings &l) {
  PerformanceState &s = State();
  const SettingsValues &v = l.read.values;
  const auto has = [&](const auto &field) { return l.all || l.read.Has(field); };
  if (has(v.StartupFlag))
    s.StartupFlag = v.StartupFlag;
  if (has(v.ShowLicence))
    s.ShowLicence = v.ShowLicence;
  if (has(v.PageNo))
    s.PageNo = v.PageNo;
  if (has(v.CalcMode))
    s.CalcMode = v.CalcMode;
  if (has(v.LastArptID))
    s.LastArptID = v.LastArptID;
  // The whole set is kept, window values included, so that a save made before the windows exist
  // writes them back as read.
  Kept() = v;
  s.PageCounter = 0;
}

// TakeoffWindow and LandingWindow create their window on first use, so calling this builds both if
// they are missing.
void ApplyWindowValues(const LoadedSettings &l) {
  const SettingsValues &v = l.read.values;
  const auto has = [&](const auto &field) { return l.all || l.read.Has(field); };
  ApplyTakeoff(l.read, l.all);
  ApplyLanding(l.read, l.all);
  if (has(v.TakeoffInfo))
    TakeoffWindow().TextInfo(1).SetText(v.TakeoffInfo);
  if (has(v.LandingInfo))
    LandingWindow().TextInfo(1).SetText(v.LandingInfo);
}

// Carries the one start-up read from ReadStartSettings to LoadStartSettingsIntoWindows, which does
// not open the file again.
LoadedSettings &ReadAtStart() {
  static LoadedSettings at_start;
  return at_start;
}

} // namespace

// Overwrites CalcMode with the file's value when it holds one, which is why SwitchCalcWindow sets
// the new mode only after this call.
void LoadSettings() {
  const LoadedSettings l = ReadSettingsFile();
  ApplyProgramValues(l);
  ApplyWindowValues(l);
}

// Must run before LoadStartSettingsIntoWindows, which applies what is stored here.
void ReadStartSettings() {
  ReadAtStart() = ReadSettingsFile();
  ApplyProgramValues(ReadAtStart());
}

void LoadStartSettingsIntoWindows() { ApplyWindowValues(ReadAtStart()); }

namespace {

// Works both ways: the check box and button pairs are read into the shared state first and copied
// from there to `v`, so the two agree after a save. ObsSIDMode and the runway condition come from
// the shared state, not from their controls.
void TakeTakeoff(SettingsValues &v) {
  PerformanceState &s = State();
  Form1T &t = TakeoffWindow();
  for (int i = 1; i <= s.TakeoffInputCount; ++i)
    v.TakeoffBox[static_cast<size_t>(i)] = t.Text1(i).Text();
  v.ObsSIDMode = s.ObsSIDMode;
  s.UseProposedWeight = t.CheckWeight(1).Value() ? 1 : 0;
  v.UseProposedWeight = s.UseProposedWeight;
  // With no flap button on, the value stays empty, and the next load then selects none.
  v.TakeoffFlapsDeg = t.OptionFlaps1->Value()   ? std::optional<int>(0)
                      : t.OptionFlaps2->Value() ? std::optional<int>(12)
                      : t.OptionFlaps3->Value() ? std::optional<int>(20)
                                                : std::nullopt;
  s.TakeoffEAIOn = PairValue(*t.OptionEAI1, *t.OptionEAI2, s.TakeoffEAIOn);
  s.TakeoffSDIOn = PairValue(*t.OptionSDI1, *t.OptionSDI2, s.TakeoffSDIOn);
  s.TakeoffTROperative = PairValue(*t.OptionTR1, *t.OptionTR2, s.TakeoffTROperative);
  s.TakeoffASKOperative = PairValue(*t.OptionASK1, *t.OptionASK2, s.TakeoffASKOperative);
  s.TakeoffABOperative = PairValue(*t.OptionAB1, *t.OptionAB2, s.TakeoffABOperative);
  v.TakeoffEAIOn = s.TakeoffEAIOn;
  v.TakeoffSDIOn = s.TakeoffSDIOn;
  v.TakeoffTROperative = s.TakeoffTROperative;
  v.TakeoffASKOperative = s.TakeoffASKOperative;
  v.TakeoffABOperative = s.TakeoffABOperative;
  v.TakeoffRunwayCondition = s.TakeoffRunwayCondition;
  v.TakeoffInfo = t.TextInfo(1).Text();
}

// Unlike TakeTakeoff, the pairs are taken from the shared state without asking the buttons; only
// the boxes and the info text are read from the window.
void TakeLanding(SettingsValues &v) {
  const PerformanceState &s = State();
  v.LandingRunwayCondition = s.LandingRunwayCondition;
  v.LandingEAIOn = s.LandingEAIOn;
  v.LandingSDIOn = s.LandingSDIOn;
  v.LandingASKOperative = s.LandingASKOperative;
  Form1L &l = LandingWindow();
  for (int i = 1; i <= s.LandingInputCount; ++i)
    v.LandingBox[static_cast<size_t>(i)] = l.Text1(i).Text();
  v.LandingInfo = l.TextInfo(1).Text();
}

} // namespace

bool SaveSettings() {
  PerformanceState &s = State();
  // The page number always goes to the file as 1, whatever page was current.
  s.PageNo = 1;
  SettingsValues v = Kept();
  v.StartupFlag = s.StartupFlag;
  v.ShowLicence = s.ShowLicence;
  v.PageNo = s.PageNo;
  v.CalcMode = s.CalcMode;
  v.NightView = s.NightView;
  // A window not made yet (before the splash's first tick) keeps its values as read.
  if (TakeoffWindowExists())
    TakeTakeoff(v);
  // The existence test comes first because LandingWindow() inside TakeLanding would otherwise
  // create the window during a save.
  if (LandingWindowExists())
    TakeLanding(v);
  v.LastArptID = s.LastArptID;
  // Updated before the write, so the collected values remain the base of the next save even if
  // this one fails.
  Kept() = v;
  const std::string path = ProgFile(kSettingsFile);
  if (WriteFileAtomic(path, SerializeSettings(v)))
    return true;
  platform::CurrentDialogs().messages->Show("Could not write the settings file\r\n" + path, "Zarn",
                                            platform::Buttons::Ok);
  return false;
}

} // namespace zarn
