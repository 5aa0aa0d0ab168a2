/*
 * Walks all the widgets below a window and compares the room each text needs with the room its
 * control has. Hidden controls and those outside their container's area are passed over first. The
 * rest are measured by kind, with the control's own font and style, because frames, margins and
 * indicators take different space in each. Every shortfall goes through one check that adds a
 * readable line to the result, so an empty result means that no measured text was cut. Kinds of
 * widget without a branch here are ignored.
 */
#pragma once
// Whether every caption and text a window shows fits its control in the
// fonts it is drawn in: one line for each control whose text does not fit.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <string>
#include <vector>

namespace zarn {

namespace caption_fit {

/// Seen by the user: shown, and inside the area its container shows.
inline bool Seen(const QWidget *w, const QWidget *window) {
  // Asks about visibility relative to the window, so the answer does not depend on the window
  // itself being on the screen.
  if (!w->isVisibleTo(window))
    return false;
  // A widget's geometry is in its parent's coordinates, so each step up compares it with that
  // parent's own rectangle. Partly inside is enough to count as seen.
  for (const QWidget *c = w; c != window && c->parentWidget(); c = c->parentWidget()) {
    const QRect inside = c->parentWidget()->rect();
    if (!inside.intersects(c->geometry()))
      return false;
  }
  return true;
}

// The advance is measured for single lines, so the text is split first; an empty text gives 0.
inline int Widest(const QFontMetrics &m, const QString &text) {
  int widest = 0;
  for (const QString &line : text.split('\n'))
    widest = std::max(widest, m.horizontalAdvance(line));
  return widest;
}

inline std::string Describe(const QWidget *w, const QString &text, int need, int have) {
  return text.toStdString() + " (" + w->metaObject()->className() + "): needs " +
         std::to_string(need) + " px, has " + std::to_string(have);
}

} // namespace caption_fit

/// The texts of `window` that do not fit their controls.
inline std::vector<std::string> CaptionsThatDoNotFit(QWidget *window) {
  using namespace caption_fit;
  std::vector<std::string> cut;
  auto check = [&](const QWidget *w, const QString &text, int need, int have) {
    // An exact fit passes. Width and height are checked separately, so a control short in both
    // gives two entries.
    if (need > have)
      cut.push_back(Describe(w, text, need, have));
  };
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (!Seen(w, window))
      continue;
    const QFontMetrics m = w->fontMetrics();
    QStyle *style = w->style();
    if (auto *l = qobject_cast<QLabel *>(w)) {
      if (l->text().isEmpty() || !l->pixmap().isNull())
        continue;
      const int frame = 2 * l->frameWidth() + 2 * l->margin();
      if (l->wordWrap()) {
        // A wrapped label has its width fixed and grows downwards, so only the height can fall
        // short.
        const int need = l->heightForWidth(l->width());
        check(w, l->text(), need, l->height());
      } else {
        check(w, l->text(), Widest(m, l->text()) + frame, l->width());
        // Two lines in a font 16 px high need 32 px.
        check(w, l->text(), m.height() * int(l->text().count('\n') + 1), l->height());
      }
    } else if (auto *b = qobject_cast<QPushButton *>(w)) {
      const int pad = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                      2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
      check(w, b->text(), Widest(m, b->text()) + pad, b->width());
      check(w, b->text(), m.height() * int(b->text().count('\n') + 1), b->height());
    } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
      auto *b = static_cast<QAbstractButton *>(w);
      if (b->text().isEmpty())
        continue;
      // The size hint already includes the indicator and its gap, which the text width alone would
      // miss.
      check(w, b->text(), b->sizeHint().width(), b->width());
      check(w, b->text(), m.height(), b->height());
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
      if (!g->title().isEmpty())
        check(w, g->title(), g->minimumSizeHint().width(), g->width());
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
      QStyleOptionComboBox opt;
      opt.initFrom(c);
      // The call above fills in only what every widget has; the edit field's rectangle also
      // depends on whether the list is editable.
      opt.editable = c->isEditable();
      const QRect field =
          style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
      // Every entry is measured, not just the current one, since the user may pick any of them.
      for (int i = 0; i < c->count(); ++i)
        check(w, c->itemText(i), m.horizontalAdvance(c->itemText(i)) + 4, field.width());
      check(w, c->currentText(), m.height(), field.height());
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
      if (qobject_cast<QComboBox *>(e->parentWidget()))
        continue; // the list's edit field, checked above
      const int pad = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) + 4;
      check(w, e->text(), m.horizontalAdvance(e->text()) + pad, e->width());
      check(w, e->text(), m.height() + 2, e->height());
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
      // Result lines are laid out to fill their box: none may wrap.
      const int room = p->viewport()->width() - 2 * int(p->document()->documentMargin());
      // Only widths are checked, as the box can scroll down through more lines than it shows.
      for (const QString &line : p->toPlainText().split('\n'))
        check(w, line, m.horizontalAdvance(line), room);
    }
  }
  return cut;
}

} // namespace zarn
