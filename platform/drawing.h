#pragma once
// Chart pieces and the scroll bar of the calculator's windows: a straight
// line between two points, a filled shape, a vertical scroll bar. Geometry in
// twips inside the container, colours as &H00BBGGRR.

#include <functional>

#include "platform/controls.h"

class QScrollBar;

namespace zarn::platform {

class LineWidget;
class ShapeWidget;

/// A line from (X1, Y1) to (X2, Y2) in the container; drawn over its
/// neighbours, clicks pass through it.
class Line : public Control {
public:
  explicit Line(Container &parent);
  void SetEnds(double x1, double y1, double x2, double y2);
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void SetColor(unsigned long bgr);
  unsigned long Color() const { return color_; }
  void SetDotted(bool on);
  void SetBorderWidth(int px);

private:
  friend class LineWidget;
  LineWidget *l_;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  unsigned long color_ = 0;
  bool dotted_ = false;
  int width_px_ = 1;
};

/// A filled circle or triangle within its area.
class Shape : public Control {
public:
  enum class Kind { Circle, Triangle };
  Shape(Container &parent, Kind kind);
  void SetFillColor(unsigned long bgr);
  unsigned long FillColor() const { return fill_; }

private:
  friend class ShapeWidget;
  ShapeWidget *s_;
  Kind kind_;
  unsigned long fill_ = 0;
};

/// A vertical scroll bar. Setting the value from code runs the change step,
/// as moving the thumb does.
class VScrollBar : public Control {
public:
  explicit VScrollBar(Container &parent);
  void SetRange(int min, int max);
  int Min() const;
  int Max() const;
  void SetSmallChange(int v);
  void SetLargeChange(int v);
  int SmallChange() const;
  int LargeChange() const;
  void SetValue(int v);
  int Value() const;
  std::function<void()> OnChange;

private:
  QScrollBar *b_;
};

} // namespace zarn::platform
