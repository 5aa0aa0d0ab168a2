#pragma once
// A window of the calculator: created on first use with its load step,
// shown and hidden, unloaded (its closing step runs, then it is destroyed
// and the next use creates it again). Geometry in twips.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/step.h"

class QMainWindow;
class QWindow;
class QMenu;
class QAction;

namespace zarn::platform {

class FormWindow;
class Form;

class MenuItem {
public:
  void SetEnabled(bool on);
  bool Enabled() const;
  void SetVisible(bool on);
  void SetChecked(bool on);
  void Trigger(); ///< as the user's click
  std::function<void()> OnClick;

private:
  friend class Menu;
  friend class Form;
  QAction *a_ = nullptr;
};

class Menu {
public:
  /// Caption with "&" for the access key, "&&" for a literal "&".
  MenuItem &AddItem(const std::string &caption);
  void AddSeparator();
  void SetVisible(bool on);
  void SetEnabled(bool on);

private:
  friend class Form;
  QMenu *m_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

class Form : public Container {
public:
  Form();
  ~Form() override;
  Form(const Form &) = delete;
  Form &operator=(const Form &) = delete;

  QWidget *Widget() const override; ///< the client area, the controls' parent

  void SetCaption(const std::string &s);
  std::string Caption() const;
  int Top() const;
  int Left() const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The client area's height as the window stands now, twips.
  int ClientHeight() const;
  void SetTop(int twips);
  void SetLeft(int twips);
  void Move(int left, int top);
  /// Outer size in twips; the client area is never smaller than its controls.
  void SetSize(int width, int height);
  void SetMinimumSize(int width, int height);
  /// The client area keeps the window's size whatever its controls need
  /// (a window that scrolls its content).
  void SetScrolledClient() { scrolled_client_ = true; }
  /// A window the user sizes: it may shrink down to this outer size (twips),
  /// and showing it again keeps the size it has.
  void SetSizable(int min_width, int min_height);
  /// The outer size as the window has it now, after the user's sizing (twips).
  int CurrentWidth() const;
  int CurrentHeight() const;
  void SetBackColor(unsigned long bgr);
  void SetBorderless(); ///< no border, no task-bar entry
  /// No control box: no close, minimise or maximise button on the title bar.
  void SetNoCloseBox();
  /// A fixed single border: the user cannot size the window, and it has no
  /// minimise or maximise button.
  void SetFixedBorder();
  bool FixedBorder() const { return fixed_border_; }
  void CenterOnScreen();

  /// Shows the window and gives the focus to the first control of its tab
  /// order, when it has one.
  void Show();
  /// Shows the window as the one `owner` opened: the desktop keeps it in front
  /// of `owner` for as long as it is open (it is transient for it).
  void ShowOver(Form &owner);
  void Hide();
  /// Esc presses this button: the window's Cancel, Close, Exit or OK.
  void SetEscapeButton(CommandButton &b) { escape_button_ = &b; }
  /// Esc acts as the close box (a window with no button of its own to close it).
  void SetEscapeCloses() { escape_closes_ = true; }
  void SetFirstInTabOrder(Control &c) { first_in_tab_order_ = &c; }
  bool Visible() const;
  bool Minimized() const;
  bool Maximized() const;
  void SetWindowStateNormal();
  /// A disabled window takes no input but keeps its look.
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  Menu &AddMenu(const std::string &caption);
  /// A menu-bar entry that acts on its own click.
  MenuItem &AddMenuBarItem(const std::string &caption);

  /// Unload: the closing step, then the window is destroyed (after the
  /// current event), and its next use creates it again.
  void Unload();
  bool Unloaded() const { return unloaded_; }

  /// Set by the slot that owns the window.
  std::function<void()> OnUnloaded;

protected:
  virtual void Resize() {}
  /// The closing step; runs on the close box and on Unload.
  virtual void Closing() {}

private:
  friend class FormWindow;
  void CloseBox();
  void Escape();
  void PlaceFrame();
  void Present(bool activate);
  void ShowOwnedBy(QWindow *owner_window, bool activate);
  void KeepPlace();
  void HandOverOwned();
  void AdjustClient();
  FormWindow *win_;
  QWidget *client_;
  Control *first_in_tab_order_ = nullptr;
  CommandButton *escape_button_ = nullptr;
  bool escape_closes_ = false;
  // Where the frame's top-left corner goes when the window is shown, pixels.
  bool placed_ = false;
  int frame_x_ = 0, frame_y_ = 0;
  bool placing_ = false; ///< shown there, not yet framed by the desktop
  bool owned_ = false;   ///< shown in front of another window, once at least
  std::vector<std::unique_ptr<Menu>> menus_;
  std::vector<std::unique_ptr<MenuItem>> bar_items_;
  int width_ = 0, height_ = 0;
  bool enabled_ = true;
  bool unloaded_ = false;
  bool borderless_ = false;
  bool scrolled_client_ = false;
  bool sizable_ = false;
  bool fixed_border_ = false;
  int min_width_ = 0, min_height_ = 0;
  int applied_width_ = -1, applied_height_ = -1;
};

/// Destroys unloaded windows once no step of theirs is running.
void DeferDestroy(std::unique_ptr<Form> form);
/// Destroys what DeferDestroy holds now (tests; the event loop does it too).
void DestroyDeferred();

/// The one instance of a window class, created on first use. Asking whether
/// it is visible never creates it.
void RegisterSlot(std::function<void()> reset);
/// Destroys every window (tests start each case from a fresh program).
void DestroyAllForms();

template <typename T> class FormSlot {
public:
  FormSlot() {
    RegisterSlot([this] { p_.reset(); });
  }
  T &operator()() {
    if (!p_) {
      p_ = std::make_unique<T>();
      p_->OnUnloaded = [this] { DeferDestroy(std::move(p_)); };
      RunStep([this] { p_->Load(); }); // a load step that fails leaves the window as far as it got
    }
    return *p_;
  }
  bool Exists() const { return p_ != nullptr; }
  bool Visible() const { return p_ && p_->Visible(); }
  void Reset() { p_.reset(); }

private:
  std::unique_ptr<T> p_;
};

/// Ends the program at once: no closing step runs after it.
void EndNow();
/// Tests replace the ending with their own.
void SetEndHandler(std::function<void()> handler);
bool Ending();

} // namespace zarn::platform
