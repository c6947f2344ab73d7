// Presses made while a long draw keeps the window busy queue up behind it; they collapse into
// at most one further draw, which picks anew. A press made once the window is idle again
// always draws, also when the window system's clock has wrapped in between.
//
// The presses come as a person's do: mouse and key events at the window, stamped with the
// time they were made on a clock of the window system's own (here a monotonic clock from
// another base), made by a second thread while the user-interface thread draws.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSemaphore>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <thread>

#include "framework/DesktopButton.h"
#include "framework/InputTime.h"
#include "framework/System.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

constexpr int kQueuedPresses = 20;
// A picture whose draw on demand keeps the window busy for a good while.
constexpr int kLargeWidth = 6000;
constexpr int kLargeHeight = 4000;
// Rounds until the queued presses were all made while the first draw ran.
constexpr int kAttempts = 5;
constexpr int kWaitMs = 60000;
// The window system's clock: X server time is 32-bit milliseconds that wrap.
constexpr qint64 kWrap = qint64(1) << 32;
constexpr qint64 kClockBase = kWrap - 1000;

quint64 windowSystemNow() {
  return quint64(InputTime::Now() + kClockBase);
}

enum class Input { Click, Return };

// Where a press goes: the window, and for a click the draw button's middle. Taken on the
// user-interface thread; the second thread touches no widget.
struct PressTarget {
  QWindow* window;
  QPointF at;
  QPointF global;
};

PressTarget drawButtonOf(wStart& window) {
  const DesktopButton* button = window.btnDice();
  const QPoint middle = button->rect().center();
  return {window.windowHandle(), button->mapTo(&window, middle), button->mapToGlobal(middle)};
}

// Posts one press made at `time` to the window, where the window system delivers it.
void postPress(const PressTarget& target, Input input, quint64 time) {
  if (input == Input::Return) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      auto* key = new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier);
      key->setTimestamp(time);
      QCoreApplication::postEvent(target.window, key);
    }
    return;
  }
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    auto* mouse =
        new QMouseEvent(type, target.at, target.global, Qt::LeftButton, held, Qt::NoModifier);
    mouse->setTimestamp(time);
    QCoreApplication::postEvent(target.window, mouse);
  }
}

}  // namespace

Q_DECLARE_METATYPE(Input)

namespace {

void handlePosted() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// Lets a second thread go as soon as the window starts handling the first press it is sent.
class FirstPressGate : public QObject {
 public:
  QSemaphore started;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const bool press =
        event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress;
    if (press && !opened_) {
      opened_ = true;
      started.release();
    }
    return false;
  }

 private:
  bool opened_ = false;
};

}  // namespace

class QueuedPressesTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  void pressesQueuedBehindADrawGiveOneFurtherDraw_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("clockWraps");
    QTest::newRow("clicks") << Input::Click << false;
    QTest::newRow("Returns") << Input::Return << false;
    QTest::newRow("clicks, the clock wrapping before the last") << Input::Click << true;
  }

  void pressesQueuedBehindADrawGiveOneFurtherDraw() {
    QFETCH(Input, input);
    QFETCH(bool, clockWraps);
    ScriptedDialogs dialogs;
    TempFolder folder;
    for (const char* name : {"a.png", "b.png"}) {
      folder.writeImage(QString::fromLatin1(name), kLargeWidth, kLargeHeight);
    }
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, folder.path());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const PressTarget target = drawButtonOf(window);

    bool queuedWhileDrawing = false;
    for (int attempt = 0; attempt < kAttempts && !queuedWhileDrawing; ++attempt) {
      FirstPressGate gate;
      window.windowHandle()->installEventFilter(&gate);
      std::atomic<qint64> firstDrawEnd{-1};
      const QMetaObject::Connection drawn =
          connect(window.btnDice(), &QPushButton::clicked, this, [&] {
            if (firstDrawEnd < 0) firstDrawEnd = InputTime::Now();
          });
      const quint64 seed = 70 + attempt;
      System::Random().SetSeed(seed);

      // The first press is handled at once, which also shows the window system's clock. The
      // person goes on pressing while its draw runs.
      std::atomic<qint64> lastMade{-1};
      std::thread person([&] {
        if (!gate.started.tryAcquire(1, kWaitMs)) return;
        for (int press = 0; press < kQueuedPresses; ++press)
          postPress(target, input, windowSystemNow());
        lastMade = InputTime::Now();
      });
      postPress(target, input, windowSystemNow());
      handlePosted();
      QTRY_VERIFY_WITH_TIMEOUT(lastMade >= 0, kWaitMs);
      person.join();
      handlePosted();
      handlePosted();
      disconnect(drawn);
      window.windowHandle()->removeEventFilter(&gate);

      const int draws = numbersTakenSince(seed, 2 * kQueuedPresses + 2);
      qInfo("%d presses made while the first draw ran: %d draws", kQueuedPresses, draws);
      QVERIFY2(draws >= 1 && draws <= 2, qPrintable(QString::number(draws)));
      queuedWhileDrawing = lastMade <= firstDrawEnd;
    }
    QVERIFY2(queuedWhileDrawing, "the presses were never made while a draw ran");

    // Made once the window is idle, a press draws.
    const quint64 seed = 90;
    System::Random().SetSeed(seed);
    const quint64 made = windowSystemNow() - (clockWraps ? quint64(kWrap) : 0);
    postPress(target, input, made);
    handlePosted();
    QCOMPARE(numbersTakenSince(seed, 2), 1);
    QCOMPARE(dialogs.messages, QStringList());
  }
};

QTEST_MAIN(QueuedPressesTest)
#include "tst_queuedpresses.moc"
