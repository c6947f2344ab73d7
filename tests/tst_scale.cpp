// Fitting a picture to the canvas: the fitted size, and pixels that come from the picture
// through the real decoder, averaged rather than sampled when reduced.
#include <QTest>

#include "framework/Picture.h"
#include "helpers/Globals.h"
#include "support/PictureBytes.h"
#include "support/Pixels.h"

namespace {

// High enough that a JPEG keeps its one colour within a few steps.
constexpr int kQuality = 95;

// Encodes the image in the given format and opens it through Picture::FromData, so the pixels come
// through the real decoder. If the encoded data does not open, qFatal ends the whole run, since no
// check can go on without a source.
std::shared_ptr<Picture> opened(const QImage& image, const char* format) {
  auto picture = Picture::FromData(encoded(image, format, kQuality));
  if (!picture) qFatal("the encoded %s did not open", format);
  return picture;
}

// RGB32 has no alpha, so every pixel is fully opaque in the chosen colour.
QImage solid(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

}  // namespace

class ScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void fitsWithOneFactorAndTruncates_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("bounds");
    QTest::addColumn<QSize>("fitted");
    const QSize canvas(1240, 622);
    // Width factor 1240/4000 = 0.31 and height factor 622/3000 ≈ 0.2073. The smaller one wins,
    // giving 4000 × 0.2073 ≈ 829.3, truncated to 829.
    QTest::newRow("large, limited by height")
        << QByteArray("JPG") << QSize(4000, 3000) << canvas << QSize(829, 622);
    // Width factor 12.4 is below height factor 12.44. The height becomes 50 × 12.4 = 620.
    QTest::newRow("small, enlarged, limited by width")
        << QByteArray("PNG") << QSize(100, 50) << canvas << QSize(1240, 620);
    // The height limits the fit here, and the row expects truncation to give 621 rather than the
    // bound 622. The width, 400 × 622/551 ≈ 451.5, truncates to 451.
    QTest::newRow("height truncated one short")
        << QByteArray("PNG") << QSize(400, 551) << canvas << QSize(451, 621);
    QTest::newRow("exactly the bounds") << QByteArray("JPG") << canvas << canvas << canvas;
    // The factor 0.622 leaves a width below 1, which is raised to 1.
    QTest::newRow("width below 1 becomes 1")
        << QByteArray("PNG") << QSize(1, 1000) << canvas << QSize(1, 622);
    // A zero bound gives the smallest picture, 1 × 1, rather than an empty one.
    QTest::newRow("width 0 given")
        << QByteArray("PNG") << QSize(100, 50) << QSize(0, 622) << QSize(1, 1);
    QTest::newRow("height 0 given")
        << QByteArray("JPG") << QSize(100, 50) << QSize(1240, 0) << QSize(1, 1);
  }

  void fitsWithOneFactorAndTruncates() {
    QFETCH(QByteArray, format);
    QFETCH(QSize, picture);
    QFETCH(QSize, bounds);
    QFETCH(QSize, fitted);
    const QColor color(200, 40, 90);
    std::shared_ptr<Picture> source =
        opened(solid(picture.width(), picture.height(), color), format.constData());
    QCOMPARE(QSize(int(source->Width()), int(source->Height())), picture);

    std::shared_ptr<Picture> result = Globals::Scale(*source, bounds.width(), bounds.height());
    // Scale returns a new picture object rather than the source.
    QVERIFY(result != source);
    QCOMPARE(result->Width(), fitted.width());
    QCOMPARE(result->Height(), fitted.height());
    // The given picture is left as it was.
    QCOMPARE(QSize(int(source->Width()), int(source->Height())), picture);

    const QImage& pixels = result->Pixels();
    QCOMPARE(pixels.size(), fitted);
    // JPEG is lossy, so its pixels may drift a few steps. PNG must match exactly.
    const int tolerance = format == "JPG" ? 6 : 0;
    for (const QPoint& at : {QPoint(0, 0), QPoint(fitted.width() - 1, fitted.height() - 1),
                             QPoint(fitted.width() / 2, fitted.height() / 2)}) {
      VERIFY_SHOWS(pixels, at, color, tolerance);
    }
  }

  void fineDetailIsAveragedNotSampled_data() {
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    // 800 × 64 stripes fit to 100 × 8. Each output pixel covers 4 black and 4 white columns, so an
    // average comes out near 127.
    QTest::newRow("8 x") << 8 << 120 << 135;
    // A point sampler (QPainter's bilinear transform) gives pure black and white stripes here.
    QTest::newRow("7 x") << 7 << 100 << 155;
  }

  void fineDetailIsAveragedNotSampled() {
    QFETCH(int, factor);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    const int fittedWidth = 100;
    // The width limits the fit: the factor is 1/factor, which turns the height 8 × factor into 8.
    QImage stripes(fittedWidth * factor, 8 * factor, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
      const QRgb value = x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
      for (int y = 0; y < stripes.height(); ++y) stripes.setPixel(x, y, value);
    }
    std::shared_ptr<Picture> source = opened(stripes, "PNG");
    std::shared_ptr<Picture> result = Globals::Scale(*source, fittedWidth, 622);
    QCOMPARE(result->Width(), fittedWidth);
    QCOMPARE(result->Height(), 8);
    const QImage& pixels = result->Pixels();
    for (int x = 0; x < pixels.width(); ++x) {
      // Row 4 lies inside the 8 rows. Red, green and blue are equal, so green stands for the grey
      // level.
      const int grey = qGreen(pixels.pixel(x, 4));
      QVERIFY2(grey >= lowest && grey <= highest,
               qPrintable(QStringLiteral("column %1 is %2").arg(x).arg(grey)));
    }
  }
};

// Expands to a main that creates the application object and runs every private slot as a test.
QTEST_MAIN(ScaleTest)
#include "tst_scale.moc"
