// How true the fitted picture of a 6000 × 4000 JPEG is to a Lanczos reduction of the same file
// (made by ImageMagick in the same run): Kelvarin's draw against the naive way, a full decode
// and a smooth scale, and against the plain scaled read at the fitted size. A photo-like
// picture shows the detail kept; a zone plate, rings up to the finest frequency, the aliasing.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <cmath>

#include "BenchSupport.h"
#include "framework/Picture.h"
#include "helpers/Globals.h"

namespace {

using Bench::kCanvasHeight;
using Bench::kCanvasWidth;
constexpr int kZoneWidth = Bench::kPictureWidth;
constexpr int kZoneHeight = Bench::kPictureHeight;

// Grey rings around the centre whose frequency grows to half a cycle a pixel at the corners,
// made once.
QString zonePlateFile() {
  const QString path = Bench::DataFolder() + QStringLiteral("/zoneplate.jpg");
  if (QFile::exists(path)) return path;
  QImage image(kZoneWidth, kZoneHeight, QImage::Format_Grayscale8);
  const double reach = std::hypot(kZoneWidth / 2.0, kZoneHeight / 2.0);
  for (int y = 0; y < kZoneHeight; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < kZoneWidth; ++x) {
      const double dx = x - kZoneWidth / 2.0;
      const double dy = y - kZoneHeight / 2.0;
      line[x] =
          uchar(std::lround(127.5 + 127 * std::cos(M_PI * (dx * dx + dy * dy) / (2 * reach))));
    }
  }
  const QString partial = path + QStringLiteral(".part");
  if (!image.save(partial, "JPG", 95)) qFatal("cannot write %s", qPrintable(partial));
  QFile::rename(partial, path);
  return path;
}

// The Lanczos reference of `file` at `size`, made once; null when ImageMagick cannot make it.
QImage lanczosReference(const QString& photo, QSize size) {
  const QString path =
      photo + QStringLiteral(".lanczos-%1x%2.png").arg(size.width()).arg(size.height());
  if (!QFile::exists(path)) {
    QProcess convert;
    convert.start(
        QStringLiteral("convert"),
        {photo, QStringLiteral("-filter"), QStringLiteral("Lanczos"), QStringLiteral("-resize"),
         QStringLiteral("%1x%2!").arg(size.width()).arg(size.height()), path});
    if (!convert.waitForFinished(120000) || convert.exitCode() != 0) return {};
  }
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The standard deviation, in levels of 255, of the difference from the reference over every
// channel of every pixel.
double errorAgainst(const QImage& image, const QImage& reference) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  if (pixels.size() != reference.size()) return -1;
  double sum = 0;
  double squares = 0;
  qint64 count = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      for (const int d :
           {qRed(a[x]) - qRed(b[x]), qGreen(a[x]) - qGreen(b[x]), qBlue(a[x]) - qBlue(b[x])}) {
        sum += d;
        squares += double(d) * d;
        ++count;
      }
    }
  }
  const double mean = sum / double(count);
  return std::sqrt(squares / double(count) - mean * mean);
}

void sharpness(benchmark::State& state, const QString& file) {
  const std::shared_ptr<Picture> picture = Picture::Open(FolderItem::FromPath(file));
  if (!picture) qFatal("cannot open %s", qPrintable(file));
  std::shared_ptr<Picture> fitted;
  for (auto _ : state) fitted = Globals::Scale(*picture, kCanvasWidth, kCanvasHeight);
  const QSize size(int(fitted->Width()), int(fitted->Height()));
  const QImage reference = lanczosReference(file, size);
  if (reference.isNull()) {
    state.SkipWithError("ImageMagick's convert made no reference");
    return;
  }
  QImageReader reader(file);
  reader.setScaledSize(size);
  const QImage scaledRead = reader.read();
  const QImage naive = QImage(file).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  state.counters["kelvarin_error"] = errorAgainst(fitted->Pixels(), reference);
  state.counters["scaled_read_error"] = errorAgainst(scaledRead, reference);
  state.counters["naive_error"] = errorAgainst(naive, reference);
}

}  // namespace

void RegisterSharpnessBenchmarks() {
  benchmark::RegisterBenchmark(
      "sharpness/photo", [](benchmark::State& state) { sharpness(state, Bench::PhotoFile("jpg")); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  benchmark::RegisterBenchmark("sharpness/zoneplate",
                               [](benchmark::State& state) { sharpness(state, zonePlateFile()); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  const auto errorRatio = [](const char* picture, const char* way, const char* reference) {
    return [=] {
      const std::string name = std::string("sharpness/") + picture;
      const double base = Bench::Counter(name, reference);
      const double error = Bench::Counter(name, way);
      return base <= 0 || error < 0 ? -1 : error / base;
    };
  };
  Bench::AddRatio({"jpg photo error vs Lanczos: Kelvarin / naive",
                   errorRatio("photo", "kelvarin_error", "naive_error"),
                   Bench::Ratio::Target::AtMost, 1.1});
  Bench::AddRatio({"jpg photo error vs Lanczos: scaled read at fitted size / naive",
                   errorRatio("photo", "scaled_read_error", "naive_error")});
  // Aliasing must not rise above that of the scaled read at the fitted size.
  Bench::AddRatio({"zone plate error vs Lanczos: Kelvarin / scaled read",
                   errorRatio("zoneplate", "kelvarin_error", "scaled_read_error"),
                   Bench::Ratio::Target::AtMost, 1.0});
}
