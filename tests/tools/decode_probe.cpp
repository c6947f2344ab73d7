// Decodes one picture file the way a draw does, in a process of its own, and tells what came
// of it and the process's peak memory, so that a test can hold the decode to its budget:
//   kelvarin_decode_probe FILE WIDTH HEIGHT
// prints "shown W H", or "refused REASON", then "peak-kib N" and "decode-ms N".
#include <sys/resource.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include "framework/Exceptions.h"
#include "framework/Picture.h"
#include "helpers/Globals.h"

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
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  out << "peak-kib " << usage.ru_maxrss << '\n' << "decode-ms " << elapsed << '\n';
  return 0;
}
