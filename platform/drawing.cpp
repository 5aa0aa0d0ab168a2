/*
 * Paints lines, circles and triangles as small widgets that let clicks through, and wraps Qt's
 * vertical scroll bar. A Line or Shape holds the geometry or colours, while its widget keeps a
 * reference back and reads them at each paint. Setters therefore store first and then request a
 * repaint, and the owner must be alive whenever its widget paints. The scroll bar instead leaves
 * its value in the Qt widget and passes changes on to OnChange.
 */
#include "platform/drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/step.h"
#include "platform/units.h"

namespace zarn::platform {

namespace {
QColor ColorOf(unsigned long bgr) { return QColor::fromRgb(static_cast<QRgb>(RgbFromBgr(bgr))); }
int PxOf(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
} // namespace

// --- Line ----------------------------------------------------------------------

class LineWidget : public QWidget {
public:
  explicit LineWidget(Line &owner) : owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ColorOf(owner_.color_));
    pen.setWidth(owner_.width_px_);
    if (owner_.dotted_)
      pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // The ends are in the container's pixels but the painter's origin is this widget's corner, so
    // the widget's position is subtracted from both.
    const QPoint o = pos();
    p.drawLine(QPoint(PxOf(owner_.x1_), PxOf(owner_.y1_)) - o,
               QPoint(PxOf(owner_.x2_), PxOf(owner_.y2_)) - o);
  }

private:
  Line &owner_;
};

Line::Line(Container &parent) : l_(new LineWidget(*this)) { Attach(l_, parent); }

void Line::SetEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // The widget spans the line's box with a margin for the pen.
  const int m = width_px_ + 1;
  const int left = std::min(PxOf(x1), PxOf(x2)) - m, top = std::min(PxOf(y1), PxOf(y2)) - m;
  const int right = std::max(PxOf(x1), PxOf(x2)) + m, bottom = std::max(PxOf(y1), PxOf(y2)) + m;
  // Both edges are inclusive, hence the + 1. With width 1 the margin is 2, so a line from pixel
  // (10, 20) to (50, 20) gets corner (8, 18) and size 45 by 5; without the margin its pen would be
  // clipped.
  l_->setGeometry(left, top, right - left + 1, bottom - top + 1);
  l_->raise();
  l_->update();
}
void Line::SetColor(unsigned long bgr) {
  color_ = bgr;
  l_->update();
}
void Line::SetDotted(bool on) {
  dotted_ = on;
  l_->update();
}
void Line::SetBorderWidth(int px) {
  width_px_ = std::max(1, px);
  // The margin depends on the pen width, so the same ends are set again to resize the widget.
  SetEnds(x1_, y1_, x2_, y2_);
}

// --- Shape ---------------------------------------------------------------------

class ShapeWidget : public QWidget {
public:
  explicit ShapeWidget(Shape &owner) : owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black));
    p.setBrush(ColorOf(owner_.fill_));
    // Half a pixel off each side keeps the one-pixel outline inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (owner_.kind_ == Shape::Kind::Circle) {
      p.drawEllipse(r);
    } else {
      // A marker in the middle of its area, a third of its size.
      const QRectF m(r.center() - QPointF(r.width() / 6, r.height() / 6),
                     QSizeF(r.width() / 3, r.height() / 3));
      // In a 31-pixel square widget, m runs from 10.5 to 20.5 both ways, so the apex is at (15.5,
      // 10.5).
      QPainterPath path;
      path.moveTo(m.center().x(), m.top());
      path.lineTo(m.right(), m.bottom());
      path.lineTo(m.left(), m.bottom());
      path.closeSubpath();
      p.drawPath(path);
    }
  }

private:
  Shape &owner_;
};

Shape::Shape(Container &parent, Kind kind) : s_(new ShapeWidget(*this)), kind_(kind) {
  Attach(s_, parent);
}
void Shape::SetFillColor(unsigned long bgr) {
  fill_ = bgr;
  s_->update();
}

// --- VScrollBar ----------------------------------------------------------------

VScrollBar::VScrollBar(Container &parent) : b_(new QScrollBar(Qt::Vertical)) {
  Attach(b_, parent);
  QObject::connect(b_, &QScrollBar::valueChanged, b_, [this](int) {
    if (OnChange)
      RunStep(OnChange);
  });
}
// Narrowing the range can also move the value without running OnChange: 80 becomes 50 under a new
// maximum of 50.
void VScrollBar::SetRange(int min, int max) {
  QSignalBlocker quiet(b_); // a range change alone is no change of the user's
  b_->setRange(min, max);
}
int VScrollBar::Min() const { return b_->minimum(); }
int VScrollBar::Max() const { return b_->maximum(); }
void VScrollBar::SetSmallChange(int v) { b_->setSingleStep(v); }
void VScrollBar::SetLargeChange(int v) { b_->setPageStep(v); }
int VScrollBar::SmallChange() const { return b_->singleStep(); }
int VScrollBar::LargeChange() const { return b_->pageStep(); }
void VScrollBar::SetValue(int v) {
  const int before = b_->value();
  b_->setValue(v);
  // A real change has already run the step through valueChanged, so only an unchanged value needs
  // the direct call. Qt clamps first: 120 set on a bar standing at its maximum of 100 counts as
  // unchanged.
  if (b_->value() == before && OnChange)
    OnChange(); // the same value set again runs the step too
}
int VScrollBar::Value() const { return b_->value(); }

} // namespace zarn::platform
