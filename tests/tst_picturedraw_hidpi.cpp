// Drawing on a display of scale factor 2: sizes and coordinates stay in points while the
// fitted picture holds twice as many pixels each way, so photos stay sharp.
#include <QApplication>
#include <QTest>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/Picture.h"
#include "helpers/Globals.h"
#include "support/PictureBytes.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

constexpr qreal kScaleFactor = 2;
const QColor kPictureColor(250, 30, 200);

constexpr int kTolerance = 2;

std::shared_ptr<Picture> opened(const QImage& image) {
  return Picture::FromData(encoded(image, "PNG"));
}

}  // namespace

class PictureDrawHiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), kScaleFactor); }
  void cleanup() { closeAllWindows(); }

  void fittedPictureHasTwiceThePixelsOfItsPoints() {
    // A picture of exactly the fitted size in pixels: 1-pixel stripes must survive unblurred.
    QImage stripes(2480, 1244, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
      const QRgb value = x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
      for (int y = 0; y < stripes.height(); ++y) stripes.setPixel(x, y, value);
    }
    std::shared_ptr<Picture> fitted = Globals::Scale(*opened(stripes), 1240, 622);
    QCOMPARE(fitted->Width(), 1240);
    QCOMPARE(fitted->Height(), 622);
    const QImage& pixels = fitted->Pixels();
    QCOMPARE(pixels.size(), QSize(2480, 1244));
    QCOMPARE(pixels.devicePixelRatio(), kScaleFactor);
    for (int x = 1000; x < 1010; ++x) {
      QCOMPARE(pixels.pixel(x, 600), x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
  }

  void bandLiesAtItsPointsOverTheSharpPicture() {
    ScriptedDialogs dialogs;
    TempFolder folder;
    folder.writeImage(QStringLiteral("picture.png"), 200, 100, kPictureColor);
    folder.write(QStringLiteral("Textimpulse.txt"), "Haus\n");
    wStart& window = openMainWindow();
    window.showNormal();
    window.resize(1280, 800);
    QTRY_COMPARE(window.cnv()->size(), QSize(1240, 622));
    chooseFolder(window, dialogs, folder.path());
    window.cbTextImpuls()->SetValue(true);
    window.btnDice()->click();

    const std::shared_ptr<Picture>& backdrop = window.cnv()->Backdrop();
    QCOMPARE(backdrop->Width(), 1240);
    QCOMPARE(backdrop->Height(), 620);
    QCOMPARE(backdrop->Pixels().size(), QSize(2480, 1240));

    const QImage shown = grabImage(window.cnv());
    QCOMPARE(shown.size(), QSize(2480, 1244));
    const QColor band(qRound(0.65 * 128 + 0.35 * kPictureColor.red()),
                      qRound(0.65 * 128 + 0.35 * kPictureColor.green()),
                      qRound(0.65 * 128 + 0.35 * kPictureColor.blue()));
    // The band's top edge, H - 100 = 520 points, is pixel row 1040.
    VERIFY_SHOWS(shown, QPoint(10, 1039), kPictureColor, kTolerance);
    VERIFY_SHOWS(shown, QPoint(10, 1040), band, kTolerance);
    VERIFY_SHOWS(shown, QPoint(2479, 1239), band, kTolerance);
  }
};

int main(int argc, char* argv[]) {
  // Must be set before the application reads the screens.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(kScaleFactor));
  QApplication app(argc, argv);
  PictureDrawHiDpiTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_picturedraw_hidpi.moc"
