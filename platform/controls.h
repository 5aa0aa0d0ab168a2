#pragma once
// Controls of the calculator's windows, in the terms the window code is
// written in: geometry in twips, colours as &H00BBGGRR, event steps as
// callbacks. Setting a control from code runs the same step as the user's
// action (a list's selection step every time, an option's click step when
// it becomes selected, a check box's click step when its state changes).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QLabel;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QTimer;

namespace zarn::platform {

class FilteredLineEdit;
class OutputBox;

struct Font {
  std::string name = "MS Sans Serif";
  double size = 9.75;
  bool bold = true;
  /// The narrow face of the substitute, for a caption that does not fit its
  /// control in the usual face.
  bool narrow = false;
};

/// What a control shows until its window gives it a font of its own.
inline const Font kDefaultFont{"MS Sans Serif", 8.25, false};

/// Something controls can be placed in: a window's client area or a frame.
class Container {
public:
  virtual ~Container() = default;
  virtual QWidget *Widget() const = 0;
};

class Control {
public:
  virtual ~Control() = default;
  void Move(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetHeight(int twips);
  void SetVisible(bool v);
  bool Visible() const; ///< its own flag, whatever its window shows
  void SetEnabled(bool v);
  bool Enabled() const;
  void SetFocus();
  void Raise(); ///< above its siblings
  bool HasFocus() const;
  void SetFont(const Font &f);
  const Font &GetFont() const { return font_; }
  void SetBackColor(unsigned long bgr);
  void SetForeColor(unsigned long bgr);
  unsigned long ForeColor() const { return fore_; }
  unsigned long BackColor() const { return back_; }
  void SetToolTip(const std::string &s);
  std::string ToolTip() const;
  QWidget *Widget() const { return w_; }

protected:
  void Attach(QWidget *w, Container &parent);
  void ApplyColors();
  QWidget *w_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0; // twips, as set
  bool visible_ = true;
  Font font_ = kDefaultFont;
  bool has_back_ = false;
  unsigned long back_ = 0, fore_ = 0;
};

class Label : public Control {
public:
  Label(Container &parent, const std::string &caption);
  void SetCaption(const std::string &s);
  const std::string &Caption() const { return caption_; }
  void SetAlignmentCenter();
  void SetWordWrap(bool on);
  void SetBorder(bool on);
  void SetTransparent();

private:
  QLabel *l_;
  std::string caption_;
};

/// A single-line input box with key-down and key-press steps. The key-press
/// step gets the character code and returns it, another code, or 0 to drop
/// the key; pasted text goes through the same step character by character.
class TextBox : public Control {
public:
  TextBox(Container &parent, const std::string &text);
  void SetText(const std::string &s);
  std::string Text() const;
  void SelectAll();
  void SetReadOnly(bool on);
  /// Key codes: 38 up, 40 down, 13 Enter. Return true to consume the key.
  std::function<bool(int key_code)> OnKeyDown;
  std::function<int(int char_code)> OnKeyPress;
  std::function<void()> OnGotFocus;
  void SetAlignmentCenter();
  void SetAlignmentRight();

private:
  friend class FilteredLineEdit;
  FilteredLineEdit *e_;
};

/// A multi-line read-only result box. Its text keeps CR LF line breaks.
class MultiLineBox : public Control {
public:
  MultiLineBox(Container &parent, const std::string &text);
  void SetText(const std::string &s);
  const std::string &Text() const { return text_; }
  void SetWordWrap(bool on);
  std::function<void()> OnClick;

private:
  OutputBox *b_;
  std::string text_;
};

class CommandButton : public Control {
public:
  CommandButton(Container &parent, const std::string &caption);
  std::function<void()> OnClick;
  void Click(); ///< as the user's click
  /// What the button shows, where its caption needs line breaks to fit.
  void SetDisplayText(const std::string &text);
  const std::string &Caption() const { return caption_; }

private:
  std::string caption_;
};

/// Option buttons are exclusive among those of the same container.
class OptionButton : public Control {
public:
  OptionButton(Container &parent, const std::string &caption);
  ~OptionButton() override;
  bool Value() const { return value_; }
  /// Selecting runs the click step when the option was not selected.
  void SetValue(bool v);
  std::function<void()> OnClick;

private:
  void Select(bool from_user);
  QRadioButton *r_;
  QWidget *group_; // the container: options are exclusive within it
  bool value_ = false;
};

class CheckBox : public Control {
public:
  CheckBox(Container &parent, const std::string &caption);
  bool Value() const { return value_; }
  /// Changing the state runs the click step.
  void SetValue(bool v);
  std::function<void()> OnClick;

private:
  QCheckBox *c_;
  bool value_ = false;
};

/// A drop-down list with an edit field: the field shows the selected item,
/// or the edit text while nothing is selected.
class ComboBox : public Control {
public:
  explicit ComboBox(Container &parent);
  void Clear();
  void AddItem(const std::string &s);
  void SetEditText(const std::string &s);
  std::string Text() const;
  int ListIndex() const { return index_; }
  int ListCount() const;
  /// Setting the selection always runs the selection step; an index outside
  /// the list selects nothing.
  void SetListIndex(int i);
  std::function<void()> OnSelect;

private:
  void ShowChoice();
  QComboBox *c_;
  int index_ = -1;
  std::string edit_text_;
};

/// A frame: a captioned (or borderless) container that clips its children.
class Frame : public Control, public Container {
public:
  Frame(Container &parent, const std::string &caption, bool border = true);
  QWidget *Widget() const override { return w_; }
  void SetCaptionColor(unsigned long bgr);

private:
  std::string caption_;
};

/// A picture shown stretched over its area; a missing file shows nothing.
class Picture : public Control {
public:
  explicit Picture(Container &parent);
  bool Load(const std::string &path);

private:
  QLabel *l_;
};

class Timer {
public:
  explicit Timer(Container &owner);
  ~Timer();
  void SetInterval(int ms);
  int Interval() const;
  void SetEnabled(bool on);
  std::function<void()> OnTick;
  void Tick(); ///< as if the interval had run out

private:
  QTimer *t_;
};

/// A control array read as `Text1(3)`; elements 1..N.
template <typename T, int N> class ControlArray {
public:
  T &operator()(int i) { return *c_.at(static_cast<size_t>(i)); }
  const T &operator()(int i) const { return *c_.at(static_cast<size_t>(i)); }
  template <typename... A> T &Make(int i, A &&...args) {
    c_.at(static_cast<size_t>(i)) = std::make_unique<T>(std::forward<A>(args)...);
    return *c_[static_cast<size_t>(i)];
  }

private:
  std::array<std::unique_ptr<T>, N + 1> c_;
};

} // namespace zarn::platform
