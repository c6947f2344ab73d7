#include "framework/InputTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QInputEvent>
#include <QPointer>

namespace {

// A sample this far above the learned offset would be an event that waited longer than any
// freeze of the window: the window system's clock has gone back instead.
constexpr qint64 kLongestWaitMs = 10 * 60 * 1000;

struct Learned {
  bool known = false;
  qint64 offset = 0;  // our clock − the window system's, at its smallest
  // The window event being delivered: its forwarded copies carry the same type and time.
  QEvent::Type type = QEvent::None;
  quint64 timestamp = 0;
  // The last key let go at the window, and when.
  int releasedKey = 0;
  quint64 releasedAt = 0;
};

Learned& learned() {
  static Learned state;
  return state;
}

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

class WindowInputWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWindowType() && isInput(event->type()))
      InputTime::Learn(*static_cast<QInputEvent*>(event), InputTime::Now());
    return false;
  }
};

}  // namespace

namespace InputTime {

qint64 Now() {
  QElapsedTimer clock;
  clock.start();
  return clock.msecsSinceReference();
}

void Watch() {
  static QPointer<WindowInputWatcher> watcher;
  QCoreApplication* app = QCoreApplication::instance();
  if (watcher || !app) return;
  watcher = new WindowInputWatcher(app);
  app->installEventFilter(watcher);
}

void Learn(const QInputEvent& event, qint64 deliveredAt) {
  Learned& state = learned();
  state.type = event.type();
  state.timestamp = event.timestamp();
  if (event.type() == QEvent::KeyRelease) {
    state.releasedKey = static_cast<const QKeyEvent&>(event).key();
    state.releasedAt = event.timestamp();
  }
  if (event.timestamp() == 0) return;
  const qint64 sample = deliveredAt - qint64(event.timestamp());
  if (!state.known || sample < state.offset || sample - state.offset > kLongestWaitMs) {
    state.offset = sample;
    state.known = true;
  }
}

bool IsRepeat(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return true;
  const Learned& state = learned();
  return event.type() == QEvent::KeyPress && event.timestamp() != 0 &&
         event.key() == state.releasedKey && event.timestamp() == state.releasedAt;
}

std::optional<qint64> MadeAt(const QInputEvent& event) {
  const Learned& state = learned();
  const bool fromWindow = state.known && event.timestamp() != 0 && event.type() == state.type &&
                          event.timestamp() == state.timestamp;
  if (!fromWindow) return std::nullopt;
  return qint64(event.timestamp()) + state.offset;
}

}  // namespace InputTime
