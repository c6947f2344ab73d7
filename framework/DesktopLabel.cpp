/*
 * Wraps a Qt plain-text label as a window control: stored values set its text, wrapping, alignment
 * and selectability, and mouse presses, entries and exits are passed on as events.
 */
#include "framework/DesktopLabel.h"

#include <QMouseEvent>

#include "framework/DesktopWindow.h"

namespace {

// Maps the stored alignment to Qt flags; Default and Left both give left, and every case is
// centred vertically.
Qt::Alignment toQt(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlignment::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlignment::Default:
    case TextAlignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

DesktopLabel::DesktopLabel(DesktopWindow* window)
    : QLabel(window->Content()), DesktopUIControl(window) {
  setTextFormat(Qt::PlainText);
}

void DesktopLabel::ApplyStoredValues(const LabelValues& values) {
  setText(values.Text);
  setWordWrap(values.Multiline);
  alignment_ = values.Alignment;
  // A wrapped label reads from the top, so Center becomes AlignHCenter | AlignTop, while a single
  // line keeps AlignHCenter | AlignVCenter.
  setAlignment(values.Multiline ? (toQt(values.Alignment) & ~Qt::AlignVCenter) | Qt::AlignTop
                                : toQt(values.Alignment));
  setTextInteractionFlags(values.Selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
  ApplyFontValues(values.font);
  ApplyControlValues(values.control);
}

void DesktopLabel::SetTextColor(const ColorGroup& color) {
  QPalette palette = this->palette();
  // Only the group's Light colour is used, so TextColor returns that colour.
  palette.setColor(QPalette::WindowText, color.Light().ToQColor());
  setPalette(palette);
}

Color DesktopLabel::TextColor() const {
  const QColor c = palette().color(QPalette::WindowText);
  return Color{c.red(), c.green(), c.blue(), c.alpha()};
}

void DesktopLabel::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // When a handler returns true, QLabel's own press handling, such as starting a text selection,
  // is skipped.
  if (!MouseDown.Raise(this, at.x(), at.y())) QLabel::mousePressEvent(event);
}

void DesktopLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  MouseEnter.Raise(this);
}

void DesktopLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  MouseExit.Raise(this);
}
