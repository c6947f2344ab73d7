// A picture folder on a share that stops answering (a FUSE file system whose reads of one
// picture wait until released): while the preparation of that picture waits for its bytes,
// the window, the folder chooser and every other picture read carry on, a picture from
// elsewhere is drawn, and closing the window ends the program at once instead of waiting for
// the read.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "framework/BackgroundJob.h"
#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

// Bounds of the waits: each guards against a hang, none measures speed.
constexpr int kMountMs = 20000;
constexpr int kHangMs = 20000;
// How long the program may take to end once its window is closed while a read waits.
constexpr qint64 kEndMs = 5000;
const QString kMountedSign = QStringLiteral(".mounted");

qint64 monotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The share: `source` seen through FUSE at `mountPoint`; reads of names that begin with
// "stall" wait until Release().
class StalledShare {
 public:
  StalledShare() = default;
  StalledShare(const StalledShare&) = delete;
  StalledShare& operator=(const StalledShare&) = delete;
  ~StalledShare() {
    Release();
    if (mounted_) QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), path()});
    if (!fuse_.waitForFinished(kMountMs)) fuse_.kill();
  }

  // Mounts the share; the reason it cannot, or an empty text.
  QString Mount() {
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) return QStringLiteral("no /dev/fuse here");
    QFile sign(source_.filePath(kMountedSign));  // seen through the share once it is mounted
    sign.open(QIODevice::WriteOnly);
    fuse_.start(QStringLiteral("/usr/bin/python3"),
                {sourcePath(QStringLiteral("tests/tools/stalling_share.py")), source_.path(),
                 mountPoint_.path(), control_.path()});
    fuse_.waitForStarted(kMountMs);
    mounted_ = QTest::qWaitFor(
        [&] {
          return fuse_.state() != QProcess::Running ||
                 QDir(mountPoint_.path()).exists(kMountedSign);
        },
        kMountMs);
    mounted_ = mounted_ && fuse_.state() == QProcess::Running;
    if (!mounted_) {
      return QStringLiteral(
                 "the FUSE share could not be mounted (python3-fusepy, fusermount "
                 "and /dev/fuse are needed): ") +
             QString::fromLocal8Bit(fuse_.readAllStandardError());
    }
    return {};
  }

  QString sourceFile(const QString& name) const { return source_.filePath(name); }
  QString path() const { return mountPoint_.path(); }
  QString control() const { return control_.path(); }
  bool ReadWaits() const { return QFile::exists(control_.filePath(QStringLiteral("reads"))); }
  void Release() const {
    QFile release(control_.filePath(QStringLiteral("release")));
    release.open(QIODevice::WriteOnly);
  }

 private:
  QTemporaryDir source_;
  QTemporaryDir mountPoint_;
  QTemporaryDir control_;
  QProcess fuse_;
  bool mounted_ = false;
};

// Releases the share after kHangMs, so that a read held under a lock the test needs ends the
// test with a failure instead of hanging it.
class Watchdog {
 public:
  explicit Watchdog(const StalledShare& share)
      : thread_([this, &share] {
          const auto deadline =
              std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangMs);
          while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
          if (!stop_) {
            fired_ = true;
            share.Release();
          }
        }) {}
  ~Watchdog() {
    stop_ = true;
    thread_.join();
  }
  bool Fired() const { return fired_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> fired_{false};
  std::thread thread_;
};

}  // namespace

class StalledShareTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  void windowChooserAndOtherPicturesCarryOnWhileAReadWaits() {
    StalledShare share;
    TempFolder elsewhere;
    const QString other = elsewhere.writeImage(QStringLiteral("anders.png"), 40, 30);
    QFile::copy(sourcePath(QStringLiteral("samples/Bilder/Meer.jpg")),
                share.sourceFile(QStringLiteral("stall.jpg")));
    if (const QString reason = share.Mount(); !reason.isEmpty()) QSKIP(qPrintable(reason));

    ScriptedDialogs dialogs;
    wStart& window = openAtMinimumSize();
    chooseFolder(window, dialogs, share.path());  // prepares stall.jpg, whose read now waits
    QTRY_VERIFY_WITH_TIMEOUT(share.ReadWaits(), kHangMs);

    {
      const Watchdog watchdog(share);
      // What the folder chooser does as it opens: a dialog with its icons, and picture reads.
      QCOMPARE(QImageReader(other).read().size(), QSize(40, 30));
      QFileDialog chooser(nullptr, QString(), elsewhere.path());
      chooser.setFileMode(QFileDialog::Directory);
      chooser.show();
      QVERIFY(QTest::qWaitForWindowExposed(&chooser));
      chooser.close();
      QVERIFY2(!watchdog.Fired(), "a read elsewhere waited for the share");
    }

    share.Release();
    window.btnDice()->click();  // takes the preparation once its read has returned
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(window.mFile->Name(), QStringLiteral("stall.jpg"));
    QVERIFY(window.cnv()->Backdrop());
    // The press prepared the next picture: it ends before the share goes.
    QTRY_COMPARE_WITH_TIMEOUT(BackgroundJob::Running(), 0, kHangMs);
  }

  // The preparation's decode has read the picture's head and waits for the rest; the writer
  // turns to another folder and draws. The new decode must not wait for the one left behind.
  void aDecodeLeftWaitingForItsFileHoldsUpNoOther() {
    StalledShare share;
    QImage noise(600, 600, QImage::Format_RGB32);  // some MB as PNG: most of it past the head
    for (int y = 0; y < noise.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
      QRandomGenerator::global()->fillRange(line, noise.width());
    }
    QVERIFY(noise.save(share.sourceFile(QStringLiteral("late.png"))));
    if (const QString reason = share.Mount(); !reason.isEmpty()) QSKIP(qPrintable(reason));
    TempFolder elsewhere;
    elsewhere.writeImage(QStringLiteral("anders.png"), 40, 30);

    ScriptedDialogs dialogs;
    wStart& window = openAtMinimumSize();
    chooseFolder(window, dialogs, share.path());  // prepares late.png, whose decode now waits
    QTRY_VERIFY_WITH_TIMEOUT(share.ReadWaits(), kHangMs);
    {
      const Watchdog watchdog(share);
      chooseFolder(window, dialogs, elsewhere.path());
      window.btnDice()->click();
      QVERIFY2(!watchdog.Fired(), "the draw waited for the decode left on the share");
    }
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(window.mFile->Name(), QStringLiteral("anders.png"));
    QVERIFY(window.cnv()->Backdrop());

    share.Release();  // the decode left behind reads again, fails as cancelled and ends
    QTRY_COMPARE_WITH_TIMEOUT(BackgroundJob::Running(), 0, kHangMs);
  }

  // A file that is no PNG, GIF or JPEG goes to Qt's format detection, which holds the lock all
  // image readers share while each plug-in looks at it; a desktop's plug-in may read all of it
  // (here one that does, like a camera-raw reader). It must see only what was read before.
  void findingAnUnknownFormatReadsNoFurtherThanTheHead() {
    QCoreApplication::addLibraryPath(QStringLiteral(KELVARIN_TEST_PLUGIN_DIR));
    QVERIFY(QImageReader::supportedImageFormats().contains("deepprobe"));
    StalledShare share;
    QFile unknown(share.sourceFile(QStringLiteral("late.jpg")));
    QVERIFY(unknown.open(QIODevice::WriteOnly));
    unknown.write(QByteArray(256 * 1024, 'k'));
    unknown.close();
    if (const QString reason = share.Mount(); !reason.isEmpty()) QSKIP(qPrintable(reason));
    TempFolder elsewhere;
    const QString other = elsewhere.writeImage(QStringLiteral("anders.png"), 40, 30);

    ScriptedDialogs dialogs;
    wStart& window = openAtMinimumSize();
    {
      const Watchdog watchdog(share);
      chooseFolder(window, dialogs, share.path());  // prepares late.jpg
      QTRY_COMPARE_WITH_TIMEOUT(BackgroundJob::Running(), 0, 2 * kHangMs);
      QCOMPARE(QImageReader(other).read().size(), QSize(40, 30));
      QVERIFY2(!watchdog.Fired(), "the format detection waited for the share");
    }
    QVERIFY2(!share.ReadWaits(), "the format detection read past the head");
    window.btnDice()->click();
    QCOMPARE(dialogs.messages, QStringList{cannotOpen(QStringLiteral("late.jpg"))});
  }

  void closingEndsTheProgramWhileAReadWaits() {
    StalledShare share;
    QFile::copy(sourcePath(QStringLiteral("samples/Bilder/Meer.jpg")),
                share.sourceFile(QStringLiteral("stall.jpg")));
    if (const QString reason = share.Mount(); !reason.isEmpty()) QSKIP(qPrintable(reason));

    QProcess program;
    program.start(binPath(QStringLiteral("kelvarin_stalled_close")),
                  {share.path(), share.control()});
    const Watchdog watchdog(share);
    QVERIFY(program.waitForFinished(2 * kHangMs));
    const qint64 endedAt = monotonicMs();
    QVERIFY2(!watchdog.Fired(), "the program ended only once the read returned");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QByteArray output = program.readAllStandardOutput();
    QVERIFY2(output.startsWith("closing "), output.constData());
    const qint64 closedAt = output.mid(8).trimmed().toLongLong();
    qInfo("the program ended %lld ms after its window closed", endedAt - closedAt);
    QVERIFY(endedAt - closedAt < kEndMs);
  }
};

QTEST_MAIN(StalledShareTest)
#include "tst_stalledshare.moc"
