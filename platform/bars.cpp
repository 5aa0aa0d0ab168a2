/*
 * Implements a tool bar that reports clicks by key and a status bar of numbered text panels, both
 * on Qt widgets. Each constructor hands its widget to Attach, which gives it its parent, palette
 * and font. The maps and vectors only point at the Qt children, which belong to their parent
 * widgets.
 */
#include "platform/bars.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include "platform/units.h"

namespace zarn::platform {

namespace {

/// A printer: paper above a body with a slot, drawn so no theme is needed.
QIcon PrinterIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::white);
  p.drawRect(4, 1, 8, 5);
  p.setBrush(QColor(170, 170, 170));
  p.drawRect(1, 6, 14, 6);
  // The lower sheet comes last so that it covers part of the body.
  p.setBrush(Qt::white);
  p.drawRect(4, 10, 8, 5);
  return QIcon(pm);
}

QIcon Icon(ToolIcon icon) {
  QStyle *style = QApplication::style();
  switch (icon) {
  case ToolIcon::New:
    return style->standardIcon(QStyle::SP_FileIcon);
  case ToolIcon::Open:
    return style->standardIcon(QStyle::SP_DirOpenIcon);
  case ToolIcon::Print:
    return PrinterIcon();
  case ToolIcon::Delete:
    return style->standardIcon(QStyle::SP_TrashIcon);
  }
  return {};
}

} // namespace

ToolBar::ToolBar(Container &parent) {
  auto *f = new QFrame;
  f->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  Attach(f, parent);
}

// Keys must be distinct: the position comes from the size of the map, which a repeated key does
// not increase.
void ToolBar::AddButton(const std::string &key, const std::string &tool_tip, ToolIcon icon) {
  auto *b = new QToolButton(w_);
  b->setIcon(Icon(icon));
  b->setToolTip(QString::fromStdString(tool_tip));
  b->setAutoRaise(true);
  // Pixels, not twips: buttons 24 wide start at 2, 28, 54.
  b->setGeometry(2 + 26 * static_cast<int>(buttons_.size()), 2, 24, 24);
  // A child added to a parent already on screen stays hidden until shown.
  b->show();
  QObject::connect(b, &QToolButton::clicked, b, [this, key] { ClickButton(key); });
  buttons_[key] = b;
}

void ToolBar::ClickButton(const std::string &key) {
  if (OnButtonClick)
    OnButtonClick(key);
}

StatusBar::StatusBar(Container &parent, int panels) {
  auto *bar = new QWidget;
  auto *layout = new QHBoxLayout(bar);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(2);
  for (int i = 0; i < panels; ++i) {
    auto *l = new QLabel;
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(l);
    panels_.push_back(l);
    // Zero means no width was set; the panel then follows its text.
    widths_.push_back(0);
  }
  // The stretch takes the spare width and keeps the panels at the left.
  layout->addStretch();
  Attach(bar, parent);
}

void StatusBar::SetPanelText(int panel, const std::string &s) {
  // Panel 0 wraps to a huge index, so at() throws for it as for one too high.
  panels_.at(static_cast<size_t>(panel - 1))->setText(QString::fromStdString(s));
}
std::string StatusBar::PanelText(int panel) const {
  return panels_.at(static_cast<size_t>(panel - 1))->text().toStdString();
}
void StatusBar::SetPanelWidth(int panel, int twips) {
  // The twips are kept as given, so PanelWidth returns them without pixel rounding. This at() also
  // checks the index for the next line.
  widths_.at(static_cast<size_t>(panel - 1)) = twips;
  panels_[static_cast<size_t>(panel - 1)]->setFixedWidth(std::max(0, Px(twips)));
}
int StatusBar::PanelWidth(int panel) const { return widths_.at(static_cast<size_t>(panel - 1)); }

} // namespace zarn::platform
