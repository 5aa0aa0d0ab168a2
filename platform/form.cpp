#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/step.h"
#include "platform/units.h"

namespace zarn::platform {

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

bool EscapePressed(QWidget *window);

// Input to a disabled window is dropped here; the window keeps its look.
// Esc reaches the window's own escape before any of its controls.
class InputBlocker : public QObject {
public:
  QSet<QWidget *> blocked;
  bool eventFilter(QObject *obj, QEvent *e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier)
      if (auto *w = qobject_cast<QWidget *>(obj); w && !blocked.contains(w->window()) &&
                                                 EscapePressed(w->window()))
        return true;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      if (auto *w = qobject_cast<QWidget *>(obj); w && blocked.contains(w->window()))
        return true;
      break;
    default:
      break;
    }
    return false;
  }
};

InputBlocker &Blocker() {
  static InputBlocker *b = [] {
    auto *x = new InputBlocker;
    qApp->installEventFilter(x);
    return x;
  }();
  return *b;
}

std::vector<std::unique_ptr<Form>> &Deferred() {
  static std::vector<std::unique_ptr<Form>> d;
  return d;
}

bool g_ending = false;
std::function<void()> g_end_handler;

std::set<Form *> &LiveForms() {
  static std::set<Form *> forms;
  return forms;
}
// The window last shown on its own (not in front of another): the main window.
Form *g_last_main = nullptr;

} // namespace

class FormWindow : public QMainWindow {
public:
  explicit FormWindow(Form &f) : form_(f) {}
  Form &form_;
  QTimer *framing_ = nullptr;
  int tries_ = 0;
  /// False when the window has nothing that Esc does.
  bool Escape() {
    if (g_ending || form_.unloaded_ || (!form_.escape_closes_ && !form_.escape_button_))
      return false;
    RunStep([this] { form_.Escape(); });
    return true;
  }

  // The desktop frames a window some time after it is shown, and Qt may have
  // placed the client area where the frame was asked: once the frame is known,
  // the frame is put where it was asked. A desktop without frames leaves the
  // window as it stands.
  void WatchFraming() {
    if (!framing_) {
      framing_ = new QTimer(this);
      framing_->setInterval(20);
      QObject::connect(framing_, &QTimer::timeout, this, [this] { FramePlaced(); });
    }
    tries_ = 0;
    framing_->start();
  }
  void FramePlaced() {
    const QWindow *w = windowHandle();
    const bool framed = w && !w->frameMargins().isNull();
    if (form_.placing_ && !framed && ++tries_ < 100)
      return;
    framing_->stop();
    if (!form_.placing_)
      return;
    form_.placing_ = false;
    if (framed && isVisible() && pos() != QPoint(form_.frame_x_, form_.frame_y_))
      move(form_.frame_x_, form_.frame_y_);
  }

protected:
  void closeEvent(QCloseEvent *e) override {
    if (g_ending || form_.unloaded_) {
      e->accept();
      return;
    }
    e->ignore(); // the form decides, and destroys itself
    // A disabled window takes no input, the window manager's close request
    // included: the window that disabled it enables it again.
    if (!form_.enabled_)
      return;
    RunStep([this] { form_.CloseBox(); });
  }
  void resizeEvent(QResizeEvent *e) override {
    QMainWindow::resizeEvent(e);
    if (!g_ending && !form_.unloaded_)
      RunStep([this] { form_.Resize(); });
  }
  void changeEvent(QEvent *e) override {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !g_ending && !form_.unloaded_)
      RunStep([this] { form_.Resize(); });
  }
};

namespace {
bool EscapePressed(QWidget *window) {
  auto *fw = dynamic_cast<FormWindow *>(window);
  return fw && fw->Escape();
}
} // namespace

// --- MenuItem / Menu ------------------------------------------------------------

void MenuItem::SetEnabled(bool on) { a_->setEnabled(on); }
bool MenuItem::Enabled() const { return a_->isEnabled(); }
void MenuItem::SetVisible(bool on) { a_->setVisible(on); }
void MenuItem::SetChecked(bool on) {
  a_->setCheckable(true);
  a_->setChecked(on);
}
void MenuItem::Trigger() {
  if (a_->isEnabled() && OnClick)
    RunStep(OnClick);
}

MenuItem &Menu::AddItem(const std::string &caption) {
  auto item = std::make_unique<MenuItem>();
  item->a_ = m_->addAction(Q(caption));
  MenuItem *raw = item.get();
  QObject::connect(item->a_, &QAction::triggered, item->a_, [raw] { raw->Trigger(); });
  items_.push_back(std::move(item));
  return *raw;
}
void Menu::AddSeparator() { m_->addSeparator(); }
void Menu::SetVisible(bool on) { m_->menuAction()->setVisible(on); }
void Menu::SetEnabled(bool on) { m_->menuAction()->setEnabled(on); }

// --- Form ------------------------------------------------------------------------

Form::Form() : win_(new FormWindow(*this)), client_(new QWidget) {
  Blocker(); // watches every window's input from the first one on
  LiveForms().insert(this);
  win_->setCentralWidget(client_);
  win_->setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() {
  LiveForms().erase(this);
  if (g_last_main == this)
    g_last_main = nullptr;
  Blocker().blocked.remove(win_);
  win_->hide();
  delete win_;
}

QWidget *Form::Widget() const { return client_; }

int Form::ClientHeight() const { return Twips(client_->height()); }

void Form::SetCaption(const std::string &s) { win_->setWindowTitle(Q(s)); }
std::string Form::Caption() const { return win_->windowTitle().toStdString(); }
// Positions are the frame's: its top-left corner, title bar included.
int Form::Top() const { return Twips(win_->isVisible() || !placed_ ? win_->pos().y() : frame_y_); }
int Form::Left() const { return Twips(win_->isVisible() || !placed_ ? win_->pos().x() : frame_x_); }
void Form::SetTop(int twips) { Move(Left(), twips); }
void Form::SetLeft(int twips) { Move(twips, Top()); }
void Form::Move(int left, int top) {
  placed_ = true;
  frame_x_ = Px(left);
  frame_y_ = Px(top);
  if (win_->isVisible())
    win_->move(frame_x_, frame_y_);
}

// Qt places the frame of a window shown for the first time, but may place the
// client area of one whose native window exists already (shown before, or
// made transient for its owner): that one is given its frame's corner too.
// A position off every screen, or one that would leave no room for the title
// bar, is brought onto the primary screen.
void Form::PlaceFrame() {
  if (!placed_)
    return;
  const QPoint corner(frame_x_, frame_y_);
  if (QScreen *p = QGuiApplication::primaryScreen()) {
    const QScreen *s = QGuiApplication::screenAt(corner);
    const QRect a = (s ? s : p)->availableGeometry();
    const bool room = s && corner.x() <= a.right() - 100 && corner.y() <= a.bottom() - 100;
    if (!room || corner.y() < a.top()) {
      frame_x_ = std::clamp(frame_x_, a.left(), std::max(a.left(), a.right() - 100));
      frame_y_ = std::clamp(frame_y_, a.top(), std::max(a.top(), a.bottom() - 100));
    }
  }
  win_->move(frame_x_, frame_y_);
  if (QWindow *w = win_->windowHandle())
    w->setFramePosition(QPoint(frame_x_, frame_y_));
  placing_ = !borderless_;
}

void Form::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  AdjustClient();
}

void Form::SetMinimumSize(int width, int height) { win_->setMinimumSize(Px(width), Px(height)); }

void Form::SetSizable(int min_width, int min_height) {
  sizable_ = true;
  min_width_ = min_width;
  min_height_ = min_height;
}

int Form::CurrentWidth() const { return Twips(win_->width() + (borderless_ ? 0 : 8)); }
int Form::CurrentHeight() const { return Twips(win_->height() + (borderless_ ? 0 : 30)); }

void Form::AdjustClient() {
  // The design sizes are outer sizes; the controls must still all be seen.
  const QRect extent = scrolled_client_ ? QRect() : client_->childrenRect();
  const int menu_h = win_->menuWidget() ? win_->menuBar()->sizeHint().height() : 0;
  const int frame_w = borderless_ ? 0 : 8, frame_h = borderless_ ? 0 : 30;
  if (sizable_) {
    // Its controls follow its size, so only the window's own minimum holds.
    // Whole pixels at or above the minimum, so the window never reads smaller.
    auto px_up = [](int twips) { return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel; };
    client_->setMinimumSize(std::max(0, px_up(min_width_) - frame_w),
                            std::max(0, px_up(min_height_) - frame_h - menu_h));
    if (width_ != applied_width_ || height_ != applied_height_)
      win_->resize(Px(width_) - frame_w, Px(height_) - frame_h);
    applied_width_ = width_;
    applied_height_ = height_;
    return;
  }
  const int w = std::max(Px(width_) - frame_w, extent.right() + 1);
  const int h = std::max(Px(height_) - frame_h - menu_h, extent.bottom() + 1);
  client_->setMinimumSize(w, h);
  if (fixed_border_)
    win_->setFixedSize(w, h + menu_h);
  else
    win_->resize(w, h + menu_h);
}

void Form::SetBackColor(unsigned long bgr) {
  QPalette p = client_->palette();
  p.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(RgbFromBgr(bgr))));
  client_->setPalette(p);
  client_->setAutoFillBackground(true);
}

void Form::SetBorderless() {
  borderless_ = true;
  win_->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
}

void Form::CenterOnScreen() {
  AdjustClient();
  if (QScreen *p = QGuiApplication::primaryScreen()) {
    const QRect a = p->availableGeometry();
    const QPoint corner = a.center() - QPoint(win_->width() / 2, win_->height() / 2);
    Move(Twips(corner.x()), Twips(corner.y()));
  }
}

void Form::SetFixedBorder() {
  fixed_border_ = true;
  win_->setWindowFlags((win_->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint) &
                       ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  AdjustClient();
}

void Form::SetNoCloseBox() {
  win_->setWindowFlags((win_->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                       ~(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
}

void Form::Show() { Present(true); }

void Form::Present(bool activate) {
  if (!owned_)
    g_last_main = this;
  AdjustClient();
  if (!win_->isVisible())
    PlaceFrame();
  win_->show();
  if (placing_)
    win_->WatchFraming();
  if (!activate)
    return;
  win_->raise();
  win_->activateWindow();
  if (first_in_tab_order_ && first_in_tab_order_->Visible() && first_in_tab_order_->Enabled())
    first_in_tab_order_->SetFocus();
}

void Form::ShowOver(Form &owner) {
  QWindow *owner_window = owner.win_->windowHandle();
  if (!owner_window) {
    owner.win_->winId();
    owner_window = owner.win_->windowHandle();
  }
  QWindow *own = win_->windowHandle();
  if (win_->isVisible() && own && own->transientParent() == owner_window)
    return Show();
  ShowOwnedBy(owner_window, true);
}

// The desktop keeps only a dialog or tool window above its owner, and reads
// the owner when the window is mapped: a window already shown is shown anew
// where it stands.
void Form::ShowOwnedBy(QWindow *owner_window, bool activate) {
  KeepPlace();
  owned_ = true;
  win_->hide();
  if ((win_->windowFlags() & Qt::WindowType_Mask) == Qt::Window)
    win_->setWindowFlags(win_->windowFlags() | Qt::Dialog);
  win_->winId();
  win_->windowHandle()->setTransientParent(owner_window);
  Present(activate);
}

// A window shown again after it was hidden comes back where it stood.
void Form::KeepPlace() {
  if (!win_->isVisible())
    return;
  placed_ = true;
  frame_x_ = win_->pos().x();
  frame_y_ = win_->pos().y();
}

// A main window that goes away hands the windows it opened, still open, to
// the main window shown last, or leaves them on their own: they stay on the
// screen, in front of the window the user works in, which keeps the focus.
void Form::HandOverOwned() {
  QWindow *mine = win_->windowHandle();
  if (!mine || g_ending)
    return;
  Form *heir = g_last_main && g_last_main != this && g_last_main->Visible() ? g_last_main : nullptr;
  for (Form *f : LiveForms())
    if (f != this && f->Visible() && f->win_->windowHandle() &&
        f->win_->windowHandle()->transientParent() == mine) {
      f->ShowOwnedBy(heir ? heir->win_->windowHandle() : nullptr, false);
    }
}

void Form::Escape() {
  if (escape_button_) {
    if (escape_button_->Visible() && escape_button_->Enabled())
      escape_button_->Click();
    return;
  }
  CloseBox();
}

void Form::Hide() {
  HandOverOwned();
  KeepPlace();
  win_->hide();
}
bool Form::Visible() const { return !unloaded_ && win_->isVisible(); }
bool Form::Minimized() const { return win_->isMinimized(); }
bool Form::Maximized() const { return win_->isMaximized(); }
void Form::SetWindowStateNormal() { win_->setWindowState(Qt::WindowNoState); }

void Form::SetEnabled(bool on) {
  enabled_ = on;
  if (on)
    Blocker().blocked.remove(win_);
  else
    Blocker().blocked.insert(win_);
}

Menu &Form::AddMenu(const std::string &caption) {
  auto m = std::make_unique<Menu>();
  m->m_ = win_->menuBar()->addMenu(Q(caption));
  menus_.push_back(std::move(m));
  return *menus_.back();
}

MenuItem &Form::AddMenuBarItem(const std::string &caption) {
  auto item = std::make_unique<MenuItem>();
  item->a_ = win_->menuBar()->addAction(Q(caption));
  MenuItem *raw = item.get();
  QObject::connect(item->a_, &QAction::triggered, item->a_, [raw] { raw->Trigger(); });
  bar_items_.push_back(std::move(item));
  return *raw;
}

void Form::CloseBox() { Unload(); }

void Form::Unload() {
  if (unloaded_)
    return;
  Closing();
  if (g_ending)
    return;
  unloaded_ = true;
  HandOverOwned();
  win_->hide();
  if (OnUnloaded)
    OnUnloaded(); // may destroy nothing yet: destruction waits for the event loop
}

void DeferDestroy(std::unique_ptr<Form> form) {
  Deferred().push_back(std::move(form));
  QTimer::singleShot(0, qApp, [] { DestroyDeferred(); });
}

void DestroyDeferred() {
  auto forms = std::move(Deferred());
  Deferred().clear();
  forms.clear();
}

namespace {
std::vector<std::function<void()>> &Slots() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
} // namespace

void RegisterSlot(std::function<void()> reset) { Slots().push_back(std::move(reset)); }

void DestroyAllForms() {
  DestroyDeferred();
  for (auto &reset : Slots())
    reset();
}

void EndNow() {
  g_ending = true;
  if (g_end_handler) {
    g_end_handler();
    return;
  }
  std::fflush(nullptr);
  std::_Exit(0); // settings are written and closed; nothing else may run
}

void SetEndHandler(std::function<void()> handler) {
  g_end_handler = std::move(handler);
  g_ending = false;
}
bool Ending() { return g_ending; }

} // namespace zarn::platform
