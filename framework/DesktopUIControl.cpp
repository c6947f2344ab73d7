/*
 * Holds the parts of a control that do not depend on its widget type and applies them through
 * Widget(). ApplyControlValues records the design rectangle and the anchors. FollowWindow
 * recomputes the geometry from them whenever the window's content size changes.
 */
#include "framework/DesktopUIControl.h"

#include <QWidget>

#include "framework/DesktopWindow.h"
#include "framework/Fonts.h"

bool DesktopUIControl::Visible() const {
  // isHidden reads the control's own flag, so a control on a window not yet shown still counts as
  // visible.
  return !Widget()->isHidden();
}
void DesktopUIControl::SetVisible(bool visible) {
  Widget()->setVisible(visible);
}
bool DesktopUIControl::Enabled() const {
  return Widget()->isEnabled();
}
void DesktopUIControl::SetEnabled(bool enabled) {
  Widget()->setEnabled(enabled);
}
QString DesktopUIControl::Tooltip() const {
  return Widget()->toolTip();
}

void DesktopUIControl::SetMouseCursor(const QCursor& cursor) {
  Widget()->setCursor(cursor);
}
Qt::CursorShape DesktopUIControl::MouseCursor() const {
  return Widget()->cursor().shape();
}

void DesktopUIControl::ApplyControlValues(const ControlValues& values) {
  QWidget* widget = Widget();
  name_ = values.Name;
  index_ = values.Index;
  tabIndex_ = values.TabIndex;
  widget->setObjectName(values.Name);
  widget->setEnabled(values.Enabled);
  widget->setToolTip(values.Tooltip);
  design_ = QRect(values.Left, values.Top, values.Width, values.Height);
  // The window's design size at the time of this call becomes the reference that FollowWindow
  // measures size changes against.
  designWindow_ = window_ ? window_->DesignSize() : QSize();
  lockLeft_ = values.LockLeft;
  lockTop_ = values.LockTop;
  lockRight_ = values.LockRight;
  lockBottom_ = values.LockBottom;
  if (!values.TabStop) widget->setFocusPolicy(Qt::NoFocus);
  widget->setGeometry(design_);
  // Places the control at once for the current content size, which may already differ from the
  // design size.
  if (window_) FollowWindow(window_->ContentSize());
  widget->setVisible(values.Visible);
}

void DesktopUIControl::ApplyFontValues(const FontValues& values) {
  QFont font = ResolveFont(values.FontName);
  // Font sizes are in the window's points, the same unit as places and sizes.
  if (values.FontSize > 0) font.setPixelSize(qRound(values.FontSize));
  font.setBold(values.Bold);
  font.setItalic(values.Italic);
  font.setUnderline(values.Underline);
  Widget()->setFont(font);
}

void DesktopUIControl::FollowWindow(QSize size) {
  // Example: a 600x400 design with 800x500 content gives dx 200 and dy 100. A control at
  // (10,10,100,20) locked left and right becomes 300 wide, while one locked right only moves to x
  // 210. Locking left or top alone changes nothing.
  if (!designWindow_.isValid() || !size.isValid()) return;
  const int dx = size.width() - designWindow_.width();
  const int dy = size.height() - designWindow_.height();
  QRect place = design_;
  if (lockRight_) {
    if (lockLeft_)
      place.setWidth(place.width() + dx);
    else
      place.moveLeft(place.left() + dx);
  }
  if (lockBottom_) {
    if (lockTop_)
      place.setHeight(place.height() + dy);
    else
      place.moveTop(place.top() + dy);
  }
  Widget()->setGeometry(place);
}
