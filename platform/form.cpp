#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/step.h"
#include "platform/units.h"

namespace zarn::platform {

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

// Input to a disabled window is dropped here; the window keeps its look.
class InputBlocker : public QObject {
public:
  QSet<QWidget *> blocked;
  bool eventFilter(QObject *obj, QEvent *e) override {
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

} // namespace

class FormWindow : public QMainWindow {
public:
  explicit FormWindow(Form &f) : form_(f) {}
  Form &form_;
  /// Gives back the window system's window and its backing store; showing
  /// the window again makes them anew (the controls keep their state).
  void ReleaseNativeWindow() { destroy(); }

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
  win_->setCentralWidget(client_);
  win_->setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() {
  Blocker().blocked.remove(win_);
  win_->hide();
  delete win_;
}

QWidget *Form::Widget() const { return client_; }

int Form::ClientHeight() const { return Twips(client_->height()); }

void Form::SetCaption(const std::string &s) { win_->setWindowTitle(Q(s)); }
std::string Form::Caption() const { return win_->windowTitle().toStdString(); }
int Form::Top() const { return Twips(win_->pos().y()); }
int Form::Left() const { return Twips(win_->pos().x()); }
void Form::SetTop(int twips) { win_->move(win_->pos().x(), Px(twips)); }
void Form::SetLeft(int twips) { win_->move(Px(twips), win_->pos().y()); }
void Form::Move(int left, int top) { win_->move(Px(left), Px(top)); }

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
    win_->move(a.center() - QPoint(win_->width() / 2, win_->height() / 2));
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
  win_->setWindowFlags(win_->windowFlags() & ~Qt::WindowCloseButtonHint);
}

void Form::Show() {
  AdjustClient();
  // A stored position is kept on a visible screen.
  if (QScreen *s = QGuiApplication::screenAt(win_->pos()); !s) {
    if (QScreen *p = QGuiApplication::primaryScreen()) {
      const QRect a = p->availableGeometry();
      win_->move(std::clamp(win_->x(), a.left(), std::max(a.left(), a.right() - 100)),
                 std::clamp(win_->y(), a.top(), std::max(a.top(), a.bottom() - 100)));
    }
  }
  win_->show();
  win_->raise();
  win_->activateWindow();
  if (first_in_tab_order_ && first_in_tab_order_->Visible() && first_in_tab_order_->Enabled())
    first_in_tab_order_->SetFocus();
}

void Form::Hide() {
  win_->hide();
  // A hidden window keeps its controls, not its picture on the screen.
  win_->ReleaseNativeWindow();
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
