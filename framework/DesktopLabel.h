#pragma once

#include <QLabel>

#include "framework/Color.h"
#include "framework/ControlValues.h"
#include "framework/DesktopUIControl.h"
#include "framework/Event.h"

class DesktopLabel : public QLabel, public DesktopUIControl {
 public:
  explicit DesktopLabel(DesktopWindow* window);
  QWidget* Widget() override { return this; }

  void ApplyStoredValues(const LabelValues& values);
  QString Text() const { return text(); }
  void SetText(const QString& text) { setText(text); }
  void SetTextColor(const ColorGroup& color);
  Color TextColor() const;
  ::TextAlignment Alignment() const { return alignment_; }
  bool Multiline() const { return wordWrap(); }
  bool Underline() const { return font().underline(); }

  // The press position in the label's coordinates; the result tells whether the handler
  // takes the press (for mouse-up and drag events, which this layer does not raise).
  Event<bool(DesktopLabel*, qint64, qint64)> MouseDown;
  Event<void(DesktopLabel*)> MouseEnter;
  Event<void(DesktopLabel*)> MouseExit;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ::TextAlignment alignment_ = ::TextAlignment::Default;
};
