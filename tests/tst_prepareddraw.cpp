// The next picture prepared before the press: the press shows what a draw on demand would
// show, in the same order of files; a preparation that no longer fits (another folder, a
// resized canvas, a changed or vanished file) is not used, errors come at the press, and a
// window closed during a preparation ends cleanly.
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThreadPool>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/Picture.h"
#include "framework/Random.h"
#include "framework/System.h"
#include "helpers/Globals.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

const QColor kOldColor(30, 160, 60);
const QColor kNewColor(220, 50, 40);
constexpr int kTolerance = 8;
// A preparation that has not ended by then is stuck, however busy the machine.
constexpr int kPreparationBoundMs = 60000;

QString cannotOpen(const QString& name) {
  return QStringLiteral("Das Bild „%1“ kann nicht geöffnet werden.").arg(name);
}

// Waits until the worker threads have nothing left to do: the preparation is made.
void waitForPreparation() {
  if (!QTest::qWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; },
                       kPreparationBoundMs)) {
    qFatal("the preparation did not end");
  }
}

// The main window at its minimum size with `folder` chosen and its first pick prepared.
wStart& preparedFrom(ScriptedDialogs& dialogs, const TempFolder& folder) {
  wStart& window = openAtMinimumSize();
  chooseFolder(window, dialogs, folder.path());
  waitForPreparation();
  return window;
}

QString shownName(const wStart& window) {
  return window.mFile ? window.mFile->Name() : QString();
}

// What an on-demand draw of `file` shows on the canvas as it is now.
QImage onDemandPixels(wStart& window, const FolderItem& file) {
  const std::shared_ptr<Picture> opened = Picture::Open(file);
  if (!opened) return {};
  return Globals::Scale(*opened, window.cnv()->width(), window.cnv()->height())->Pixels();
}

}  // namespace

class PreparedDrawTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  // With the prompt box unticked the files come in the order the generator gives them at the
  // presses, across a folder choice too, and each looks as drawn on demand.
  void seededDrawsFollowTheGeneratorAndMatchADrawOnDemand() {
    ScriptedDialogs dialogs;
    TempFolder first;
    TempFolder second;
    for (int i = 0; i < 5; ++i) {
      first.writeImage(QStringLiteral("a%1.png").arg(i), 300 + 40 * i, 200, QColor(40 * i, 90, 60));
      second.writeImage(QStringLiteral("b%1.jpg").arg(i), 200, 300 + 40 * i,
                        QColor(90, 40 * i, 60));
    }
    const quint64 seed = 4711;
    System::Random().SetSeed(seed);
    Random replay;
    replay.SetSeed(seed);
    wStart& window = openAtMinimumSize();

    for (const TempFolder* folder : {&first, &second, &first}) {
      chooseFolder(window, dialogs, folder->path());
      const std::vector<FolderItem> files = window.arrFiles;
      QCOMPARE(files.size(), size_t(5));
      for (int press = 0; press < 4; ++press) {
        if (press % 2 == 0) waitForPreparation();  // a prepared press, then a quick one
        window.btnDice()->click();
        const FolderItem& expected = files[size_t(replay.InRange(0, 4))];
        QCOMPARE(shownName(window), expected.Name());
        QCOMPARE(window.cnv()->Backdrop()->Pixels(), onDemandPixels(window, expected));
      }
    }
    QVERIFY(dialogs.messages.isEmpty());
    // One number for each draw, and one for the pick that waits for the next press.
    replay.InRange(0, 4);
    QVERIFY(System::Random() == replay);
  }

  void resizedCanvasGetsAPictureFittedToItsNewSize() {
    ScriptedDialogs dialogs;
    TempFolder pictures;
    pictures.writeImage(QStringLiteral("tall.jpg"), 400, 551, kOldColor);
    wStart& window = preparedFrom(dialogs, pictures);

    window.resize(1480, 1000);
    QTRY_COMPARE(window.cnv()->size(), QSize(1440, 822));
    window.btnDice()->click();
    // 400 × 551 on 1440 × 822: the height limits, 822 ÷ 551 for both sides.
    QCOMPARE(window.cnv()->Backdrop()->Width(), 596);
    QCOMPARE(window.cnv()->Backdrop()->Pixels(), onDemandPixels(window, *window.mFile));
  }

  void fileChangedAfterItsPreparationIsShownAsItIsNow_data() {
    QTest::addColumn<bool>("removed");
    QTest::newRow("replaced") << false;
    QTest::newRow("removed") << true;
  }

  void fileChangedAfterItsPreparationIsShownAsItIsNow() {
    QFETCH(bool, removed);
    ScriptedDialogs dialogs;
    TempFolder pictures;
    const QString path = pictures.writeImage(QStringLiteral("bild.png"), 300, 200, kOldColor);
    wStart& window = preparedFrom(dialogs, pictures);

    if (removed) {
      QVERIFY(QFile::remove(path));
    } else {
      pictures.writeImage(QStringLiteral("bild.png"), 200, 300, kNewColor);
    }
    window.btnDice()->click();
    if (removed) {
      QCOMPARE(dialogs.messages, QStringList{cannotOpen(QStringLiteral("bild.png"))});
      QVERIFY(!window.cnv()->Backdrop());
    } else {
      QVERIFY(dialogs.messages.isEmpty());
      QCOMPARE(window.cnv()->Backdrop()->Width(), 414);
      VERIFY_SHOWS(grabImage(window.cnv()), QPoint(400, 600), kNewColor, kTolerance);
    }
  }

  void unreadableFileIsReportedAtThePressOnly() {
    ScriptedDialogs dialogs;
    TempFolder pictures;
    pictures.write(QStringLiteral("kaputt.jpg"), "kein Bild\n");
    wStart& window = preparedFrom(dialogs, pictures);
    QCoreApplication::processEvents();
    QVERIFY(dialogs.messages.isEmpty());

    window.btnDice()->click();
    QCOMPARE(dialogs.messages, QStringList{cannotOpen(QStringLiteral("kaputt.jpg"))});
    // The next preparation of the same file reports nothing until its press.
    waitForPreparation();
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.messages.size(), 1);
    window.btnDice()->click();
    QCOMPARE(dialogs.messages.size(), 2);
  }

  void closingDuringAPreparationEndsCleanly() {
    ScriptedDialogs dialogs;
    TempFolder pictures;
    pictures.writeImage(QStringLiteral("gross.png"), 6000, 4000, kOldColor);
    wStart& window = openAtMinimumSize();
    // How long a preparation of this picture takes on this machine as loaded as it is now.
    QElapsedTimer clock;
    clock.start();
    chooseFolder(window, dialogs, pictures.path());
    waitForPreparation();
    const int preparationMs = int(clock.elapsed());
    chooseFolder(window, dialogs, pictures.path());  // prepares it again
    QVERIFY(QThreadPool::globalInstance()->activeThreadCount() > 0);
    closeAllWindows();
    // The pool counts a thread as active a moment after its job has ended; far less than the
    // preparation would still take, had closing not waited for it.
    QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0,
                              preparationMs / 2);
    QVERIFY(dialogs.messages.isEmpty());
  }
};

QTEST_MAIN(PreparedDrawTest)
#include "tst_prepareddraw.moc"
