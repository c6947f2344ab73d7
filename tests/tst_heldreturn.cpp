// Return held down over large pictures: the key's repeats press the draw button no more, so
// a held key draws once and the window is idle as soon as the key is let go.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/System.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

// What a held key sends: one press, then repeated presses marked as repeats.
constexpr int kRepeats = 40;

void postKey(QWidget* target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
             bool repeat) {
  QCoreApplication::postEvent(target, new QKeyEvent(type, key, modifiers, QString(), repeat));
}

// Posts a key held through `kRepeats` repeats and let go, all at once like a busy window's
// queue, and handles them.
void holdKey(wStart& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
  postKey(target, QEvent::KeyPress, key, modifiers, false);
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    postKey(target, QEvent::KeyRelease, key, modifiers, true);
    postKey(target, QEvent::KeyPress, key, modifiers, true);
  }
  postKey(target, QEvent::KeyRelease, key, modifiers, false);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace

class HeldReturnTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  void heldReturnDrawsOncePerPress_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  }

  void heldReturnDrawsOncePerPress() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ScriptedDialogs dialogs;
    TempFolder folder;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
      folder.writeImage(QString::fromLatin1(name), 4000, 3000);
    }
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, folder.path());
    window.activateWindow();

    // The prompt box is unticked: each draw takes one number, and nothing else takes any.
    for (int press = 1; press <= 2; ++press) {
      const quint64 seed = 40 + press;
      System::Random().SetSeed(seed);
      const std::shared_ptr<Picture> before = window.cnv()->Backdrop();
      QElapsedTimer clock;
      clock.start();
      holdKey(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      qInfo("%d repeats handled in %lld ms", kRepeats, clock.elapsed());
      QCOMPARE(numbersTakenSince(seed, 2 * kRepeats), 1);
      QVERIFY(window.cnv()->Backdrop() != before);
      QVERIFY(dialogs.messages.isEmpty());
    }
  }
};

QTEST_MAIN(HeldReturnTest)
#include "tst_heldreturn.moc"
