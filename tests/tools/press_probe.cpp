// A press of "Bild ziehen!" that cannot use the running preparation, in a process of its own,
// so that a test can hold it to its memory:
//   kelvarin_press_probe FOLDER alone|beside
// chooses FOLDER (one picture), which starts the preparation of its picture, then resizes the
// window so that the preparation no longer fits and presses: "alone" once the preparation has
// ended, "beside" while it still decodes. Prints "shown", or the messages, then "peak-kib N".
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextStream>

#include "framework/BackgroundJob.h"
#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

// The preparation counts as decoding once the process has grown by this much.
constexpr qint64 kDecodingBytes = qint64(64) << 20;
constexpr int kWaitMs = 120000;

// A figure of this process's status, in bytes: "VmRSS" now, or "VmHWM" at its peak (the
// peak getrusage gives would include the parent's, which a child inherits through fork).
qint64 statusBytes(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field + ':'))
      return line.mid(field.size() + 1).trimmed().split(' ').front().toLongLong() << 10;
  }
  return 0;
}

qint64 residentBytes() {
  return statusBytes("VmRSS");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3 ||
      (arguments[2] != QLatin1String("alone") && arguments[2] != QLatin1String("beside"))) {
    out << "usage: kelvarin_press_probe FOLDER alone|beside\n";
    return 2;
  }
  ScriptedDialogs dialogs;
  wStart& window = openAtMinimumSize();
  const qint64 before = residentBytes();
  chooseFolder(window, dialogs, arguments[1]);
  const bool beside = arguments[2] == QLatin1String("beside");
  const bool ready = QTest::qWaitFor(
      [&] {
        return beside ? residentBytes() - before >= kDecodingBytes : BackgroundJob::Running() == 0;
      },
      kWaitMs);
  if (!ready || (beside && BackgroundJob::Running() == 0)) {
    out << "missed the preparation\n";
    return 1;
  }
  window.resize(1480, 1000);
  if (!QTest::qWaitFor([&] { return window.cnv()->size() != kMinimumCanvas; }, kWaitMs)) {
    out << "the canvas kept its size\n";
    return 1;
  }
  window.btnDice()->click();
  if (dialogs.messages.isEmpty() && window.cnv()->Backdrop()) {
    out << "shown\n";
  } else {
    out << dialogs.messages.join(QLatin1Char('\n')) << '\n';
  }
  out << "peak-kib " << (statusBytes("VmHWM") >> 10) << '\n';
  return 0;
}
