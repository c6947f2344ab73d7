// The values that differ between the macOS, Windows and Linux builds, checked for all three
// on this one machine, and the rule that picks the resources folder beside a program.
#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include "app/Logo.h"
#include "framework/BuildFlavour.h"
#include "framework/ResourceFolder.h"
#include "support/TestSupport.h"

// Registers the enum with QMetaType, which QTest::addColumn and QFETCH need in order to carry
// BuildFlavour values in the data rows below.
Q_DECLARE_METATYPE(BuildFlavour)

class FlavoursTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs cleanup after every test function, failed ones included, so the resources folder
  // that logoLoadsInEveryFlavour sets never carries into a later test.
  void cleanup() { SpecialFolder::SetResourceFolder(std::nullopt); }

  void valuesPerFlavour_data() {
    QTest::addColumn<BuildFlavour>("flavour");
    QTest::addColumn<QString>("shortcutPrefix");
    QTest::addColumn<QString>("lineEnding");
    QTest::addColumn<bool>("logoByBareName");

    // Each row passes its flavour explicitly, so all three are checked on whichever machine runs
    // this. Only Windows expects "\r\n", and only macOS expects the logo to be found by its bare
    // name.
    QTest::newRow("macOS") << BuildFlavour::MacOS << "Cmd+" << QStringLiteral("\n") << true;
    QTest::newRow("Windows") << BuildFlavour::Windows << "Ctrl+" << QStringLiteral("\r\n") << false;
    QTest::newRow("Linux") << BuildFlavour::Linux << "Ctrl+" << QStringLiteral("\n") << false;
  }
  void valuesPerFlavour() {
    QFETCH(BuildFlavour, flavour);
    QFETCH(QString, shortcutPrefix);
    QFETCH(QString, lineEnding);
    QFETCH(bool, logoByBareName);

    QCOMPARE(ShortcutPrefix(flavour), shortcutPrefix);
    QCOMPARE(NativeLineEnding(flavour), lineEnding);
    QCOMPARE(OwnPicturesByBareName(flavour), logoByBareName);
  }

  void thisMachineRunsTheLinuxBuild() {
#ifndef Q_OS_LINUX
    QSKIP("only the Linux build runs here");
#endif
    // kThisBuild is fixed at build time. The overloads without a flavour must agree with the Linux
    // row above.
    QCOMPARE(kThisBuild, BuildFlavour::Linux);
    QCOMPARE(ShortcutPrefix(), QStringLiteral("Ctrl+"));
    QCOMPARE(NativeLineEnding(), QStringLiteral("\n"));
    QVERIFY(!OwnPicturesByBareName());
  }

  void resourceFolderCandidates_data() {
    QTest::addColumn<BuildFlavour>("flavour");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QStringList>("candidates");

    // The only candidate is the bundle's Resources folder, beside Contents/MacOS:
    // ".../Kelvarin.app/Contents/MacOS/Kelvarin" gives ".../Kelvarin.app/Contents/Resources".
    QTest::newRow("macOS bundle") << BuildFlavour::MacOS
                                  << "/Applications/Kelvarin.app/Contents/MacOS/Kelvarin"
                                  << QStringList{"/Applications/Kelvarin.app/Contents/Resources"};
    // First comes "<name without extension> Resources" in the program's folder, then the shared
    // "Resources" there. "C:/K/Kelvarin.exe" gives "C:/K/Kelvarin Resources", then
    // "C:/K/Resources".
    QTest::newRow("Windows") << BuildFlavour::Windows << "C:/K/Kelvarin.exe"
                             << QStringList{"C:/K/Kelvarin Resources", "C:/K/Resources"};
    // Only the last extension goes, whatever else the name holds.
    QTest::newRow("Windows, renamed program")
        << BuildFlavour::Windows << "D:/Tools/Schreib hilfe.v2.exe"
        << QStringList{"D:/Tools/Schreib hilfe.v2 Resources", "D:/Tools/Resources"};
    QTest::newRow("Linux installed")
        << BuildFlavour::Linux << "/opt/k/bin/kelvarin"
        << QStringList{"/opt/k/bin/kelvarin Resources", "/opt/k/bin/Resources",
                       "/opt/k/share/kelvarin"};
    // The whole file name counts on Linux: a dot is not an extension there.
    QTest::newRow("Linux, dotted name") << BuildFlavour::Linux << "/home/a/kelvarin.x86_64"
                                        << QStringList{"/home/a/kelvarin.x86_64 Resources",
                                                       "/home/a/Resources", "/home/share/kelvarin"};
  }
  void resourceFolderCandidates() {
    QFETCH(BuildFlavour, flavour);
    QFETCH(QString, executable);
    QFETCH(QStringList, candidates);

    // A QStringList comparison checks order as well as entries, so the order of precedence is part
    // of what is tested.
    QCOMPARE(ResourceFolderCandidates(executable, flavour), candidates);
  }

  // The program's own folder first, the shared "Resources" only where that is missing: run
  // against this test program's real folder.
  void firstExistingResourceFolderWins() {
    if (kThisBuild == BuildFlavour::MacOS) QSKIP("a macOS program has one, inside its bundle");
    const QString own = binPath(QStringLiteral("tst_flavours Resources"));
    QVERIFY(QDir().mkpath(own));
    // The guard removes the folder even when a check returns early, so a failed run leaves behind
    // no folder that would win the next run.
    auto removeOwn = qScopeGuard([&] { QDir(own).removeRecursively(); });

    std::optional<FolderItem> folder = SpecialFolder::ResourceFolder();
    QVERIFY(folder);
    QCOMPARE(QDir(folder->Path()).canonicalPath(), QDir(own).canonicalPath());

    // With its own folder gone, the lookup must fall back to the shared "Resources" beside the
    // test program, which must already hold the sound file checked below.
    QDir(own).removeRecursively();
    folder = SpecialFolder::ResourceFolder();
    QVERIFY(folder);
    QCOMPARE(QDir(folder->Path()).canonicalPath(),
             QDir(binPath(QStringLiteral("Resources"))).canonicalPath());
    QVERIFY(SpecialFolder::Resource(QStringLiteral("Handpan 2minutes.mp3"))->Exists());
  }

  void logoLoadsInEveryFlavour_data() {
    QTest::addColumn<BuildFlavour>("flavour");
    QTest::newRow("macOS") << BuildFlavour::MacOS;
    QTest::newRow("Windows") << BuildFlavour::Windows;
    QTest::newRow("Linux") << BuildFlavour::Linux;
  }
  void logoLoadsInEveryFlavour() {
    QFETCH(BuildFlavour, flavour);

    // The flavour is passed explicitly, so each flavour's way of finding the logo is tried against
    // this machine's resources.
    const std::shared_ptr<Picture> logo = LoadLogo(flavour);
    QVERIFY(logo);
    QCOMPARE(logo->Width(), 64);
    QCOMPARE(logo->Height(), 64);

    // A resources folder without the logo gives nothing rather than failing.
    TempFolder empty;
    SpecialFolder::SetResourceFolder(FolderItem::FromPath(empty.path()));
    // A missing logo must give a null pointer. Had LoadLogo thrown instead, the test would fail as
    // an uncaught exception.
    QVERIFY(!LoadLogo(flavour));
  }
};

QTEST_MAIN(FlavoursTest)
#include "tst_flavours.moc"
