// Return held down over large pictures: the key's repeats press no button, wherever the
// focus is, so a held key draws once and the window is idle as soon as the key is let go.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/InputTime.h"
#include "framework/System.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

// What a held key sends: one press, then repeated presses marked as repeats.
constexpr int kRepeats = 40;

// How the repeats of a held key come: flagged as repeats by the platform, or as X11 sends
// them, a release and a press of the same time that Qt does not always flag.
enum class Repeats { Flagged, SameTime };

void postKey(QObject* target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
             bool repeat, quint64 time) {
  auto* event = new QKeyEvent(type, key, modifiers, QString(), repeat);
  event->setTimestamp(time);
  QCoreApplication::postEvent(target, event);
}

// Posts a key held through `kRepeats` repeats and let go, all at once like a busy window's
// queue, and handles them. Flagged repeats go to `target` itself; unflagged ones to its window,
// which the window system delivers them to, stamped with the time they are made (the whole
// hold at once, as far as the clock's milliseconds tell).
void holdKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, Repeats repeats) {
  const bool flagged = repeats == Repeats::Flagged;
  QObject* receiver = flagged ? static_cast<QObject*>(target) : target->window()->windowHandle();
  const quint64 time = flagged ? 0 : quint64(InputTime::Now());
  postKey(receiver, QEvent::KeyPress, key, modifiers, false, time);
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    postKey(receiver, QEvent::KeyRelease, key, modifiers, flagged, time);
    postKey(receiver, QEvent::KeyPress, key, modifiers, flagged, time);
  }
  postKey(receiver, QEvent::KeyRelease, key, modifiers, false, time);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The widget named `focus` of the window, or the window itself for "".
QWidget* focusTarget(wStart& window, const QString& focus) {
  if (focus.isEmpty()) return &window;
  return window.ControlByName(focus)->Widget();
}

}  // namespace

Q_DECLARE_METATYPE(Repeats)

class HeldReturnTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  // The key goes where a person's key goes: to the widget with the focus, which after a
  // click on "Bild ziehen!" is that button, or to the window when nothing has it.
  void heldReturnDrawsOncePerPress_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Repeats>("repeats");
    const int ret = Qt::Key_Return;
    const QString drawButton = QStringLiteral("btnDice");
    QTest::newRow("Return, on the draw button") << ret << 0 << drawButton << Repeats::Flagged;
    QTest::newRow("Return, on the folder button")
        << ret << 0 << QStringLiteral("ChooseFolderButton") << Repeats::Flagged;
    QTest::newRow("Return, on a check box")
        << ret << 0 << QStringLiteral("cbMusik") << Repeats::Flagged;
    QTest::newRow("Return, no focus") << ret << 0 << QString() << Repeats::Flagged;
    QTest::newRow("Enter on the keypad, on the draw button")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << drawButton << Repeats::Flagged;
    QTest::newRow("Return, on the draw button, repeats as X11 sends them")
        << ret << 0 << drawButton << Repeats::SameTime;
  }

  void heldReturnDrawsOncePerPress() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(Repeats, repeats);
    ScriptedDialogs dialogs;
    TempFolder folder;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
      folder.writeImage(QString::fromLatin1(name), 4000, 3000);
    }
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, folder.path());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* target = focusTarget(window, focus);
    if (target == &window) {
      if (QWidget* focused = window.focusWidget()) focused->clearFocus();
      QCOMPARE(window.focusWidget(), nullptr);
    } else {
      target->setFocus(Qt::MouseFocusReason);
      QCOMPARE(window.focusWidget(), target);
    }

    // The prompt box is unticked: each draw takes one number, and nothing else takes any.
    for (int press = 1; press <= 2; ++press) {
      const quint64 seed = 40 + press;
      System::Random().SetSeed(seed);
      const std::shared_ptr<Picture> before = window.cnv()->Backdrop();
      QElapsedTimer clock;
      clock.start();
      holdKey(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers), repeats);
      qInfo("%d repeats handled in %lld ms", kRepeats, clock.elapsed());
      QCOMPARE(numbersTakenSince(seed, 2 * kRepeats), 1);
      QVERIFY(window.cnv()->Backdrop() != before);
      QVERIFY(dialogs.messages.isEmpty());
    }
  }
};

QTEST_MAIN(HeldReturnTest)
#include "tst_heldreturn.moc"
