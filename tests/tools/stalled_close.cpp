// Kelvarin from its entry to its end, with a writer who chooses FOLDER, waits until a read of
// its picture has begun (the file CONTROL/reads exists) and then closes the window. Prints the
// monotonic clock in milliseconds as the window closes, so that the caller can tell how long
// the program took to end after it.
//
// Usage: kelvarin_stalled_close FOLDER CONTROL
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/Entry.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

constexpr int kPollMs = 10;
QString folder;
QString control;

qint64 monotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void closeOnceTheReadWaits() {
  if (!QFile::exists(control + QStringLiteral("/reads"))) {
    QTimer::singleShot(kPollMs, closeOnceTheReadWaits);
    return;
  }
  std::printf("closing %lld\n", static_cast<long long>(monotonicMs()));
  std::fflush(stdout);
  wStart::ImplicitInstance().close();
}

void actAsTheWriter() {
  static ScriptedDialogs dialogs;
  QTimer::singleShot(0, [] {
    chooseFolder(wStart::ImplicitInstance(), dialogs, folder);
    closeOnceTheReadWaits();
  });
}
Q_COREAPP_STARTUP_FUNCTION(actAsTheWriter)

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER CONTROL\n", argv[0]);
    return 2;
  }
  folder = QString::fromLocal8Bit(argv[1]);
  control = QString::fromLocal8Bit(argv[2]);
  char* programArguments[] = {argv[0], nullptr};
  return RunProgram(1, programArguments);
}
