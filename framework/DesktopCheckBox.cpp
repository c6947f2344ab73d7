/*
 * Wraps a Qt check box as a window control: stored values set its caption, tick state, font and
 * placement, and every toggle, including one made by SetValue, raises ValueChanged.
 */
#include "framework/DesktopCheckBox.h"

#include "framework/DesktopWindow.h"

DesktopCheckBox::DesktopCheckBox(DesktopWindow* window)
    : QCheckBox(window->Content()), DesktopUIControl(window) {
  connect(this, &QCheckBox::toggled, this, [this] { ValueChanged.Raise(this); });
}

void DesktopCheckBox::ApplyStoredValues(const CheckBoxValues& values) {
  setText(values.Caption);
  setTristate(values.VisualState == 2);
  setCheckState(static_cast<Qt::CheckState>(values.VisualState));
  ApplyFontValues(values.font);
  ApplyControlValues(values.control);
}
