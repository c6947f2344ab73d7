// The two-minute music with the real media player: the music box, the restart at each draw,
// the end of the piece, a missing music file, the shipped file's length, and Qt Multimedia
// staying unloaded until the music is prepared.
#include <QFile>
#include <QTest>

#include "framework/DesktopButton.h"
#include "framework/DesktopCheckBox.h"
#include "framework/ResourceFolder.h"
#include "framework/Sound.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

const QString kMusicFile = QStringLiteral("Handpan 2minutes.mp3");
// Bounds of a hang: setting up the player took more than 10 s once on a busy machine with
// the codec packages' plug-ins to load; the short piece lasts 3 s.
constexpr int kStartTimeout = 30000;
constexpr int kEndTimeout = 40000;
// "From its beginning": a restart reads well below this, a piece left running well above.
constexpr qint64 kNearStart = 500;

bool isRunning(const Sound& sound) {
  return sound.IsPlaying() && sound.Position() > 0;
}

bool qtMultimediaMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

}  // namespace

class MusicTest : public QObject {
  Q_OBJECT

 private:
  TempFolder pictures_;
  // The 3 s piece as the music file. Restart it only once it has played a second or more:
  // stopped and played within its first 0.3 s, the player reports it ended at once.
  TempFolder shortPiece_;
  // Whether Qt Multimedia was mapped once the window had opened, before any music was wanted.
  bool multimediaMappedAtStart_ = false;

  // The window with the picture folder chosen, its music taken from `resources` (or the
  // program's own when empty).
  wStart& openWithPictures(ScriptedDialogs& dialogs, const QString& resources = {}) {
    if (!resources.isEmpty()) SpecialFolder::SetResourceFolder(FolderItem::FromPath(resources));
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, pictures_.path());
    return window;
  }

 private slots:
  void initTestCase() {
    pictures_.writeImage(QStringLiteral("only.png"), 40, 30);
    QVERIFY(QFile::copy(sourcePath(QStringLiteral("tests/fixtures/short-3s.mp3")),
                        shortPiece_.filePath(kMusicFile)));

    // Taken here, before any test has shown the music box, so that the order of the tests
    // does not matter.
    QVERIFY(openMainWindow().mySound);
    QTest::qWait(200);  // past the music's set-up delay, had it been started
    multimediaMappedAtStart_ = qtMultimediaMapped();
    closeAllWindows();
  }

  void cleanup() {
    closeAllWindows();
    SpecialFolder::SetResourceFolder(std::nullopt);
  }

  void tickingBeforeTheFirstDrawPlaysNothingAndTheFirstDrawStartsThePiece() {
    ScriptedDialogs dialogs;
    wStart& window = openWithPictures(dialogs);
    QVERIFY(window.mySound);
    Sound& sound = *window.mySound;

    window.cbMusik()->click();
    QVERIFY(window.cbMusik()->Value());
    QVERIFY(!sound.IsPlaying());

    window.btnDice()->click();
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(sound), kStartTimeout);
    QVERIFY(dialogs.messages.isEmpty());
  }

  void aDrawWhileThePiecePlaysStartsItAgainFromItsBeginning() {
    ScriptedDialogs dialogs;
    wStart& window = openWithPictures(dialogs);
    Sound& sound = *window.mySound;
    window.btnDice()->click();
    window.cbMusik()->click();
    QTRY_VERIFY_WITH_TIMEOUT(sound.Position() > 2 * kNearStart, kStartTimeout);

    window.btnDice()->click();
    QVERIFY(sound.Position() < kNearStart);
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(sound), kStartTimeout);
  }

  void theBoxStartsAndStopsThePieceOnceAPictureIsDrawn() {
    ScriptedDialogs dialogs;
    wStart& window = openWithPictures(dialogs);
    Sound& sound = *window.mySound;

    window.btnDice()->click();
    QVERIFY(!sound.IsPlaying());

    window.cbMusik()->click();
    QTRY_VERIFY_WITH_TIMEOUT(sound.Position() > 2 * kNearStart, kStartTimeout);
    window.cbMusik()->click();
    QVERIFY(!sound.IsPlaying());  // at once, not after a while

    window.cbMusik()->click();
    QVERIFY(sound.Position() < kNearStart);
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(sound), kStartTimeout);

    // A draw with the box unticked leaves it silent, also after the piece has played.
    window.cbMusik()->click();
    window.btnDice()->click();
    QVERIFY(!sound.IsPlaying());
  }

  void afterItsEndThePieceWaitsForTheNextDrawOrTick() {
    ScriptedDialogs dialogs;
    wStart& window = openWithPictures(dialogs, shortPiece_.path());
    Sound& sound = *window.mySound;
    window.cbMusik()->click();
    window.btnDice()->click();
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(sound), kStartTimeout);

    // Played once, not repeated; the box stays ticked.
    QTRY_VERIFY_WITH_TIMEOUT(!sound.IsPlaying(), kEndTimeout);
    QVERIFY(window.cbMusik()->Value());

    window.btnDice()->click();
    QVERIFY(sound.Position() < kNearStart);
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(sound), kStartTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!sound.IsPlaying(), kEndTimeout);

    window.cbMusik()->click();
    window.cbMusik()->click();
    QVERIFY(sound.Position() < kNearStart);
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(sound), kStartTimeout);
  }

  void withoutAMusicFileTheWindowOpensAndTheBoxDoesNothing_data() {
    QTest::addColumn<QString>("entry");  // what stands in the resources folder, if anything
    QTest::newRow("file missing") << QString();
    QTest::newRow("folder in its place") << QStringLiteral("folder");
    QTest::newRow("no resources folder") << QStringLiteral("no resources");
  }
  void withoutAMusicFileTheWindowOpensAndTheBoxDoesNothing() {
    QFETCH(QString, entry);
    TempFolder resources;
    if (entry == QStringLiteral("folder")) resources.makeFolder(kMusicFile);
    const QString folder = entry == QStringLiteral("no resources")
                               ? resources.filePath(QStringLiteral("absent"))
                               : resources.path();

    ScriptedDialogs dialogs;
    wStart& window = openWithPictures(dialogs, folder);
    QVERIFY(window.isVisible());
    QVERIFY(!window.mySound);

    window.cbMusik()->click();
    window.btnDice()->click();
    window.cbMusik()->click();
    window.cbMusik()->click();
    window.btnDice()->click();
    QVERIFY(window.mFile);
    QVERIFY(dialogs.messages.isEmpty());
  }

  void qtMultimediaIsLoadedOnlyOnceTheMusicIsPrepared() {
#ifndef Q_OS_LINUX
    QSKIP("reads the process's mappings from /proc");
#endif
    QVERIFY2(!multimediaMappedAtStart_, "the window's start loaded Qt Multimedia");
    ScriptedDialogs dialogs;
    wStart& window = openWithPictures(dialogs);
    QTRY_VERIFY_WITH_TIMEOUT(window.mySound->Duration() > 0, kStartTimeout);
    QVERIFY(qtMultimediaMapped());
  }

  void theShippedPieceLastsAboutTwoMinutes() {
    ScriptedDialogs dialogs;
    wStart& window = openWithPictures(dialogs);
    Sound& sound = *window.mySound;
    // Showing the music box gets the piece ready without playing it.
    QTRY_VERIFY_WITH_TIMEOUT(sound.Duration() > 0, kStartTimeout);
    QVERIFY2(sound.Duration() >= 110000 && sound.Duration() <= 130000,
             qPrintable(QString::number(sound.Duration())));
    QVERIFY(!sound.IsPlaying());
  }
};

QTEST_MAIN(MusicTest)
#include "tst_music.moc"
