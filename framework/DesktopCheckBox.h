#pragma once

#include <QCheckBox>

#include "framework/ControlValues.h"
#include "framework/DesktopUIControl.h"
#include "framework/Event.h"

class DesktopCheckBox : public QCheckBox, public DesktopUIControl {
 public:
  explicit DesktopCheckBox(DesktopWindow* window);
  QWidget* Widget() override { return this; }

  void ApplyStoredValues(const CheckBoxValues& values);
  QString Caption() const { return text(); }
  // True while the box is ticked.
  bool Value() const { return isChecked(); }
  void SetValue(bool value) { setChecked(value); }
  int VisualState() const { return static_cast<int>(checkState()); }

  // Raised whenever the tick changes, by the user or by the program.
  Event<void(DesktopCheckBox*)> ValueChanged;
};
