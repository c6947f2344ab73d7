// Every way a PNG, GIF or JPEG can store its pixels, drawn shrunk and enlarged from a real
// file: the fitted picture shows the file's own colour, flat, whatever Qt decodes it into.
#include <QImage>
#include <QTest>
#include <functional>

#include "framework/Picture.h"
#include "helpers/Globals.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"

namespace {

const QColor kColour(200, 60, 40);
const QColor kGrey(90, 90, 90);
const QColor kWhite(255, 255, 255);
// The canvas every picture is fitted into: a quarter of the large size, 12.5 × the small one.
const QSize kCanvas(600, 450);
// Both sizes share the canvas's 4:3 shape, so fitting fills it exactly: 2400 × 1800 shrinks by 4
// to 600 × 450, and 48 × 36 grows by 12.5.
const QSize kLarge(2400, 1800);
const QSize kSmall(48, 36);
// Lossless formats may differ by rounding only; JPEG by its quantisation too.
constexpr int kLosslessTolerance = 2;
constexpr int kJpegTolerance = 6;

using MakeFile = std::function<QByteArray(QSize)>;

// Gives an image of one flat colour in the requested pixel format; the JPEG rows encode it, so
// only the encoder's quantisation can move the colour.
QImage filled(QSize size, QImage::Format format, QColor color) {
  QImage image(size, format);
  image.fill(color);
  return image;
}

// Layout and colour are captured by value, and the size is left open, so one row's maker can write
// either test size. Colour types follow PNG: 0 grey, 2 RGB, 3 palette, 6 RGB with alpha.
MakeFile png(int bitDepth, int colourType, bool interlaced, QColor color) {
  return [=](QSize size) {
    return pngOfOneColour(size, PngLayout{bitDepth, colourType, interlaced}, color);
  };
}

// The largest difference of any channel of any pixel from `color`, alpha included.
int largestDifference(const QImage& image, QColor color) {
  // Converting first lets every row be read as 32-bit QRgb, whether the picture is held as
  // palette, grey, 16-bit or alpha pixels.
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  int largest = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      // Alpha counts as its distance from opaque, so a fitted pixel with alpha 250 scores 5 and
      // fails the lossless tolerance of 2 even if its colour is exact.
      largest = std::max({largest, std::abs(qRed(row[x]) - color.red()),
                          std::abs(qGreen(row[x]) - color.green()),
                          std::abs(qBlue(row[x]) - color.blue()), 255 - qAlpha(row[x])});
    }
  }
  return largest;
}

}  // namespace

// QTest data columns need a registered metatype, so std::function can be fetched by QFETCH.
Q_DECLARE_METATYPE(MakeFile)

class PixelFormatsTest : public QObject {
  Q_OBJECT

 private slots:
  void drawnInItsOwnColourShrunkAndEnlarged_data() {
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");

    // `what` labels the row and `name` is the file name, whose extension the file is written
    // under.
    struct Format {
      const char* what;
      const char* name;
      MakeFile make;
      QColor colour;
      int tolerance;
    };
    // Qt writes no CMYK JPEG; the hand-made one's colour is what Qt decodes it to.
    const QColor cmyk = QImage::fromData(cmykJpeg(QSize(8, 8))).pixelColor(0, 0);
    // Seventeen formats, each added twice below, make 34 rows.
    const std::vector<Format> formats = {
        {"palette PNG, 1 bit", "a.png", png(1, 3, false, kColour), kColour, kLosslessTolerance},
        {"palette PNG, 2 bits", "a.png", png(2, 3, false, kColour), kColour, kLosslessTolerance},
        {"palette PNG, 4 bits", "a.png", png(4, 3, false, kColour), kColour, kLosslessTolerance},
        {"palette PNG, 8 bits", "a.png", png(8, 3, false, kColour), kColour, kLosslessTolerance},
        {"bilevel PNG", "a.png", png(1, 0, false, kWhite), kWhite, kLosslessTolerance},
        {"grey PNG, 8 bits", "a.png", png(8, 0, false, kGrey), kGrey, kLosslessTolerance},
        {"grey PNG, 16 bits", "a.png", png(16, 0, false, kGrey), kGrey, kLosslessTolerance},
        {"PNG, 16 bits", "a.png", png(16, 2, false, kColour), kColour, kLosslessTolerance},
        {"PNG with alpha", "a.png", png(8, 6, false, kColour), kColour, kLosslessTolerance},
        {"PNG with alpha, 16 bits", "a.png", png(16, 6, false, kColour), kColour,
         kLosslessTolerance},
        {"interlaced PNG", "a.png", png(8, 2, true, kColour), kColour, kLosslessTolerance},
        {"interlaced palette PNG, 1 bit", "a.png", png(1, 3, true, kColour), kColour,
         kLosslessTolerance},
        {"GIF", "a.gif", [](QSize size) { return gifOfOneColour(size, kColour); }, kColour,
         kLosslessTolerance},
        {"JPEG", "a.jpg",
         [](QSize size) {
           // Quality 95 keeps the flat colour within the JPEG tolerance.
           return encoded(filled(size, QImage::Format_RGB32, kColour), "jpeg", 95);
         },
         kColour, kJpegTolerance},
        {"grey JPEG", "a.jpg",
         [](QSize size) {
           return encoded(filled(size, QImage::Format_Grayscale8, kGrey), "jpeg", 95);
         },
         kGrey, kJpegTolerance},
        {"progressive JPEG", "a.jpg",
         [](QSize size) {
           return encodedProgressive(filled(size, QImage::Format_RGB32, kColour), "jpeg");
         },
         kColour, kJpegTolerance},
        {"CMYK JPEG", "a.jpg", [](QSize size) { return cmykJpeg(size); }, cmyk, kJpegTolerance},
    };
    for (const Format& format : formats) {
      // Each format is tested both shrunk from the large size and enlarged from the small one,
      // with rows named like "GIF, enlarged".
      for (const auto& [how, size] : {std::pair{"shrunk", kLarge}, std::pair{"enlarged", kSmall}}) {
        QTest::addRow("%s, %s", format.what, how)
            << format.make << size << QString::fromLatin1(format.name) << format.colour
            << format.tolerance;
      }
    }
  }

  // The file is written to disk and opened through the same path as a folder's files, then fitted
  // to the canvas; the result must fill the canvas and stay within the row's tolerance of its
  // colour.
  void drawnInItsOwnColourShrunkAndEnlarged() {
    QFETCH(MakeFile, make);
    QFETCH(QSize, size);
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    TempFolder folder;
    const QString path = folder.write(name, make(size));
    const std::shared_ptr<Picture> picture = Picture::Open(FolderItem::FromPath(path));
    // An empty result means the file could not be opened, and the row stops here.
    QVERIFY(picture);
    const std::shared_ptr<Picture> fitted =
        Globals::Scale(*picture, kCanvas.width(), kCanvas.height());
    // The fitted size is compared as whole numbers, so 600 × 450 must come out for both sizes.
    QCOMPARE(QSize(int(fitted->Width()), int(fitted->Height())), kCanvas);
    const int difference = largestDifference(fitted->Pixels(), colour);
    // The message gives the largest difference found, to show how far a failing format is off.
    QVERIFY2(difference <= tolerance, qPrintable(QStringLiteral("off by %1").arg(difference)));
  }
};

QTEST_MAIN(PixelFormatsTest)
#include "tst_pixelformats.moc"
