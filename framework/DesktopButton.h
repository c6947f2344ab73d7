#pragma once

#include <QPushButton>
#include <optional>

#include "framework/ControlValues.h"
#include "framework/DesktopUIControl.h"
#include "framework/Event.h"

class QInputEvent;

// A push button whose Pressed event runs once per press. Presses that the person made while
// an earlier press's handler was still to run or running, because the window was busy, merge
// into one: of the presses queued behind a long handler, the first runs it again and the
// others, made before that run began, are dropped. Presses by code always run.
class DesktopButton : public QPushButton, public DesktopUIControl {
 public:
  explicit DesktopButton(DesktopWindow* window);
  QWidget* Widget() override { return this; }

  void ApplyStoredValues(const ButtonValues& values);
  QString Caption() const { return text(); }
  // The window's default button: Return and Enter in the window press it.
  bool Default() const { return default_; }
  bool Cancel() const { return cancel_; }

  // Presses the button for the person's input `event` (Return in the window, say).
  void PressFor(const QInputEvent& event);

  Event<void(DesktopButton*)> Pressed;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Clicked();
  // Runs the base class's handling of `event`, whose click (if any) is the person's press.
  template <class Handling>
  void AsInput(const QInputEvent& event, Handling handling);

  bool default_ = false;
  bool cancel_ = false;
  const QInputEvent* input_ = nullptr;  // the input behind the click being handled
  std::optional<qint64> lastHandlerStart_;
};
