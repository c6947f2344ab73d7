#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>

// The stored values of a control: its design, applied in one step when the window builds
// the control. Field names follow the program's property names.

// The index of a control that belongs to no control set.
inline constexpr qint64 kNoIndex = std::numeric_limits<qint32>::min();

struct ControlValues {
  QString Name;
  qint64 Index = kNoIndex;
  bool Enabled = true;
  bool Visible = true;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool LockLeft = false;
  bool LockTop = false;
  bool LockRight = false;
  bool LockBottom = false;
  int TabIndex = 0;
  bool TabStop = true;
  QString Tooltip;
};

struct FontValues {
  QString FontName = QStringLiteral("System");  // "System": the standard interface font
  double FontSize = 0;                          // 0: the standard interface size
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

// Text alignment of a label.
enum class TextAlignment { Default = 0, Left = 1, Center = 2, Right = 3 };

struct LabelValues {
  ControlValues control;
  FontValues font;
  QString Text;
  bool Multiline = false;
  bool Selectable = false;
  TextAlignment Alignment = TextAlignment::Default;
};

struct ButtonValues {
  ControlValues control;
  FontValues font;
  QString Caption;
  bool Default = false;
  bool Cancel = false;
};

struct CheckBoxValues {
  ControlValues control;
  FontValues font;
  QString Caption;
  int VisualState = 0;  // 0 unchecked, 1 checked, 2 indeterminate
};

struct CanvasValues {
  ControlValues control;
  bool AllowFocus = false;
  bool AllowTabs = false;
};
