// Decodes one picture file the way a draw does, in a process of its own, and tells what came
// of it and the process's peak memory, so that a test can hold the decode to its budget:
//   kelvarin_decode_probe FILE WIDTH HEIGHT
// prints "shown W H", or "refused REASON", then "peak-kib N" and "decode-ms N", and the peak
// before the decode began as "base-kib N".
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include "framework/Exceptions.h"
#include "framework/Picture.h"
#include "helpers/Globals.h"

namespace {

// This process's own peak: getrusage's figure would start from the parent's peak, which the
// process inherits through fork and keeps across exec.
long peakKib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QTextStream out(stdout);
  if (argc != 4) {
    out << "usage: kelvarin_decode_probe FILE WIDTH HEIGHT\n";
    return 2;
  }
  QElapsedTimer clock;
  clock.start();
  const std::shared_ptr<Picture> picture =
      Picture::Open(FolderItem::FromPath(QString::fromLocal8Bit(argv[1])));
  const long base = peakKib();
  if (!picture) {
    out << "refused cannot open\n";
  } else {
    try {
      const auto fitted = Globals::Scale(*picture, atoll(argv[2]), atoll(argv[3]));
      out << "shown " << fitted->Width() << ' ' << fitted->Height() << '\n';
    } catch (const RuntimeException& e) {
      out << "refused " << e.Message() << '\n';
    }
  }
  const qint64 elapsed = clock.elapsed();
  out << "peak-kib " << peakKib() << '\n'
      << "decode-ms " << elapsed << '\n'
      << "base-kib " << base << '\n';
  return 0;
}
