/*
 * Helpers the tests share. TempFolder writes files and one-colour pictures into a temporary folder
 * that it removes afterwards. sourcePath and binPath find the project's folders, and the
 * environment can override them. The window helpers open the main window, wait until it is shown
 * or until its canvas has its minimum size, then close every window and end the runtime between
 * tests. The first openMainWindow also arranges that, when the application ends, it waits for
 * running background jobs. numbersTakenSince replays the shared generator from a seed to count the
 * draws made since.
 */
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <thread>

#include "framework/BackgroundJob.h"
#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/Runtime.h"
#include "framework/System.h"
#include "window/wStart.h"

TempFolder::TempFolder() {
  // The folder and everything written into it are removed when the TempFolder is destroyed.
  dir_.setAutoRemove(true);
}

QString TempFolder::write(const QString& name, const QByteArray& bytes) const {
  const QString path = dir_.filePath(name);
  // A name such as "sub/a.jpg" needs its sub-folders made before the file can be opened.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes);
  return path;
}

QString TempFolder::makeFolder(const QString& name) const {
  const QString path = dir_.filePath(name);
  QDir().mkpath(path);
  return path;
}

QString TempFolder::writeImage(const QString& name, int width, int height, QColor color,
                               int quality) const {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  const QString path = dir_.filePath(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  // A null format makes Qt choose the format from the file's extension; a failed save ends the
  // whole test program.
  if (!image.save(path, nullptr, quality)) qFatal("cannot save %s", qPrintable(path));
  return path;
}

// A copy of the trees elsewhere (scripts/rerun-suite.sh) names its own places through the
// environment.
QString sourcePath(const QString& relative) {
  return QDir(qEnvironmentVariable("KELVARIN_SOURCE_DIR", QStringLiteral(KELVARIN_SOURCE_DIR)))
      .filePath(relative);
}

QString binPath(const QString& relative) {
  return QDir(qEnvironmentVariable("KELVARIN_BIN_DIR", QStringLiteral(KELVARIN_BIN_DIR)))
      .filePath(relative);
}

namespace {

// Long enough for any preparation a test starts to end once it is cancelled.
constexpr int kJobsEndMs = 60000;

// A preparation still running when the test program ends would meet Qt's globals as they go.
void waitForBackgroundJobs() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJobsEndMs);
  while (BackgroundJob::Running() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

wStart& openMainWindow() {
  // A static initialiser runs only once, so the exit routine is registered once however many tests
  // open the window. Qt runs post-routines as the application object is destroyed.
  static const bool jobsAwaitedAtExit = [] {
    qAddPostRoutine(waitForBackgroundJobs);
    return true;
  }();
  Q_UNUSED(jobsAwaitedAtExit);
  wStart& window = wStart::ImplicitInstance();
  if (!QTest::qWaitForWindowExposed(&window)) qFatal("the main window was not shown");
  return window;
}

wStart& openAtMinimumSize() {
  wStart& window = openMainWindow();
  window.showNormal();
  window.resize(1280, 800);
  if (!QTest::qWaitFor([&] { return window.cnv()->size() == kMinimumCanvas; })) {
    qFatal("the canvas did not take its minimum size");
  }
  return window;
}

void closeAllWindows() {
  QApplication::closeAllWindows();
  // Windows that closing schedules for deletion go only when their deferred-delete events are
  // delivered, and this delivers them now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeAllWindowsAndEndRuntime() {
  closeAllWindows();
  // The finalizers run before the runtime exits, in the same order as main().
  Runtime::RuntimePerformFinalizers();
  Runtime::RuntimeExit();
}

void chooseFolder(wStart& window, ScriptedDialogs& dialogs, const QString& folder) {
  dialogs.Choose(folder);
  window.ChooseFolderButton()->click();
}

QString cannotOpen(const QString& name) {
  return QStringLiteral("Das Bild „%1“ kann nicht geöffnet werden.").arg(name);
}

QImage grabImage(QWidget* widget) {
  return widget->grab().toImage();
}

int numbersTakenSince(quint64 seed, int most) {
  // A power of two: the generator then almost never rejects a number, so one call is one number.
  constexpr qint64 kWide = (qint64(1) << 40) - 1;
  // The test's own draw: its value is matched against replays below.
  const qint64 next = System::Random().InRange(0, kWide);
  // For each candidate count from 0 to most, a fresh generator seeded with seed skips that many
  // small draws, and then its next wide draw is compared. If two small draws happened since
  // seeding, the pass with taken = 2 reproduces next and returns 2. A chance match has odds of
  // about 1 in 2^40.
  Random replay;
  for (int taken = 0; taken <= most; ++taken) {
    replay.SetSeed(seed);
    // A range of one value stands for any small-range draw, each taking one number.
    for (int i = 0; i < taken; ++i) replay.InRange(0, 0);
    if (replay.InRange(0, kWide) == next) return taken;
  }
  return -1;
}
