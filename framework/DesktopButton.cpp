/*
 * Raises Pressed from the base button's clicked signal. Releases and PressFor click inside
 * AsInput, which marks the input behind the click, so Clicked can drop a person's press made
 * before the last handler began.
 */
#include "framework/DesktopButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "framework/DesktopWindow.h"
#include "framework/InputTime.h"

DesktopButton::DesktopButton(DesktopWindow* window)
    : QPushButton(window->Content()), DesktopUIControl(window) {
  // Not auto-default, so gaining focus does not make it the default button.
  setAutoDefault(false);
  InputTime::Watch();
  connect(this, &QPushButton::clicked, this, [this] { Clicked(); });
}

void DesktopButton::ApplyStoredValues(const ButtonValues& values) {
  setText(values.Caption);
  default_ = values.Default;
  cancel_ = values.Cancel;
  setDefault(values.Default);
  ApplyFontValues(values.font);
  ApplyControlValues(values.control);
}

void DesktopButton::PressFor(const QInputEvent& event) {
  AsInput(event, [this] { click(); });
}

template <class Handling>
void DesktopButton::AsInput(const QInputEvent& event, Handling handling) {
  // Restoring the outer event keeps nested AsInput calls pointing at the right input.
  const QInputEvent* outer = input_;
  input_ = &event;
  handling();
  input_ = outer;
}

void DesktopButton::Clicked() {
  if (input_ && lastHandlerStart_) {
    const std::optional<qint64> made = InputTime::MadeAt(*input_);
    // Example: a handler starts at 100 and presses made at 150 and 160 queue behind it. The first
    // runs and starts a handler at 900; the second, made at 160 < 900, is dropped.
    if (made && *made < *lastHandlerStart_) return;
  }
  lastHandlerStart_ = InputTime::Now();
  Pressed.Raise(this);
}

void DesktopButton::keyPressEvent(QKeyEvent* event) {
  // Return and Enter are the window's: it presses its default button once per physical
  // press. A focused default button would click itself on each of a held key's repeats.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->ignore();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void DesktopButton::keyReleaseEvent(QKeyEvent* event) {
  AsInput(*event, [&] { QPushButton::keyReleaseEvent(event); });
}

void DesktopButton::mouseReleaseEvent(QMouseEvent* event) {
  AsInput(*event, [&] { QPushButton::mouseReleaseEvent(event); });
}
