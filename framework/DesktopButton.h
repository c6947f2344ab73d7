#pragma once

#include <QPushButton>

#include "framework/ControlValues.h"
#include "framework/DesktopUIControl.h"
#include "framework/Event.h"

class DesktopButton : public QPushButton, public DesktopUIControl {
 public:
  explicit DesktopButton(DesktopWindow* window);
  QWidget* Widget() override { return this; }

  void ApplyStoredValues(const ButtonValues& values);
  QString Caption() const { return text(); }
  // The window's default button: Return and Enter in the window press it.
  bool Default() const { return default_; }
  bool Cancel() const { return cancel_; }

  Event<void(DesktopButton*)> Pressed;

 private:
  bool default_ = false;
  bool cancel_ = false;
};
