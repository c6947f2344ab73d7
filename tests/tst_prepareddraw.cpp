// The next picture prepared before the press: the press shows what a draw on demand would
// show, in the same order of files; a preparation that no longer fits (another folder, a
// resized canvas, a changed or vanished file) is not used, errors come at the press, and a
// window closed during a preparation ends cleanly.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "framework/BackgroundJob.h"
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

// Waits until the worker threads have nothing left to do: the preparation is made.
void waitForPreparation() {
  if (!QTest::qWaitFor([] { return BackgroundJob::Running() == 0; }, kPreparationBoundMs)) {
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

// Bytes the calling thread has read from files so far.
qint64 bytesReadByThisThread() {
  QFile io(QStringLiteral("/proc/self/task/%1/io").arg(::syscall(SYS_gettid)));
  if (!io.open(QIODevice::ReadOnly)) qFatal("cannot read the thread's I/O counts");
  for (const QByteArray& line : io.readAll().split('\n')) {
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  }
  qFatal("no read count");
}

qint64 threadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The user-interface thread's CPU time over a real event loop of kIdleMs, in ms.
constexpr int kIdleMs = 500;
// Near zero: a loop that never sleeps takes the whole of it.
constexpr qint64 kMostIdleCpuMs = kIdleMs / 10;
qint64 cpuMsOfAnIdleLoop() {
  QEventLoop loop;
  QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
  const qint64 before = threadCpuNs();
  loop.exec();
  return (threadCpuNs() - before) / 1000000;
}

// Answers a message as a person reading it would: with a real nested event loop.
class ReadingDialogs : public ScriptedDialogs {
 public:
  void ShowMessage(const QString& text) override {
    ScriptedDialogs::ShowMessage(text);
    cpuMsWhileShown = cpuMsOfAnIdleLoop();
  }
  qint64 cpuMsWhileShown = -1;
};

// A picture of noise, which compresses badly: `name`'s file is about its pixels' size.
QString writeNoise(const TempFolder& folder, const QString& name, QSize size) {
  QImage noise(size, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
    for (int x = 0; x < size.width(); ++x) line[x] = random.generate() | 0xff000000;
  }
  const QString path = folder.filePath(name);
  if (!noise.save(path)) qFatal("cannot save %s", qPrintable(path));
  return path;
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

  // A file replaced by another of the same size whose time is set back, as `cp -p`, `rsync -t`
  // or FAT's two-second times leave it, is still seen to have changed.
  void fileReplacedWithTheSameSizeAndTimeIsShownAsItIsNow() {
    ScriptedDialogs dialogs;
    TempFolder pictures;
    const auto writeUncompressed = [&](QColor color) {
      QImage image(300, 200, QImage::Format_RGB32);
      image.fill(color);
      QImageWriter writer(pictures.filePath(QStringLiteral("bild.png")));
      writer.setCompression(0);
      QVERIFY(writer.write(image));
    };
    writeUncompressed(kOldColor);
    const std::filesystem::path path = pictures.filePath(QStringLiteral("bild.png")).toStdString();
    const auto size = std::filesystem::file_size(path);
    const auto time = std::filesystem::last_write_time(path);
    wStart& window = preparedFrom(dialogs, pictures);

    writeUncompressed(kNewColor);  // in place: the same file, the same size
    std::filesystem::last_write_time(path, time);
    QCOMPARE(std::filesystem::file_size(path), size);
    window.btnDice()->click();
    QVERIFY(dialogs.messages.isEmpty());
    VERIFY_SHOWS(grabImage(window.cnv()), QPoint(400, 300), kNewColor, kTolerance);
  }

  // The press puts up the prepared picture without reading its file; once the preparation no
  // longer fits, it reads the file once.
  void pressTakesThePreparationWithoutReadingTheFile() {
    ScriptedDialogs dialogs;
    TempFolder pictures;
    const qint64 fileBytes =
        QFileInfo(writeNoise(pictures, QStringLiteral("rauschen.png"), QSize(1200, 900))).size();
    wStart& window = preparedFrom(dialogs, pictures);

    qint64 before = bytesReadByThisThread();
    window.btnDice()->click();
    QVERIFY2(bytesReadByThisThread() - before < fileBytes / 2,
             "the press read the file though its picture was prepared");
    QCOMPARE(window.cnv()->Backdrop()->Pixels(), onDemandPixels(window, *window.mFile));

    waitForPreparation();
    window.resize(1480, 1000);  // the next preparation no longer fits the canvas
    QTRY_COMPARE(window.cnv()->size(), QSize(1440, 822));
    before = bytesReadByThisThread();
    window.btnDice()->click();
    const qint64 read = bytesReadByThisThread() - before;
    QVERIFY2(read >= fileBytes && read < 2 * fileBytes, qPrintable(QString::number(read)));
    QVERIFY(dialogs.messages.isEmpty());
  }

  // Nothing to prepare, a message up or a picture shown: the event loop sleeps.
  void eventLoopSleepsWhenNothingIsToBeDone_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("a FIFO named like a picture") << QStringLiteral("x.jpg");
    QTest::newRow("3000 random bytes") << QStringLiteral("y.jpg");
    QTest::newRow("a picture") << QStringLiteral("z.png");
  }

  void eventLoopSleepsWhenNothingIsToBeDone() {
    QFETCH(QString, entry);
    ReadingDialogs dialogs;
    TempFolder pictures;
    const QString path = pictures.filePath(entry);
    if (entry.startsWith(QLatin1Char('x'))) {
      QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (entry.startsWith(QLatin1Char('y'))) {
      QByteArray noise(3000, '\0');
      QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
      pictures.write(entry, noise);
    } else {
      pictures.writeImage(entry, 300, 200, kOldColor);
    }
    wStart& window = preparedFrom(dialogs, pictures);
    window.btnDice()->click();
    if (entry.startsWith(QLatin1Char('z'))) {
      QVERIFY(dialogs.messages.isEmpty());
      waitForPreparation();
      QCoreApplication::processEvents();
      const qint64 cpuMs = cpuMsOfAnIdleLoop();
      QVERIFY2(cpuMs <= kMostIdleCpuMs, qPrintable(QStringLiteral("%1 ms").arg(cpuMs)));
    } else {
      QCOMPARE(dialogs.messages, QStringList{cannotOpen(entry)});
      QVERIFY2(dialogs.cpuMsWhileShown <= kMostIdleCpuMs,
               qPrintable(QStringLiteral("%1 ms").arg(dialogs.cpuMsWhileShown)));
    }
  }

  // A file the preparation could not make a picture of is reported at the press, without
  // reading it again, and by nothing before the press.
  void unreadableFileIsReportedAtThePressOnly_data() {
    QTest::addColumn<bool>("headerReadable");
    QTest::newRow("no picture") << false;
    QTest::newRow("damaged pixels") << true;
  }

  void unreadableFileIsReportedAtThePressOnly() {
    QFETCH(bool, headerReadable);
    ScriptedDialogs dialogs;
    TempFolder pictures;
    const QString path = writeNoise(pictures, QStringLiteral("kaputt.png"), QSize(1000, 800));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Past the header, or over it: the pixels or the whole file no longer decode.
    QVERIFY(file.seek(headerReadable ? file.size() / 2 : 0));
    file.write(QByteArray(4096, 'x'));
    file.close();
    wStart& window = preparedFrom(dialogs, pictures);
    QCoreApplication::processEvents();
    QVERIFY(dialogs.messages.isEmpty());

    const qint64 before = bytesReadByThisThread();
    window.btnDice()->click();
    QCOMPARE(dialogs.messages, QStringList{cannotOpen(QStringLiteral("kaputt.png"))});
    QVERIFY2(bytesReadByThisThread() - before < file.size() / 2,
             "the press read the file again after its preparation failed");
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
    QVERIFY(BackgroundJob::Running() > 0);
    closeAllWindows();
    // Closing cancels the preparation, which stops at its next step: far less than the
    // preparation would still take, had nothing cancelled it.
    QTRY_COMPARE_WITH_TIMEOUT(BackgroundJob::Running(), 0, preparationMs / 2);
    QVERIFY(dialogs.messages.isEmpty());
  }
};

QTEST_MAIN(PreparedDrawTest)
#include "tst_prepareddraw.moc"
