// The decode budget's arithmetic held against real decodes: each kind of picture's planned
// peak against the peak memory its decode takes in a process of its own; a JPEG header of any
// shape read to its frame as libjpeg reads it, and quickly whatever fills it.
#include <QElapsedTimer>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "framework/DecodePlan.h"
#include "framework/FolderItem.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;
// The plan counts every copy a read may hold at once; a decode takes at least this share of
// it, so a plan far above what decodes take would refuse pictures that fit.
constexpr double kMostOverestimate = 4;
// What the libraries and the allocator take beyond the planned buffers (decoder state, rows,
// heap slack), in either direction.
constexpr qint64 kAllocatorSlackBytes = 12 * kMiB;
// The sanitizer's allocator keeps more beside each block than the C library's.
#ifdef __SANITIZE_ADDRESS__
constexpr double kAllocatorShare = 1.25;
#else
constexpr double kAllocatorShare = 1;
#endif
// Large enough that the planned buffers stand well above that slack.
const QSize kPhoto(6000, 4000);
const QSize kLargePhoto(12000, 8000);
const QSize kScan(4000, 3000);
// A header read over the input below takes some 50 ms, a second in the sanitizer build; the
// bound catches a read gone slow by a call to the system per byte (some 20 s), with room for
// the sanitizer build on a busy machine.
constexpr qint64 kHeaderReadBoundMs = 5000;
constexpr qsizetype kHostileHeaderBytes = 16 * kMiB;

struct ProbeReport {
  QString text;
  bool shown = false;
  QSize fitted;
  qint64 decodeBytes = 0;  // the peak's rise during the decode
};

ProbeReport probeDecode(const QString& path) {
  QProcess probe;
  // Under AddressSanitizer freed blocks wait in a quarantine and stay resident; the probe
  // measures memory, so it frees as the program does.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(
      QStringLiteral("ASAN_OPTIONS"),
      environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=0"));
  probe.setProcessEnvironment(environment);
  probe.start(
      binPath(QStringLiteral("kelvarin_decode_probe")),
      {path, QString::number(kMinimumCanvas.width()), QString::number(kMinimumCanvas.height())});
  ProbeReport report;
  if (!probe.waitForFinished(60000)) return report;
  report.text = QString::fromUtf8(probe.readAllStandardOutput());
  const auto number = [&](const char* field) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("%1 (\\d+)").arg(QLatin1String(field)))
            .match(report.text);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
  };
  const QRegularExpressionMatch shown =
      QRegularExpression(QStringLiteral("^shown (\\d+) (\\d+)")).match(report.text);
  report.shown = shown.hasMatch();
  if (report.shown) report.fitted = QSize(shown.captured(1).toInt(), shown.captured(2).toInt());
  report.decodeBytes = (number("peak-kib") - number("base-kib")) * kKiB;
  return report;
}

// The facts and plan that a draw of the file at `fitted` device pixels works from.
DecodePlan planFor(const QString& path, QSize fitted) {
  const std::unique_ptr<QIODevice> device = FolderItem::FromPath(path).OpenForReading();
  const PictureFacts facts = ReadPictureFacts(*device);
  QImageReader reader(device.get());
  return PlanDecode(facts, reader.size(), fitted);
}

PictureFacts factsOf(const QString& path) {
  const std::unique_ptr<QIODevice> device = FolderItem::FromPath(path).OpenForReading();
  return ReadPictureFacts(*device);
}

QByteArray repeated(const QByteArray& piece, qsizetype size) {
  QByteArray bytes;
  bytes.reserve(size);
  while (bytes.size() < size) bytes.append(piece);
  return bytes;
}

// libjpeg's coefficient buffer for a whole 12000 × 8000 picture: 64 coefficients of 2 bytes
// for each 8 × 8 block of its three components, the colour ones at full or half resolution.
constexpr qint64 kCoefficients444 = 12000 * 8000 * 3 * 2;
constexpr qint64 kCoefficients420 = 12000 * 8000 * 3 / 2 * 2;

const JpegLayout kBaseline420{JpegLayout::Scans::Interleaved, 3, 2, 2};

}  // namespace

class DecodePlanTest : public QObject {
  Q_OBJECT

 private slots:
  // A plan too low lets a decode past the budget (a read at full size where a reduced one was
  // planned, a coefficient buffer left out); a plan too high refuses good pictures.
  void plannedPeakHoldsTheRealDecode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    using Scans = JpegLayout::Scans;
    const auto jpeg = [](const char* row, QSize size, JpegLayout layout) {
      QTest::newRow(row) << flatJpeg(size, layout) << QStringLiteral("bild.jpg");
    };
    jpeg("JPEG baseline 4:2:0", kPhoto, kBaseline420);
    jpeg("JPEG baseline 4:2:2", kPhoto, {Scans::Interleaved, 3, 2, 1});
    jpeg("JPEG baseline 4:4:4", kPhoto, {Scans::Interleaved, 3, 1, 1});
    jpeg("JPEG progressive 4:2:0", kPhoto, {Scans::Progressive, 3, 2, 2});
    jpeg("JPEG progressive 4:4:4", kPhoto, {Scans::Progressive, 3, 1, 1});
    jpeg("JPEG a scan per component 4:2:0", kPhoto, {Scans::OnePerComponent, 3, 2, 2});
    jpeg("JPEG a scan per component 4:4:4", kPhoto, {Scans::OnePerComponent, 3, 1, 1});
    QTest::newRow("JPEG 12000 x 8000, 5000 comments before the frame")
        << withSegmentsBeforeFrame(flatJpeg(kLargePhoto, kBaseline420), 5000)
        << QStringLiteral("bild.jpg");
    QTest::newRow("JPEG 12000 x 8000, 70 KB of fill before the frame")
        << withFillBeforeFrame(flatJpeg(kLargePhoto, kBaseline420), 70 * 1000)
        << QStringLiteral("bild.jpg");
    const auto png = [](const char* row, PngLayout layout) {
      QTest::newRow(row) << pngOfOneColour(kScan, layout, QColor(40, 90, 160))
                         << QStringLiteral("bild.png");
    };
    png("PNG colour, read scaled", {8, 2, false});
    png("PNG palette", {8, 3, false});
    png("PNG grey", {8, 0, false});
    png("PNG 16-bit colour", {16, 2, false});
    png("PNG interlaced", {8, 2, true});
    QTest::newRow("GIF") << gifOfOneColour(kScan, Qt::darkGreen) << QStringLiteral("bild.gif");
  }

  void plannedPeakHoldsTheRealDecode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    TempFolder folder;
    const QString path = folder.write(name, bytes);
    bytes.clear();
    const ProbeReport report = probeDecode(path);
    QVERIFY2(report.shown, qPrintable(report.text));
    const qint64 planned = planFor(path, report.fitted).peakBytes;
    const QString figures = QStringLiteral("planned %1 MiB, decoded in %2 MiB")
                                .arg(double(planned) / kMiB, 0, 'f', 1)
                                .arg(double(report.decodeBytes) / kMiB, 0, 'f', 1);
    qInfo("%s", qPrintable(figures));
    QVERIFY2(report.decodeBytes <= kAllocatorShare * double(planned) + kAllocatorSlackBytes,
             qPrintable(figures));
    QVERIFY2(planned <= kMostOverestimate * double(report.decodeBytes) + kAllocatorSlackBytes,
             qPrintable(figures));
  }

  // libjpeg reads past any number of segments, stray and fill bytes before the frame; where
  // the frame holds its coefficients for the whole picture, they are counted.
  void jpegHeaderIsReadToItsFrame_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("coefficientBytes");
    using Scans = JpegLayout::Scans;
    const QByteArray baseline = flatJpeg(kLargePhoto, kBaseline420);
    QTest::newRow("plain") << baseline << kLargePhoto << qint64(0);
    QTest::newRow("5000 comments before the frame")
        << withSegmentsBeforeFrame(baseline, 5000) << kLargePhoto << qint64(0);
    QTest::newRow("70 KB of fill before the frame")
        << withFillBeforeFrame(baseline, 70 * 1000) << kLargePhoto << qint64(0);
    QTest::newRow("stray and stuffed bytes before the frame")
        << withFillBeforeFrame(baseline, 1).insert(2, QByteArray("\x12\x34\xff\x00\x56", 5))
        << kLargePhoto << qint64(0);
    QTest::newRow("progressive behind 5000 comments")
        << withSegmentsBeforeFrame(flatJpeg(kLargePhoto, {Scans::Progressive, 3, 2, 2}), 5000)
        << kLargePhoto << kCoefficients420;
    QTest::newRow("a scan per component behind 70 KB of fill")
        << withFillBeforeFrame(flatJpeg(kLargePhoto, {Scans::OnePerComponent, 3, 1, 1}), 70 * 1000)
        << kLargePhoto << kCoefficients444;
    // Without its scan header the frame is costed as one whose scans are split.
    QTest::newRow("frame without a scan")
        << baseline.left(baseline.indexOf("\xff\xda")) << kLargePhoto << kCoefficients420;
    QTest::newRow("no frame") << QByteArray("\xff\xd8", 2) + QByteArray(100000, '\xff') << QSize()
                              << PictureFacts::kUnknown;
  }

  void jpegHeaderIsReadToItsFrame() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(qint64, coefficientBytes);
    TempFolder folder;
    const PictureFacts facts = factsOf(folder.write(QStringLiteral("bild.jpg"), bytes));
    QCOMPARE(facts.kind, PictureFacts::Kind::Jpeg);
    QCOMPARE(facts.size, size);
    QCOMPARE(facts.jpegCoefficientBytes, coefficientBytes);
  }

  // Input made to keep the header reader busy: it reads to the end and finds no frame.
  void hostileJpegHeaderIsReadQuickly_data() {
    QTest::addColumn<QByteArray>("piece");
    QTest::newRow("fill bytes") << QByteArray(1, '\xff');
    QTest::newRow("zero bytes") << QByteArray(1, '\0');
    QTest::newRow("stuffed bytes") << QByteArray("\xff\x00", 2);
    QTest::newRow("empty comments") << QByteArray("\xff\xfe\x00\x02", 4);
    QTest::newRow("restart markers") << QByteArray("\xff\xd0", 2);
  }

  void hostileJpegHeaderIsReadQuickly() {
    QFETCH(QByteArray, piece);
    TempFolder folder;
    const QString path =
        folder.write(QStringLiteral("bild.jpg"),
                     QByteArray("\xff\xd8", 2) + repeated(piece, kHostileHeaderBytes));
    QElapsedTimer clock;
    clock.start();
    const PictureFacts facts = factsOf(path);
    const qint64 elapsed = clock.elapsed();
    qInfo("%lld ms", elapsed);
    QCOMPARE(facts.jpegCoefficientBytes, PictureFacts::kUnknown);
    QVERIFY2(elapsed <= kHeaderReadBoundMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
  }
};

QTEST_MAIN(DecodePlanTest)
#include "tst_decodeplan.moc"
