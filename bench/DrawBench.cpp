// The draw of a 6000 × 4000 picture into a 1240 × 622 canvas, as JPEG, PNG and GIF: Kelvarin's
// way (Picture.Open and Globals.Scale) against the floor of each format, QImageReader's scaled
// read of the same file, and the naive way, a full decode and a smooth scale. Also the peak
// memory of one draw against the bytes of the fitted picture.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <string>

#include "BenchSupport.h"
#include "framework/DecodePlan.h"
#include "framework/Picture.h"
#include "helpers/Globals.h"

namespace {

using Bench::kCanvasHeight;
using Bench::kCanvasWidth;
constexpr int kWidth = Bench::kPictureWidth;
constexpr int kHeight = Bench::kPictureHeight;

// Smooth areas with fine texture and a little noise, which compresses about as a photo does.
QImage photoLike() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  quint32 seed = 2024;
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = int(seed >> 29);
      const int r = x * 180 / kWidth + ((x / 7 + y / 11) & 31) + noise;
      const int g = y * 160 / kHeight + (((x * y) >> 14) & 47) + noise;
      const int b = (x + y) * 200 / (kWidth + kHeight) + ((x ^ y) & 15) + noise;
      line[x] = qRgb(r, g, b);
    }
  }
  return image;
}

// GIF in 256 colours; the LZW stream holds literal codes only, with a clear code before the
// table would need wider codes. Qt writes no GIF.
QByteArray encodeGif(const QImage& image) {
  QByteArray gif("GIF89a");
  auto put16 = [&](int value) { gif.append(char(value & 0xff)).append(char(value >> 8)); };
  put16(image.width());
  put16(image.height());
  gif.append("\xf7\x00\x00", 3);  // global table of 256 colours
  for (int i = 0; i < 256; ++i) {
    const int r = i < 216 ? i / 36 * 51 : (i - 216) * 6;
    const int g = i < 216 ? i / 6 % 6 * 51 : (i - 216) * 6;
    const int b = i < 216 ? i % 6 * 51 : (i - 216) * 6;
    gif.append(char(r)).append(char(g)).append(char(b));
  }
  gif.append("\x2c\x00\x00\x00\x00", 5);
  put16(image.width());
  put16(image.height());
  gif.append('\0').append('\x08');

  QByteArray data;
  data.reserve(qsizetype(image.width()) * image.height() * 9 / 8 + 1024);
  quint32 bits = 0;
  int count = 0;
  auto code = [&](int value) {
    bits |= quint32(value) << count;
    count += 9;
    while (count >= 8) {
      data.append(char(bits & 0xff));
      bits >>= 8;
      count -= 8;
    }
  };
  constexpr int kClear = 256;
  constexpr int kLiteralsPerClear = 250;
  int sinceClear = kLiteralsPerClear;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (sinceClear == kLiteralsPerClear) {
        code(kClear);
        sinceClear = 0;
      }
      const QRgb pixel = line[x];
      code(qRed(pixel) * 6 / 256 * 36 + qGreen(pixel) * 6 / 256 * 6 + qBlue(pixel) * 6 / 256);
      ++sinceClear;
    }
  }
  code(kClear + 1);
  if (count > 0) data.append(char(bits & 0xff));
  for (qsizetype at = 0; at < data.size(); at += 255) {
    const QByteArray block = data.mid(at, 255);
    gif.append(char(block.size())).append(block);
  }
  gif.append('\0').append('\x3b');
  return gif;
}

}  // namespace

// The picture of one format, made once and kept.
QString Bench::PhotoFile(const std::string& format) {
  const QString path = Bench::DataFolder() + QStringLiteral("/photo-%1x%2.%3")
                                                 .arg(kWidth)
                                                 .arg(kHeight)
                                                 .arg(QString::fromStdString(format));
  if (QFile::exists(path)) return path;
  const QImage image = photoLike();
  const QString partial = path + QStringLiteral(".part");
  if (format == "gif") {
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeGif(image)) < 0)
      qFatal("cannot write %s", qPrintable(partial));
  } else {
    QImageWriter writer(partial, format == "jpg" ? "jpeg" : "png");
    writer.setQuality(90);
    if (!writer.write(image)) qFatal("cannot write %s", qPrintable(partial));
  }
  QFile::rename(partial, path);
  return path;
}

namespace {

std::shared_ptr<Picture> draw(const QString& path) {
  const std::shared_ptr<Picture> picture = Picture::Open(FolderItem::FromPath(path));
  if (!picture) qFatal("cannot open %s", qPrintable(path));
  return Globals::Scale(*picture, kCanvasWidth, kCanvasHeight);
}

QSize fittedSize(const QString& path) {
  const std::shared_ptr<Picture> fitted = draw(path);
  return QSize(int(fitted->Width()), int(fitted->Height()));
}

void kelvarinDraw(benchmark::State& state, const std::string& format) {
  const QString path = Bench::PhotoFile(format);
  const QSize fitted = fittedSize(path);
  for (auto _ : state) benchmark::DoNotOptimize(draw(path));
  state.counters["peak_MiB"] =
      Bench::PeakOf([&] { benchmark::DoNotOptimize(draw(path)); }) / Bench::kMiB;
  state.counters["fitted_MiB"] = double(fitted.width()) * fitted.height() * 4 / Bench::kMiB;
}

void floorRead(benchmark::State& state, const std::string& format) {
  const QString path = Bench::PhotoFile(format);
  const QSize fitted = fittedSize(path);
  auto read = [&] {
    QImageReader reader(path);
    reader.setScaledSize(fitted);
    return reader.read();
  };
  for (auto _ : state) benchmark::DoNotOptimize(read());
  state.counters["peak_MiB"] =
      Bench::PeakOf([&] { benchmark::DoNotOptimize(read()); }) / Bench::kMiB;
}

// The decoder's own work in Kelvarin's draw: the read that the draw's plan asks of Qt.
void plannedRead(benchmark::State& state, const std::string& format) {
  const QString path = Bench::PhotoFile(format);
  const QSize fitted = fittedSize(path);
  auto read = [&] {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const PictureFacts facts = ReadPictureFacts(file);
    QImageReader reader(&file);
    const DecodePlan plan = PlanDecode(facts, reader.size(), fitted);
    if (plan.readSize.isValid()) reader.setScaledSize(plan.readSize);
    return reader.read();
  };
  for (auto _ : state) benchmark::DoNotOptimize(read());
  state.counters["peak_MiB"] =
      Bench::PeakOf([&] { benchmark::DoNotOptimize(read()); }) / Bench::kMiB;
}

void naiveRead(benchmark::State& state, const std::string& format) {
  const QString path = Bench::PhotoFile(format);
  const QSize fitted = fittedSize(path);
  auto read = [&] {
    return QImage(path).scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  for (auto _ : state) benchmark::DoNotOptimize(read());
  state.counters["peak_MiB"] =
      Bench::PeakOf([&] { benchmark::DoNotOptimize(read()); }) / Bench::kMiB;
}

}  // namespace

void RegisterDrawBenchmarks() {
  for (const std::string format : {"jpg", "png", "gif"}) {
    const std::string base = "draw/" + format + "/";
    for (auto [way, function] :
         {std::pair{"kelvarin", &kelvarinDraw}, std::pair{"floor", &floorRead},
          std::pair{"planned", &plannedRead}, std::pair{"naive", &naiveRead}}) {
      benchmark::RegisterBenchmark((base + way).c_str(), function, format)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Repetitions(5)
          ->DisplayAggregatesOnly(true);
    }
    const bool jpeg = format == "jpg";
    // A JPEG is read at twice the fitted size and averaged down, for detail that the scaled
    // read at the fitted size blurs; that costs a little time.
    Bench::AddRatio({"draw " + format + " 6000x4000 into 1240x622: Kelvarin / floor",
                     [=] { return Bench::TimeRatio(base + "kelvarin", base + "floor"); },
                     Bench::Ratio::Target::AtMost, jpeg ? 1.4 : 1.3});
    Bench::AddRatio({"draw " + format + ": naive / Kelvarin (times faster)",
                     [=] { return Bench::TimeRatio(base + "naive", base + "kelvarin"); },
                     jpeg ? Bench::Ratio::Target::AtLeast : Bench::Ratio::Target::None, 3});
    // The decoder's own memory is what its planned read needs beyond the fitted picture.
    Bench::AddRatio({"draw " + format + ": peak memory / fitted picture's bytes", [=] {
                       const double peak = Bench::Counter(base + "kelvarin", "peak_MiB");
                       const double fitted = Bench::Counter(base + "kelvarin", "fitted_MiB");
                       return peak < 0 || fitted <= 0 ? -1 : peak / fitted;
                     }});
    Bench::AddRatio({"draw " + format + ": (peak memory - decoder's own) / fitted bytes",
                     [=] {
                       const double peak = Bench::Counter(base + "kelvarin", "peak_MiB");
                       const double fitted = Bench::Counter(base + "kelvarin", "fitted_MiB");
                       const double decoder = Bench::Counter(base + "planned", "peak_MiB");
                       if (peak < 0 || fitted <= 0 || decoder < 0) return -1.0;
                       return (peak - std::max(0.0, decoder - fitted)) / fitted;
                     },
                     Bench::Ratio::Target::AtMost, 4});
  }
}
