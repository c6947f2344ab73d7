// The prompt painted over the drawn picture, read back from the rendered canvas: the band's
// place and colour, where the display lines' ink lies, when nothing is painted, and how
// often a prompt is chosen.
#include <QFontMetricsF>
#include <QTest>
#include <optional>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/Picture.h"
#include "framework/System.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

const QColor kPictureColor(250, 30, 200);
// Blending the band and scaling the picture may round a channel either way.
constexpr int kTolerance = 2;

// Black text over the band, with its smoothed edges: far darker than band or picture.
bool isInk(QRgb pixel) {
  return qAlpha(pixel) == 255 && qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 150;
}

// The bounding box of the ink within `area`, or nothing.
std::optional<QRect> inkIn(const QImage& image, QRect area) {
  QRect box;
  area &= image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (isInk(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    }
  }
  if (box.isNull()) return std::nullopt;
  return box;
}

// Counts the paints the canvas receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct Scene {
  ScriptedDialogs dialogs;
  TempFolder folder;
  wStart* window = nullptr;

  // The main window at its minimum size with a folder of one picture and the given prompts.
  Scene(QSize picture, const QByteArray& prompts) {
    folder.writeImage(QStringLiteral("picture.png"), picture.width(), picture.height(),
                      kPictureColor);
    folder.write(QStringLiteral("Textimpulse.txt"), prompts);
    window = &openMainWindow();
    window->showNormal();
    window->resize(1280, 800);
    if (!QTest::qWaitFor([&] { return canvas()->size() == kMinimumCanvas; })) {
      qFatal("the canvas did not take its minimum size");
    }
    chooseFolder(*window, dialogs, folder.path());
  }

  DesktopCanvas* canvas() const { return window->cnv(); }
  void tick(bool value) { window->cbTextImpuls()->SetValue(value); }
  void draw() { window->btnDice()->click(); }
  QImage shown() const { return grabImage(canvas()); }
  // Lets the paints asked for so far happen.
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
};

}  // namespace

class OverlayTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  void bandCoversTheBottomOfThePicture_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("landscape") << QSize(200, 100) << QSize(1240, 620);
    // Only as wide as the picture, not as the canvas.
    QTest::newRow("portrait") << QSize(100, 200) << QSize(311, 622);
  }

  void bandCoversTheBottomOfThePicture() {
    QFETCH(QSize, picture);
    QFETCH(QSize, fitted);
    Scene scene(picture, "Haus\n");
    scene.tick(true);
    scene.draw();
    const int w = fitted.width();
    const int h = fitted.height();
    QCOMPARE(scene.canvas()->Backdrop()->Width(), w);
    const QImage shown = scene.shown();
    const QColor band = bandOver(kPictureColor);
    VERIFY_SHOWS(shown, QPoint(0, h - 101), kPictureColor, kTolerance);
    VERIFY_SHOWS(shown, QPoint(w - 1, h - 101), kPictureColor, kTolerance);
    VERIFY_SHOWS(shown, QPoint(0, h - 100), band, kTolerance);
    VERIFY_SHOWS(shown, QPoint(w - 1, h - 100), band, kTolerance);
    VERIFY_SHOWS(shown, QPoint(0, h - 1), band, kTolerance);
    VERIFY_SHOWS(shown, QPoint(w - 1, h - 1), band, kTolerance);
    VERIFY_SHOWS(shown, QPoint(w / 2, h - 5), band, kTolerance);
    // Beyond the picture the canvas shows the window's background: no band there.
    for (const QPoint& beyond : {QPoint(w, h - 50), QPoint(10, h)}) {
      if (!shown.rect().contains(beyond)) continue;
      VERIFY_NOT_SHOWS(shown, beyond, band, 10);
      VERIFY_NOT_SHOWS(shown, beyond, kPictureColor, 10);
    }
  }

  void displayLinesLieOnTheirBaselines_data() {
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("two parts") << QByteArray("Haus|Wer wohnt hier?") << true << true;
    QTest::newRow("one part") << QByteArray("Haus") << true << false;
    QTest::newRow("three parts show the first only")
        << QByteArray("Haus|Wer|wohnt") << true << false;
    QTest::newRow("empty first part") << QByteArray("|Wer wohnt hier?") << false << true;
  }

  void displayLinesLieOnTheirBaselines() {
    QFETCH(QByteArray, prompt);
    QFETCH(bool, first);
    QFETCH(bool, second);
    Scene scene(QSize(200, 100), prompt + "\n");
    scene.tick(true);
    scene.draw();
    const int w = 1240;
    const int h = 620;
    const QImage shown = scene.shown();
    VERIFY_SHOWS(shown, QPoint(5, h - 50), bandOver(kPictureColor), kTolerance);
    // Neither line reaches into the picture above the band or below the picture.
    QVERIFY(!inkIn(shown, QRect(0, 0, w, h - 100)));
    QVERIFY(!inkIn(shown, QRect(0, h, w, kMinimumCanvas.height() - h)));

    // "Haus" in 20 points, its baseline at H - 65 and no letter below it.
    const std::optional<QRect> firstInk = inkIn(shown, QRect(0, h - 100, w, 58));
    QCOMPARE(bool(firstInk), first);
    if (firstInk) {
      QVERIFY2(firstInk->bottom() >= h - 67 && firstInk->bottom() <= h - 64,
               qPrintable(QString::number(firstInk->bottom() - h)));
      QVERIFY2(firstInk->height() >= 13 && firstInk->height() <= 17,
               qPrintable(QString::number(firstInk->height())));
      QVERIFY(firstInk->left() >= 20 && firstInk->left() <= 23);
      // The first part alone: the rest of a longer prompt would run on to the right.
      QVERIFY2(firstInk->right() <= 90, qPrintable(QString::number(firstInk->right())));
    }
    // "Wer wohnt hier?" in 14 points, its baseline at H - 15.
    const std::optional<QRect> secondInk = inkIn(shown, QRect(0, h - 42, w, 42));
    QCOMPARE(bool(secondInk), second);
    if (secondInk) {
      QVERIFY2(secondInk->bottom() >= h - 17 && secondInk->bottom() <= h - 14,
               qPrintable(QString::number(secondInk->bottom() - h)));
      QVERIFY2(secondInk->height() >= 9 && secondInk->height() <= 12,
               qPrintable(QString::number(secondInk->height())));
      QVERIFY(secondInk->left() >= 20 && secondInk->left() <= 23);
    }
  }

  void longFirstPartWrapsDownwardsAtTheFontsLineSpacing() {
    // 100 × 400 fits as 155 × 622: a wrap width of 115 holds one word of five capitals.
    Scene scene(QSize(100, 400), "HHHHH HHHHH\n");
    scene.tick(true);
    scene.draw();
    const int w = 155;
    const int h = 622;
    const QImage shown = scene.shown();
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(20);
    const int lineSpacing = qRound(QFontMetricsF(font, scene.canvas()).lineSpacing());

    const std::optional<QRect> upper = inkIn(shown, QRect(0, h - 100, w, 40));
    const std::optional<QRect> lower = inkIn(shown, QRect(0, h - 60, w, 60));
    QVERIFY(upper && lower);
    QVERIFY2(upper->bottom() >= h - 67 && upper->bottom() <= h - 64,
             qPrintable(QString::number(upper->bottom() - h)));
    QCOMPARE(lower->bottom() - upper->bottom(), lineSpacing);
    QCOMPARE(lower->height(), upper->height());
    QVERIFY(upper->right() <= 20 + w - 40);
    QVERIFY(lower->right() <= 20 + w - 40);
  }

  void nothingIsPaintedBeforeTheFirstDraw() {
    Scene scene(QSize(200, 100), "Haus|Wer wohnt hier?\n");
    QVERIFY(scene.window->cbTextImpuls()->isEnabled());
    const QImage unticked = scene.shown();
    scene.tick(true);
    Scene::settle();
    System::Random().SetSeed(11);
    const QImage ticked = scene.shown();
    QCOMPARE(numbersTakenSince(11), 0);
    QCOMPARE(ticked, unticked);
    QVERIFY(!inkIn(ticked, ticked.rect()));
  }

  void tickingAndUntickingAddsAndRemovesTheBand() {
    Scene scene(QSize(200, 100), "Haus|Wer wohnt hier?\n");
    PaintCounter counter(scene.canvas());
    scene.draw();
    const QPoint inBand(5, 600);
    Scene::settle();
    VERIFY_SHOWS(scene.shown(), inBand, kPictureColor, kTolerance);

    // A paint asks the generator once while the box is ticked, and not at all otherwise.
    System::Random().SetSeed(21);
    counter.paints = 0;
    scene.tick(true);
    QCOMPARE(counter.paints, 0);  // a repaint is asked for, not done in the handler
    QTRY_COMPARE(counter.paints, 1);
    QCOMPARE(numbersTakenSince(21), 1);
    // Rendering for the test paints the canvas too: one number for each of its paints.
    System::Random().SetSeed(22);
    counter.paints = 0;
    VERIFY_SHOWS(scene.shown(), inBand, bandOver(kPictureColor), kTolerance);
    QVERIFY(counter.paints >= 1);
    QCOMPARE(numbersTakenSince(22), counter.paints);

    System::Random().SetSeed(23);
    counter.paints = 0;
    scene.tick(false);
    QTRY_COMPARE(counter.paints, 1);
    const QImage unticked = scene.shown();
    QCOMPARE(numbersTakenSince(23), 0);
    VERIFY_SHOWS(unticked, inBand, kPictureColor, kTolerance);
    QVERIFY(!inkIn(unticked, unticked.rect()));
  }

  void scaleFactorChangeRepaintsWithANewPromptOverTheSamePicture() {
    Scene scene(QSize(200, 100), "Haus\nBaum\n");
    PaintCounter counter(scene.canvas());
    scene.tick(true);
    scene.draw();
    Scene::settle();
    const std::shared_ptr<Picture> backdrop = scene.canvas()->Backdrop();
    const std::shared_ptr<Picture> opened = scene.window->mPic;

    System::Random().SetSeed(31);
    counter.paints = 0;
    scene.canvas()->ScaleFactorChanged.Raise(scene.canvas());
    QCOMPARE(counter.paints, 0);
    QTRY_COMPARE(counter.paints, 1);
    QCOMPARE(numbersTakenSince(31), 1);
    QCOMPARE(scene.canvas()->Backdrop(), backdrop);
    QCOMPARE(scene.window->mPic, opened);
    QCOMPARE(backdrop->Width(), 1240);
    QCOMPARE(backdrop->Height(), 620);
  }
};

QTEST_MAIN(OverlayTest)
#include "tst_overlay.moc"
