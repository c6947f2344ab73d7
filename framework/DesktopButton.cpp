#include "framework/DesktopButton.h"

#include "framework/DesktopWindow.h"

DesktopButton::DesktopButton(DesktopWindow* window)
    : QPushButton(window->Content()), DesktopUIControl(window) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Pressed.Raise(this); });
}

void DesktopButton::ApplyStoredValues(const ButtonValues& values) {
  setText(values.Caption);
  default_ = values.Default;
  cancel_ = values.Cancel;
  setDefault(values.Default);
  ApplyFontValues(values.font);
  ApplyControlValues(values.control);
}
