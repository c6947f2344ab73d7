// The logo picture: loaded once per run as soon as a load succeeds, tried again while loads
// give nothing. A process of its own, since the logo's cache lives as long as the process.
#include <QFile>
#include <QTest>

#include "app/Logo.h"
#include "framework/DesktopCanvas.h"
#include "framework/ResourceFolder.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {
// Enough of the logo file for its header, far too little for its pixels.
constexpr qint64 kCutLogoBytes = 200;

// Whether every pixel of `image` has the colour of its first: nothing is painted over the
// background.
bool isBlank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    }
  }
  return !image.isNull();
}
}  // namespace

class LogoTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    SpecialFolder::SetResourceFolder(std::nullopt);
    closeAllWindows();
  }

  // Runs first, while the cache is still empty. A logo file whose header reads but whose
  // pixels do not (cut short) is no logo either, and shows no message when painted.
  void withoutAReadableLogoEveryCallTriesAgainAndTheWindowStillOpens() {
    QFile logoFile(sourcePath(QStringLiteral("resources/Kelvarin_Logo64x64.png")));
    QVERIFY(logoFile.open(QIODevice::ReadOnly));
    const QByteArray cutShort = logoFile.read(kCutLogoBytes);
    TempFolder missing;
    TempFolder damaged;
    damaged.write(QStringLiteral("Kelvarin_Logo64x64.png"), cutShort);
    QVERIFY(Picture::FromData(cutShort));  // its header alone passes for a picture

    for (const TempFolder* folder : {&missing, &damaged}) {
      SpecialFolder::SetResourceFolder(FolderItem::FromPath(folder->path()));
      for (BuildFlavour flavour : {BuildFlavour::MacOS, BuildFlavour::Windows})
        QVERIFY(!LoadLogo(flavour));
      QVERIFY(!Kelvarin_Logo64x64());
      QVERIFY(!Kelvarin_Logo64x64());

      ScriptedDialogs dialogs;
      wStart& window = openMainWindow();
      QVERIFY(window.isVisible());
      QCOMPARE(window.ControlCount(), 12);
      QVERIFY(window.Canvas1()->Visible());
      QVERIFY(!window.Canvas1()->Backdrop());
      QVERIFY(isBlank(grabImage(window.Canvas1())));
      QCOMPARE(dialogs.messages, QStringList());
      closeAllWindows();
    }

    // The failed loads were not kept: with the file in place the next call finds it.
    SpecialFolder::SetResourceFolder(std::nullopt);
    const std::shared_ptr<Picture> logo = Kelvarin_Logo64x64();
    QVERIFY(logo);
    QCOMPARE(logo->Width(), 64);
    QCOMPARE(logo->Height(), 64);
  }

  void twoCallsLoadOnceAndGiveTheSamePicture() {
    const std::shared_ptr<Picture> first = Kelvarin_Logo64x64();
    QVERIFY(first);
    QCOMPARE(Kelvarin_Logo64x64(), first);

    // Once loaded the logo is not looked for again: without the file it stays the same.
    TempFolder empty;
    SpecialFolder::SetResourceFolder(FolderItem::FromPath(empty.path()));
    QCOMPARE(Kelvarin_Logo64x64(), first);
    wStart& window = openMainWindow();
    QCOMPARE(window.Canvas1()->Backdrop(), first);
  }

  void eachBuildFindsTheLogoItsOwnWay() {
    for (BuildFlavour flavour : {BuildFlavour::MacOS, BuildFlavour::Windows, BuildFlavour::Linux}) {
      const std::shared_ptr<Picture> logo = LoadLogo(flavour);
      QVERIFY(logo);
      QCOMPARE(logo->Width(), 64);
      QCOMPARE(logo->Height(), 64);
      QCOMPARE(logo->Render().size(), QSize(64, 64));
    }
    // A folder where the logo file should be gives no logo.
    TempFolder broken;
    broken.makeFolder(QStringLiteral("Kelvarin_Logo64x64.png"));
    SpecialFolder::SetResourceFolder(FolderItem::FromPath(broken.path()));
    QVERIFY(!LoadLogo(BuildFlavour::MacOS));
    QVERIFY(!LoadLogo(BuildFlavour::Windows));
  }
};

QTEST_MAIN(LogoTest)
#include "tst_logo.moc"
