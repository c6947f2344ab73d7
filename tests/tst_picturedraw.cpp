// The draw button from the writer's view: which picture is shown where and at what size,
// what a later resize or folder choice leaves alone, upright phone photos, and files that
// cannot be shown.
#include <QTest>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/Picture.h"
#include "framework/Sound.h"
#include "framework/System.h"
#include "helpers/Globals.h"
#include "support/PictureBytes.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

const QColor kOldColor(30, 160, 60);
const QColor kNewColor(220, 50, 40);
constexpr int kJpegQuality = 90;
// Pictures pass through JPEG and smooth scaling before they are shown.
constexpr int kTolerance = 8;
// The player can take seconds to start on a busy machine; this bounds a hang.
constexpr int kMusicStartBoundMs = 30000;

// A JPEG stored 300 × 200, left half red and right half blue, whose EXIF orientation 6 asks
// for a quarter turn clockwise: upright it is 200 × 300, red above blue.
QByteArray jpegWithOrientation6() {
  QImage stored(300, 200, QImage::Format_RGB32);
  stored.fill(Qt::blue);
  for (int y = 0; y < stored.height(); ++y) {
    for (int x = 0; x < stored.width() / 2; ++x) stored.setPixel(x, y, qRgb(255, 0, 0));
  }
  return withExifOrientation(encoded(stored, "JPG", kJpegQuality), 6);
}

QSize backdropSize(wStart& window) {
  const std::shared_ptr<Picture>& backdrop = window.cnv()->Backdrop();
  return backdrop ? QSize(int(backdrop->Width()), int(backdrop->Height())) : QSize();
}

void draw(wStart& window) {
  window.btnDice()->click();
}

}  // namespace

class PictureDrawTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  void onePictureIsShownAtTheTopLeftByEveryDraw() {
    ScriptedDialogs dialogs;
    TempFolder pictures;
    TempFolder empty;
    pictures.writeImage(QStringLiteral("only.png"), 400, 551, kOldColor);
    wStart& window = openAtMinimumSize();
    chooseFolder(window, dialogs, pictures.path());

    std::shared_ptr<Picture> before;
    for (int press = 0; press < 3; ++press) {
      const quint64 seed = 1000 + press;
      System::Random().SetSeed(seed);
      draw(window);
      // The generator is asked even though only one answer is possible.
      QCOMPARE(numbersTakenSince(seed), 1);
      QCOMPARE(window.mFile->Name(), QStringLiteral("only.png"));
      QCOMPARE(window.mPic->Width(), 400);
      QCOMPARE(window.mPic->Height(), 551);
      QVERIFY(!window.mPic->HasPixels());  // the opened picture holds no full-size decode
      QVERIFY(window.cnv()->Backdrop() != before);
      before = window.cnv()->Backdrop();
      QCOMPARE(backdropSize(window), QSize(451, 621));
    }
    const QImage shown = grabImage(window.cnv());
    QCOMPARE(shown.size(), kMinimumCanvas);
    VERIFY_SHOWS(shown, QPoint(0, 0), kOldColor, kTolerance);
    VERIFY_SHOWS(shown, QPoint(450, 620), kOldColor, kTolerance);
    VERIFY_NOT_SHOWS(shown, QPoint(451, 0), kOldColor, kTolerance);
    VERIFY_NOT_SHOWS(shown, QPoint(0, 621), kOldColor, kTolerance);

    // Another folder, here one without pictures, leaves the last picture; a draw from the
    // empty list then does nothing at all.
    chooseFolder(window, dialogs, empty.path());
    QVERIFY(window.arrFiles.empty());
    QCOMPARE(window.cnv()->Backdrop(), before);
    QCOMPARE(window.mFile->Name(), QStringLiteral("only.png"));
    const std::shared_ptr<Picture> opened = window.mPic;
    System::Random().SetSeed(77);
    draw(window);
    QCOMPARE(numbersTakenSince(77), 0);
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(window.cnv()->Backdrop(), before);
    QCOMPARE(window.mPic, opened);
    QCOMPARE(window.mFile->Name(), QStringLiteral("only.png"));
    VERIFY_SHOWS(grabImage(window.cnv()), QPoint(450, 620), kOldColor, kTolerance);
  }

  void drawFromAnEmptyListBeforeAnyDrawChangesNothing() {
    ScriptedDialogs dialogs;
    TempFolder empty;
    wStart& window = openAtMinimumSize();
    chooseFolder(window, dialogs, empty.path());
    System::Random().SetSeed(5);
    draw(window);
    QCOMPARE(numbersTakenSince(5), 0);
    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(!window.mFile);
    QVERIFY(!window.mPic);
    QVERIFY(!window.cnv()->Backdrop());
  }

  void resizeKeepsThePictureAndTheNextDrawFitsTheNewSize() {
    ScriptedDialogs dialogs;
    TempFolder pictures;
    pictures.writeImage(QStringLiteral("tall.jpg"), 400, 551, kOldColor);
    wStart& window = openAtMinimumSize();
    chooseFolder(window, dialogs, pictures.path());
    draw(window);
    const std::shared_ptr<Picture> fitted = window.cnv()->Backdrop();
    QCOMPARE(backdropSize(window), QSize(451, 621));

    window.resize(1480, 1000);
    const QSize grown(1440, 822);
    QTRY_COMPARE(window.cnv()->size(), grown);
    QCOMPARE(window.cnv()->Backdrop(), fitted);
    QCOMPARE(backdropSize(window), QSize(451, 621));
    const QImage afterResize = grabImage(window.cnv());
    VERIFY_SHOWS(afterResize, QPoint(450, 620), kOldColor, kTolerance);
    VERIFY_NOT_SHOWS(afterResize, QPoint(452, 700), kOldColor, kTolerance);

    draw(window);
    // 400 × 551 on 1440 × 822: the height limits, 822 ÷ 551 for both sides.
    QCOMPARE(backdropSize(window).width(), 596);
    QVERIFY(qAbs(backdropSize(window).height() - 822) <= 1);
    VERIFY_SHOWS(grabImage(window.cnv()), QPoint(595, 820), kOldColor, kTolerance);
  }

  void phonePhotoIsShownUpright() {
    ScriptedDialogs dialogs;
    TempFolder pictures;
    pictures.write(QStringLiteral("phone.jpg"), jpegWithOrientation6());
    wStart& window = openAtMinimumSize();
    chooseFolder(window, dialogs, pictures.path());
    draw(window);
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(window.mPic->Width(), 200);
    QCOMPARE(window.mPic->Height(), 300);
    // 200 × 300 on 1240 × 622: the height limits, 622 ÷ 300.
    QCOMPARE(backdropSize(window), QSize(414, 622));
    const QImage shown = grabImage(window.cnv());
    VERIFY_SHOWS(shown, QPoint(20, 20), QColor(255, 0, 0), kTolerance);
    VERIFY_SHOWS(shown, QPoint(393, 20), QColor(255, 0, 0), kTolerance);
    VERIFY_SHOWS(shown, QPoint(20, 600), QColor(0, 0, 255), kTolerance);
    VERIFY_SHOWS(shown, QPoint(393, 600), QColor(0, 0, 255), kTolerance);
  }

  void unopenableFileIsReportedAndThePictureStays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isFolder");
    QTest::newRow("zero bytes") << QStringLiteral("empty.jpg") << QByteArray() << false;
    QTest::newRow("text named like a PNG")
        << QStringLiteral("notes.png") << QByteArray("Einkaufsliste: Brot, Milch\n") << false;
    QTest::newRow("folder named like a JPEG") << QStringLiteral("x.jpg") << QByteArray() << true;
    // Its header opens; the refusal comes at drawing time, before the decoder allocates.
    QTest::newRow("PNG beyond the decode budget")
        << QStringLiteral("huge.png") << interlacedPngClaiming(30000, 30000) << false;
  }

  void unopenableFileIsReportedAndThePictureStays() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isFolder);
    ScriptedDialogs dialogs;
    TempFolder good;
    TempFolder bad;
    good.writeImage(QStringLiteral("good.png"), 100, 50, kOldColor);
    if (isFolder)
      bad.makeFolder(name);
    else
      bad.write(name, bytes);

    wStart& window = openAtMinimumSize();
    chooseFolder(window, dialogs, good.path());
    draw(window);
    const std::shared_ptr<Picture> shown = window.cnv()->Backdrop();
    QVERIFY(shown);
    // Playing music shows whether the failed draw restarts it.
    QVERIFY(window.mySound);
    window.cbMusik()->SetValue(true);
    QTRY_VERIFY_WITH_TIMEOUT(window.mySound->Position() >= 300, kMusicStartBoundMs);

    chooseFolder(window, dialogs, bad.path());
    QCOMPARE(window.arrFiles.size(), size_t(1));
    draw(window);
    QCOMPARE(dialogs.messages, QStringList{cannotOpen(name)});
    QCOMPARE(window.mFile->Name(), name);
    QCOMPARE(window.cnv()->Backdrop(), shown);
    VERIFY_SHOWS(grabImage(window.cnv()), QPoint(1239, 619), kOldColor, kTolerance);
    QVERIFY(window.mySound->IsPlaying());
    QVERIFY(window.mySound->Position() >= 300);
    window.cbMusik()->SetValue(false);
  }

  void damagedOrHugeJpegIsShown_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("fitted");
    QTest::addColumn<QPoint>("probe");
    QImage small(400, 300, QImage::Format_RGB32);
    small.fill(kNewColor);
    const QByteArray whole = encoded(small, "JPG", kJpegQuality);
    // Cut inside the scan: the decoder recovers the top and fills the rest with grey.
    QTest::newRow("truncated") << whole.left(whole.size() * 2 / 3) << QSize(829, 622)
                               << QPoint(10, 10);
    // 12000 × 9000 pixels decode beyond the allocation limit, but not once DCT-scaled.
    // An indexed picture keeps the encoder's input at a quarter of the true-colour size.
    QImage huge(12000, 9000, QImage::Format_Indexed8);
    huge.setColorTable({kNewColor.rgb()});
    huge.fill(0);
    QTest::newRow("12000 x 9000") << encoded(huge, "JPG", kJpegQuality) << QSize(829, 622)
                                  << QPoint(828, 621);
  }

  void damagedOrHugeJpegIsShown() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, fitted);
    QFETCH(QPoint, probe);
    ScriptedDialogs dialogs;
    TempFolder pictures;
    pictures.write(QStringLiteral("photo.jpg"), bytes);
    wStart& window = openAtMinimumSize();
    chooseFolder(window, dialogs, pictures.path());
    draw(window);
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(backdropSize(window), fitted);
    VERIFY_SHOWS(grabImage(window.cnv()), probe, kNewColor, kTolerance);
  }
};

QTEST_MAIN(PictureDrawTest)
#include "tst_picturedraw.moc"
