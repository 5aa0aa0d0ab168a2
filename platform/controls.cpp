#include "platform/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <map>

#include "platform/fonts.h"
#include "platform/step.h"
#include "platform/units.h"

namespace zarn::platform {

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }
QColor Color(unsigned long bgr) {
  if (bgr == kSystemWindowBackground)
    return QApplication::palette().color(QPalette::Base);
  return QColor::fromRgb(static_cast<QRgb>(RgbFromBgr(bgr)));
}
} // namespace

// --- Control -------------------------------------------------------------------

namespace {
// A control's colours and font are its own: it takes every colour role from
// the system's palette and the windows' default font when it is made, so
// nothing set on its container (a frame's back or caption colour, a frame's
// font) reaches it.
QPalette OwnPalette() {
  const QPalette system = QApplication::palette();
  QPalette p;
  for (int g = 0; g < QPalette::NColorGroups; ++g)
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto group = static_cast<QPalette::ColorGroup>(g);
      const auto role = static_cast<QPalette::ColorRole>(r);
      if (role != QPalette::NoRole)
        p.setColor(group, role, system.color(group, role));
    }
  return p;
}
} // namespace

void Control::Attach(QWidget *w, Container &parent) {
  w_ = w;
  w_->setParent(parent.Widget());
  w_->setPalette(OwnPalette());
  w_->setFont(QtFont(kDefaultFont));
  w_->show();
}

void Control::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  w_->setGeometry(Px(left), Px(top), Px(width), Px(height));
}
int Control::Left() const { return left_; }
int Control::Top() const { return top_; }
int Control::Width() const { return width_; }
int Control::Height() const { return height_; }
void Control::SetHeight(int twips) { Move(left_, top_, width_, twips); }
void Control::SetVisible(bool v) {
  visible_ = v;
  w_->setVisible(v);
}
bool Control::Visible() const { return visible_; }
void Control::SetEnabled(bool v) { w_->setEnabled(v); }
bool Control::Enabled() const { return w_->isEnabled(); }
void Control::Raise() { w_->raise(); }
void Control::SetFocus() { w_->setFocus(Qt::OtherFocusReason); }
bool Control::HasFocus() const { return QApplication::focusWidget() == w_; }
void Control::SetFont(const Font &f) {
  font_ = f;
  w_->setFont(QtFont(f));
}
void Control::SetToolTip(const std::string &s) { w_->setToolTip(Q(s)); }
std::string Control::ToolTip() const { return w_->toolTip().toStdString(); }
void Control::SetBackColor(unsigned long bgr) {
  has_back_ = true;
  back_ = bgr;
  ApplyColors();
}
void Control::SetForeColor(unsigned long bgr) {
  fore_ = bgr;
  ApplyColors();
}
void Control::ApplyColors() {
  QPalette p = w_->palette();
  p.setColor(QPalette::WindowText, Color(fore_));
  p.setColor(QPalette::Text, Color(fore_));
  p.setColor(QPalette::ButtonText, Color(fore_));
  if (has_back_) {
    // The back colour fills what the control shows as its face: a box's
    // writing area, a button's face, a label's, a frame's or an option's area
    // (a check box's or option's mark keeps its own white).
    if (qobject_cast<QLineEdit *>(w_) || qobject_cast<QPlainTextEdit *>(w_))
      p.setColor(QPalette::Base, Color(back_));
    p.setColor(QPalette::Button, Color(back_));
    p.setColor(QPalette::Window, Color(back_));
    w_->setAutoFillBackground(true);
    // A button shows its own colour on a raised face: the style would pale it.
    if (qobject_cast<QPushButton *>(w_)) {
      const QString c = Color(back_).name();
      w_->setStyleSheet(QString("QPushButton { background-color: %1; border: 2px outset %1; "
                                "padding: 1px; } QPushButton:pressed { border-style: inset; }")
                            .arg(c));
    }
  }
  w_->setPalette(p);
}

// --- Label ---------------------------------------------------------------------

Label::Label(Container &parent, const std::string &caption) : l_(new QLabel) {
  Attach(l_, parent);
  SetCaption(caption);
}
void Label::SetCaption(const std::string &s) {
  caption_ = s;
  QString text = Q(s);
  text.replace("\r\n", "\n");
  l_->setText(text);
}
void Label::SetAlignmentCenter() { l_->setAlignment(Qt::AlignCenter); }
void Label::SetWordWrap(bool on) { l_->setWordWrap(on); }
// The single border is drawn in the frame's own shades, never in the
// label's text colour.
void Label::SetBorder(bool on) {
  l_->setFrameStyle(on ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
  l_->setLineWidth(1);
}
void Label::SetTransparent() {
  l_->setAutoFillBackground(false);
  l_->setAttribute(Qt::WA_TranslucentBackground);
}

// --- TextBox -------------------------------------------------------------------

class FilteredLineEdit : public QLineEdit {
public:
  explicit FilteredLineEdit(TextBox &owner) : owner_(owner) {
    setAcceptDrops(false);
    setDragEnabled(false);
  }

  /// Text inserted by paste goes through the key-press step, one character
  /// at a time, like typed text. A step that fails inserts none of it.
  void InsertFiltered(const QString &text) {
    RunStep([&] {
      QString kept;
      for (QChar ch : text) {
        if (ch == '\r' || ch == '\n')
          continue;
        int code = ch.unicode();
        if (owner_.OnKeyPress)
          code = owner_.OnKeyPress(code);
        if (code != 0)
          kept += QChar(code);
      }
      insert(kept);
    });
  }

protected:
  void keyPressEvent(QKeyEvent *e) override {
    if (e->matches(QKeySequence::Paste)) {
      InsertFiltered(QApplication::clipboard()->text());
      return;
    }
    int down = 0;
    switch (e->key()) {
    case Qt::Key_Up:
      down = 38;
      break;
    case Qt::Key_Down:
      down = 40;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      down = 13;
      break;
    default:
      break;
    }
    if (down && owner_.OnKeyDown) {
      bool consumed = true; // a step that fails takes the key with it
      RunStep([&] { consumed = owner_.OnKeyDown(down); });
      if (consumed)
        return;
    }
    int code = 0;
    if (down == 13)
      code = 13;
    else if (e->key() == Qt::Key_Backspace)
      code = 8;
    else if (!e->text().isEmpty() && e->text()[0].isPrint())
      code = e->text()[0].unicode();
    if (code == 0) { // navigation and editing keys pass unfiltered
      QLineEdit::keyPressEvent(e);
      return;
    }
    if (owner_.OnKeyPress)
      code = KeyPressStep(code);
    if (code == 0 || code == 13)
      return; // dropped, or Enter swallowed
    if (code == 8) {
      backspace();
      return;
    }
    insert(QString(QChar(code)));
  }
  void focusInEvent(QFocusEvent *e) override {
    QLineEdit::focusInEvent(e);
    if (owner_.OnGotFocus)
      RunStep(owner_.OnGotFocus);
  }
  void mouseReleaseEvent(QMouseEvent *e) override {
    if (e->button() == Qt::MiddleButton) {
      InsertFiltered(QApplication::clipboard()->text(QClipboard::Selection));
      return;
    }
    QLineEdit::mouseReleaseEvent(e);
  }
  void contextMenuEvent(QContextMenuEvent *e) override {
    QMenu *menu = createStandardContextMenu();
    for (QAction *a : menu->actions()) {
      if (a->objectName() == "edit-paste") {
        a->disconnect();
        connect(a, &QAction::triggered, this,
                [this] { InsertFiltered(QApplication::clipboard()->text()); });
      }
    }
    menu->exec(e->globalPos());
    delete menu;
  }

private:
  /// The key-press step's code; a step that fails drops the key.
  int KeyPressStep(int code) {
    int kept = 0;
    RunStep([&] { kept = owner_.OnKeyPress(code); });
    return kept;
  }
  TextBox &owner_;
};

TextBox::TextBox(Container &parent, const std::string &text) : e_(new FilteredLineEdit(*this)) {
  Attach(e_, parent);
  SetText(text);
}
void TextBox::SetText(const std::string &s) { e_->setText(Q(s)); }
std::string TextBox::Text() const { return e_->text().toStdString(); }
void TextBox::SetReadOnly(bool on) { e_->setReadOnly(on); }
void TextBox::SelectAll() {
  e_->selectAll();
  // A mouse click that gave the focus would undo the selection at once.
  QTimer::singleShot(0, e_, [e = e_] { e->selectAll(); });
}
void TextBox::SetAlignmentCenter() { e_->setAlignment(Qt::AlignCenter); }
void TextBox::SetAlignmentRight() { e_->setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

// --- MultiLineBox --------------------------------------------------------------

class OutputBox : public QPlainTextEdit {
public:
  explicit OutputBox(MultiLineBox &owner) : owner_(owner) {
    setReadOnly(true);
    // A line longer than the box goes on on the next line, and a list longer
    // than the box can be scrolled, so every line stays readable.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The result lines are laid out to fill the box; keep the margins thin.
    document()->setDocumentMargin(1);
    // The border keeps the box's own shades whatever colour the text takes.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  }

protected:
  void mousePressEvent(QMouseEvent *e) override {
    QPlainTextEdit::mousePressEvent(e);
    if (owner_.OnClick)
      RunStep(owner_.OnClick);
  }

private:
  MultiLineBox &owner_;
};

MultiLineBox::MultiLineBox(Container &parent, const std::string &text) : b_(new OutputBox(*this)) {
  Attach(b_, parent);
  SetText(text);
}
void MultiLineBox::SetText(const std::string &s) {
  text_ = s;
  QString t = Q(s);
  t.replace("\r\n", "\n");
  b_->setPlainText(t);
}

void MultiLineBox::SetWordWrap(bool on) {
  b_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// --- CommandButton -------------------------------------------------------------

CommandButton::CommandButton(Container &parent, const std::string &caption) : caption_(caption) {
  auto *b = new QPushButton(Q(caption));
  b->setAutoDefault(true); // Enter clicks the focused button
  Attach(b, parent);
  QObject::connect(b, &QPushButton::clicked, b, [this] { Click(); });
}
void CommandButton::SetDisplayText(const std::string &text) {
  static_cast<QPushButton *>(w_)->setText(Q(text));
}
void CommandButton::Click() {
  if (OnClick)
    RunStep(OnClick);
}

// --- OptionButton --------------------------------------------------------------

namespace {
// Options of one container, in creation order.
std::vector<OptionButton *> &Group(QWidget *container) {
  static std::map<QWidget *, std::vector<OptionButton *>> groups;
  return groups[container];
}
} // namespace

OptionButton::OptionButton(Container &parent, const std::string &caption)
    : r_(new QRadioButton(Q(caption))), group_(parent.Widget()) {
  r_->setAutoExclusive(false);
  Attach(r_, parent);
  Group(group_).push_back(this);
  QObject::connect(r_, &QRadioButton::clicked, r_, [this] { RunStep([this] { Select(true); }); });
}
OptionButton::~OptionButton() {
  auto &g = Group(group_);
  std::erase(g, this);
}
void OptionButton::SetValue(bool v) {
  if (v) {
    Select(false);
  } else {
    value_ = false;
    r_->setChecked(false);
  }
}
void OptionButton::Select(bool from_user) {
  const bool was = value_;
  for (OptionButton *o : Group(group_)) {
    if (o != this && o->value_) {
      o->value_ = false;
      o->r_->setChecked(false);
    }
  }
  value_ = true;
  r_->setChecked(true);
  // A click on the option already selected runs its step again, as the
  // user's click does; from code only a change runs it.
  if ((from_user || !was) && OnClick)
    OnClick();
}

// --- CheckBox ------------------------------------------------------------------

CheckBox::CheckBox(Container &parent, const std::string &caption) : c_(new QCheckBox(Q(caption))) {
  Attach(c_, parent);
  QObject::connect(c_, &QCheckBox::clicked, c_, [this](bool on) {
    value_ = on;
    if (OnClick)
      RunStep(OnClick);
  });
}
void CheckBox::SetValue(bool v) {
  if (v == value_)
    return;
  value_ = v;
  c_->setChecked(v);
  if (OnClick)
    OnClick();
}

// --- ComboBox ------------------------------------------------------------------

ComboBox::ComboBox(Container &parent) : c_(new QComboBox) {
  c_->setEditable(true);
  c_->setInsertPolicy(QComboBox::NoInsert); // typing never adds to the list
  c_->setCompleter(nullptr);
  Attach(c_, parent);
  QObject::connect(c_, &QComboBox::activated, c_,
                   [this](int i) { RunStep([this, i] { SetListIndex(i); }); });
  // The edit field always names the choice in use: a text typed there that
  // is no item of the list gives way to it when the editing ends.
  QObject::connect(c_->lineEdit(), &QLineEdit::editingFinished, c_, [this] {
    if (c_->findText(c_->currentText()) < 0)
      ShowChoice();
  });
}
void ComboBox::ShowChoice() {
  c_->setEditText(Q(index_ >= 0 ? c_->itemText(index_).toStdString() : edit_text_));
}
void ComboBox::Clear() {
  c_->clear();
  index_ = -1;
  ShowChoice();
}
void ComboBox::AddItem(const std::string &s) {
  c_->addItem(Q(s));
  c_->setCurrentIndex(index_);
  ShowChoice();
}
void ComboBox::SetEditText(const std::string &s) {
  edit_text_ = s;
  ShowChoice();
}
std::string ComboBox::Text() const { return c_->currentText().toStdString(); }
int ComboBox::ListCount() const { return c_->count(); }
void ComboBox::SetListIndex(int i) {
  index_ = (i >= 0 && i < c_->count()) ? i : -1;
  c_->setCurrentIndex(index_);
  ShowChoice();
  if (OnSelect)
    OnSelect();
}

// --- Frame ---------------------------------------------------------------------

Frame::Frame(Container &parent, const std::string &caption, bool border) : caption_(caption) {
  QWidget *w;
  if (border) {
    w = new QGroupBox(Q(caption));
  } else {
    w = new QWidget;
  }
  Attach(w, parent);
}
void Frame::SetCaptionColor(unsigned long bgr) {
  QPalette p = w_->palette();
  p.setColor(QPalette::WindowText, Color(bgr));
  w_->setPalette(p);
}

// --- Picture -------------------------------------------------------------------

Picture::Picture(Container &parent) : l_(new QLabel) {
  l_->setScaledContents(true);
  Attach(l_, parent);
}
bool Picture::Load(const std::string &path) {
  QPixmap pm;
  if (!pm.load(Q(path)))
    return false;
  l_->setPixmap(pm);
  return true;
}

// --- Timer ---------------------------------------------------------------------

Timer::Timer(Container &owner) : t_(new QTimer(owner.Widget())) {
  // Ticks at the interval to the millisecond (a coarse timer may be 5 % late).
  t_->setTimerType(Qt::PreciseTimer);
  QObject::connect(t_, &QTimer::timeout, t_, [this] { Tick(); });
}
Timer::~Timer() = default;
void Timer::SetInterval(int ms) { t_->setInterval(ms); }
int Timer::Interval() const { return t_->interval(); }
void Timer::SetEnabled(bool on) {
  if (on)
    t_->start();
  else
    t_->stop();
}
void Timer::Tick() {
  if (OnTick)
    RunStep(OnTick);
}

} // namespace zarn::platform
