// The folder button on real folders: which children become pictures and prompts, the count
// label, the draw controls and the prompt box, refused choices and folders that fail.
#include <QFile>
#include <QTest>
#include <cerrno>
#include <filesystem>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/DesktopLabel.h"
#include "framework/Exceptions.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// These texts are compared verbatim with the messages that ScriptedDialogs records, so any change
// of wording in the window must be made here too.
const QString kNotAFolder = QStringLiteral("Das ist kein Ordner!");
const QString kFolderUnreadable = QStringLiteral("Der Ordner kann nicht gelesen werden.");
const QString kPromptFileUnreadable = QStringLiteral("Error accessing file.");

// countText(6) gives "Ziehe ein Bild aus 6 Bildern".
QString countText(int count) {
  return QStringLiteral("Ziehe ein Bild aus %1 Bildern").arg(count);
}

// The names among `wanted` in the order the file system lists `folder`.
QStringList listingOrder(const QString& folder, const QStringList& wanted) {
  // Directory order is not defined and differs between file systems, so expected lists follow the
  // real listing instead of being sorted.
  QStringList names;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(FolderItem::FromPath(folder).NativePath())) {
    // Names go through FolderItem so that they match how the window names its own items.
    const QString name = FolderItem(entry.path()).Name();
    if (wanted.contains(name)) names << name;
  }
  return names;
}

QStringList pictureNames(const wStart& window) {
  QStringList names;
  // Only names are compared, so the checks do not depend on the path form of the temporary folder.
  for (const FolderItem& item : window.arrFiles) names << item.Name();
  return names;
}

// Which of the five draw controls are visible.
QList<bool> drawControlsShown(const wStart& window) {
  // The comparisons with kAllShown and kAllHidden go by position, so this order must stay fixed.
  return {window.lblDice()->Visible(), window.btnDice()->Visible(), window.cnv()->Visible(),
          window.cbTextImpuls()->Visible(), window.cbMusik()->Visible()};
}
const QList<bool> kAllShown{true, true, true, true, true};
const QList<bool> kAllHidden{false, false, false, false, false};

void createSymlink(const QString& target, const QString& link) {
  // std::filesystem takes the target first and the link second. It throws filesystem_error when
  // the link cannot be made.
  fs::create_symlink(FolderItem::FromPath(target).NativePath(),
                     FolderItem::FromPath(link).NativePath());
}

#ifdef Q_OS_LINUX
// Root lists every folder whatever its mode. This lowers the calling thread's capabilities
// that allow it, so the folder's mode applies, and raises them again when it goes.
class FolderModesApply {
 public:
  FolderModesApply() {
    // For a user who is not root, folder modes already apply and nothing needs lowering.
    if (geteuid() != 0) {
      applies_ = true;
      return;
    }
    // Version 3 fills two data structs, covering 64 capability bits. If this call fails, applies_
    // stays false and the test skips.
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    // Only the effective set is lowered, and permitted still holds both bits, so the destructor
    // can raise them again. DAC_READ_SEARCH alone would still let root list the folder, so both
    // bits have to go.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    // Passing pid 0 in the header makes capset act on the calling thread only.
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    applies_ = lowered_;
  }
  ~FolderModesApply() {
    // Restores the saved sets only when they were lowered, so a failed capget or capset leaves
    // nothing to undo.
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  bool applies() const { return applies_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
  bool applies_ = false;
};
#endif

}  // namespace

class FolderChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  void picturesAreTakenByNameInListingOrder() {
    TempFolder folder;
    // Expected: bmp and txt are refused, mixed-case endings are accepted, and even a bare "png" or
    // a hidden ".png" is taken. The name's ending counts, not a dot-separated extension.
    for (const char* name : {"a.PNG", "b.Jpeg", "c.gif", "d.bmp", "e.txt", "png", ".png"}) {
      folder.write(name, {});
    }
    folder.write("Ferien.jpg/innen.png", {});
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();

    chooseFolder(window, dialogs, folder.path());

    // Empty files are enough: no picture is opened. The sub-folder is taken like a file,
    // and not entered.
    QCOMPARE(pictureNames(window), listingOrder(folder.path(), {"a.PNG", "b.Jpeg", "c.gif", "png",
                                                                ".png", "Ferien.jpg"}));
    for (const FolderItem& item : window.arrFiles) {
      // Every item's parent is the chosen folder, which shows nothing was taken from inside
      // Ferien.jpg.
      QCOMPARE(item.NativePath().parent_path(), FolderItem::FromPath(folder.path()).NativePath());
    }
    QCOMPARE(window.lblDice()->Text(), countText(6));
    QCOMPARE(drawControlsShown(window), kAllShown);
    // Pictures alone do not enable the prompt box, because this folder has no prompt file.
    QVERIFY(!window.cbTextImpuls()->Enabled());
    QVERIFY(dialogs.messages.isEmpty());
  }

  // A stick written by a Mac holds "._Meer.jpg" beside "Meer.jpg": metadata, never a picture.
  // Only names that begin with "._" are left out.
  void macMetadataFilesAreLeftOut() {
    TempFolder folder;
    // "._" and "._.jpg" are dropped, while ".jpg", "_.png" and "x._y.gif" stay: only a leading
    // "._" counts, never one inside the name.
    for (const char* name : {"Meer.jpg", "._Meer.jpg", "._Strand.PNG", "._", ".jpg", "_.png",
                             "._.jpg", "x._y.gif", "._Textimpulse.txt"}) {
      // Each file holds a line, so if "._Textimpulse.txt" were read as prompts, the box would
      // become enabled and the check below would fail.
      folder.write(name, "Haus\n");
    }
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();

    chooseFolder(window, dialogs, folder.path());

    QCOMPARE(pictureNames(window),
             listingOrder(folder.path(), {"Meer.jpg", ".jpg", "_.png", "x._y.gif"}));
    QCOMPARE(window.lblDice()->Text(), countText(4));
    QVERIFY(!window.cbTextImpuls()->Enabled());
    QStringList listed;
    // Children(true) already leaves the "._" names out and gives the same list the window uses.
    for (const FolderItem& item : FolderItem::FromPath(folder.path()).Children(true))
      listed << item.Name();
    QCOMPARE(listed, listingOrder(folder.path(), {"Meer.jpg", ".jpg", "_.png", "x._y.gif"}));
  }

  void promptFilesAreFoundByNameWithoutRegardToCase() {
    TempFolder folder;
    // Both case variants are read, and each non-empty line becomes one prompt. The .bak and .md
    // files show that the whole name must match, not just its start.
    folder.write("TEXTIMPULSE.TXT", "Eins\nZwei\n");
    folder.write("textimpulse.txt", "Drei");
    folder.write("Textimpulse.txt.bak", "nicht aus .bak\n");
    folder.write("Textimpulse.md", "nicht aus .md\n");
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();

    chooseFolder(window, dialogs, folder.path());

    QStringList expected;
    for (const QString& name :
         listingOrder(folder.path(), {"TEXTIMPULSE.TXT", "textimpulse.txt"})) {
      expected << (name == "TEXTIMPULSE.TXT" ? QStringList{"Eins", "Zwei"} : QStringList{"Drei"});
    }
    QCOMPARE(window.arrText, expected);
    // No pictures, but prompts: the box can be ticked.
    QCOMPARE(window.lblDice()->Text(), countText(0));
    QVERIFY(window.cbTextImpuls()->Enabled());
  }

  void listsAreRebuiltAndPromptsOnlyGrow() {
    TempFolder first;
    first.write("x.jpg", {});
    first.write("y.gif", {});
    // The empty middle line is dropped, so this file gives two prompts, and the "|" stays part of
    // the first prompt's text.
    first.write("Textimpulse.txt", "Haus|Wer wohnt hier?\n\nBaum\n");
    TempFolder empty;
    TempFolder onePicture;
    onePicture.write("z.png", {});
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();

    chooseFolder(window, dialogs, first.path());
    // Choosing the same folder twice replaces the pictures (still two) but appends the prompts
    // again (four entries).
    chooseFolder(window, dialogs, first.path());
    QCOMPARE(pictureNames(window), listingOrder(first.path(), {"x.jpg", "y.gif"}));
    const QStringList twice{"Haus|Wer wohnt hier?", "Baum", "Haus|Wer wohnt hier?", "Baum"};
    QCOMPARE(window.arrText, twice);
    QCOMPARE(window.lblDice()->Text(), countText(2));

    // An empty folder empties the pictures but keeps earlier prompts, so the box stays enabled.
    chooseFolder(window, dialogs, empty.path());
    QVERIFY(window.arrFiles.empty());
    QCOMPARE(window.arrText, twice);
    QCOMPARE(window.lblDice()->Text(), countText(0));
    QVERIFY(window.cbTextImpuls()->Enabled());

    chooseFolder(window, dialogs, onePicture.path());
    QCOMPARE(pictureNames(window), QStringList{"z.png"});
    QCOMPARE(window.arrText, twice);
    QCOMPARE(window.lblDice()->Text(), countText(1));
    QVERIFY(window.cbTextImpuls()->Enabled());
    QVERIFY(dialogs.messages.isEmpty());
  }

  void cancellingShowsTheDrawControlsWithTheListsAsTheyWere() {
    TempFolder folder;
    folder.write("a.png", {});
    folder.write("b.png", {});
    folder.write("Textimpulse.txt", "\n\n");
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    QCOMPARE(drawControlsShown(window), kAllHidden);

    dialogs.Cancel();
    // Even a first choice that is cancelled shows the draw controls, with a count of 0 and the box
    // disabled.
    window.ChooseFolderButton()->click();
    QCOMPARE(drawControlsShown(window), kAllShown);
    QCOMPARE(window.lblDice()->Text(), countText(0));
    QVERIFY(!window.cbTextImpuls()->Enabled());

    // A prompt file of empty lines gives no prompts, so the box stays disabled.
    chooseFolder(window, dialogs, folder.path());
    QVERIFY(window.arrText.isEmpty());
    QVERIFY(!window.cbTextImpuls()->Enabled());

    const std::vector<FolderItem> pictures = window.arrFiles;
    // The label is overwritten so that the next check proves a cancelled choice rewrites the count
    // from the kept list.
    window.lblDice()->SetText(QStringLiteral("überschrieben"));
    dialogs.Cancel();
    window.ChooseFolderButton()->click();
    QVERIFY(window.arrFiles == pictures);
    QCOMPARE(window.lblDice()->Text(), countText(2));
    QVERIFY(dialogs.messages.isEmpty());
  }

  void aChosenItemThatIsNoFolderChangesNothing() {
    TempFolder folder;
    const QString file = folder.write("bild.png", "kein Ordner");
    folder.write("Textimpulse.txt", "Baum\n");
    const QString missing = folder.filePath("fehlt");
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    const QString labelBefore = window.lblDice()->Text();

    // Before the first scan the draw controls stay hidden.
    chooseFolder(window, dialogs, file);
    // A missing path gets the same message as a file.
    chooseFolder(window, dialogs, missing);
    QCOMPARE(dialogs.messages, QStringList({kNotAFolder, kNotAFolder}));
    QCOMPARE(drawControlsShown(window), kAllHidden);
    QCOMPARE(window.lblDice()->Text(), labelBefore);
    QVERIFY(window.arrFiles.empty());
    QVERIFY(window.arrText.isEmpty());

    chooseFolder(window, dialogs, folder.path());
    // After a good scan, the label is set to a marker. A refused choice must leave it, both lists
    // and the controls exactly as they were.
    window.lblDice()->SetText(QStringLiteral("unverändert"));
    dialogs.messages.clear();
    chooseFolder(window, dialogs, file);
    QCOMPARE(dialogs.messages, QStringList{kNotAFolder});
    QCOMPARE(pictureNames(window), QStringList{"bild.png"});
    QCOMPARE(window.arrText, QStringList{"Baum"});
    QCOMPARE(window.lblDice()->Text(), QStringLiteral("unverändert"));
    QCOMPARE(drawControlsShown(window), kAllShown);
    QVERIFY(window.cbTextImpuls()->Enabled());
  }

  void anUnreadablePromptFileIsReportedOnceAndTheScanGoesOn() {
    // A folder where the prompt file is expected cannot be read as text, even by root.
    TempFolder broken;
    // A folder named like the prompt file matches by name but cannot be read as text, so no
    // capability tricks are needed.
    broken.makeFolder("Textimpulse.txt");
    broken.write("a.png", {});
    TempFolder good;
    good.write("Textimpulse.txt", "Alt\n");
    TempFolder brokenBesideGood;
    brokenBesideGood.makeFolder("Textimpulse.txt");
    brokenBesideGood.write("TEXTIMPULSE.TXT", "Neu\n");
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();

    chooseFolder(window, dialogs, broken.path());
    // One message per scan, and the scan goes on: the picture is still listed and counted.
    QCOMPARE(dialogs.messages, QStringList{kPromptFileUnreadable});
    QCOMPARE(pictureNames(window), QStringList{"a.png"});
    QCOMPARE(window.lblDice()->Text(), countText(1));
    QCOMPARE(drawControlsShown(window), kAllShown);
    QVERIFY(window.arrText.isEmpty());
    QVERIFY(!window.cbTextImpuls()->Enabled());

    chooseFolder(window, dialogs, good.path());
    dialogs.messages.clear();
    // The message repeats on each scan of the broken folder, while prompts from the good folder
    // stay.
    chooseFolder(window, dialogs, broken.path());
    QCOMPARE(dialogs.messages, QStringList{kPromptFileUnreadable});
    QCOMPARE(window.arrText, QStringList{"Alt"});
    QVERIFY(window.cbTextImpuls()->Enabled());

    // The readable prompt file beside the broken one is still read.
    dialogs.messages.clear();
    chooseFolder(window, dialogs, brokenBesideGood.path());
    QCOMPARE(dialogs.messages, QStringList{kPromptFileUnreadable});
    // The readable file's prompt is appended after the earlier one, despite the message.
    QCOMPARE(window.arrText, QStringList({"Alt", "Neu"}));
  }

  void aFolderThatCannotBeListedEmptiesThePictureList() {
#ifdef Q_OS_LINUX
    TempFolder earlier;
    earlier.write("a.png", {});
    earlier.write("Textimpulse.txt", "Baum\n");
    TempFolder parent;
    const QString locked = parent.makeFolder("gesperrt");
    parent.write("gesperrt/b.png", {});
    // With no permission bits set, a user who is not root can no longer list the folder.
    QFile::setPermissions(locked, {});
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, earlier.path());

    {
      // The block limits the lowered capabilities to this one choice. Leaving it raises them
      // again.
      FolderModesApply modes;
      if (!modes.applies()) QSKIP("cannot give up the right to list any folder");
      chooseFolder(window, dialogs, locked);
    }
    // Owner rights are restored before any check, so a failing check does not leave a folder that
    // TempFolder cannot remove.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(dialogs.messages, QStringList{kFolderUnreadable});
    // A folder that cannot be listed empties the earlier picture list instead of keeping it, yet
    // prompts from the earlier folder remain.
    QVERIFY(window.arrFiles.empty());
    QCOMPARE(window.lblDice()->Text(), countText(0));
    QCOMPARE(drawControlsShown(window), kAllShown);
    QCOMPARE(window.arrText, QStringList{"Baum"});
    QVERIFY(window.cbTextImpuls()->Enabled());
#else
    QSKIP("needs Linux capabilities to lock a folder against root");
#endif
  }

  void listingAFileOrAMissingFolderRaisesIOException_data() {
    QTest::addColumn<bool>("makeFile");
    QTest::addColumn<int>("errorNumber");
    // A regular file must report ENOTDIR and a missing path ENOENT.
    QTest::newRow("a file") << true << ENOTDIR;
    QTest::newRow("a missing folder") << false << ENOENT;
  }

  void listingAFileOrAMissingFolderRaisesIOException() {
    QFETCH(bool, makeFile);
    QFETCH(int, errorNumber);
    TempFolder folder;
    const QString path = folder.filePath("Bilder");
    if (makeFile) folder.write("Bilder", "Text");
    try {
      FolderItem::FromPath(path).Children(true);
      QFAIL("listing did not fail");
    } catch (const IOException& e) {
      QCOMPARE(e.ErrorNumber(), errorNumber);
      // The message must name the path that failed.
      QVERIFY(e.Message().contains(path));
    }
  }

  void linksAreResolvedAndBrokenLinksStayThemselves() {
    TempFolder elsewhere;
    const QString target = elsewhere.write("x.jpg", {});
    const QString notes = elsewhere.write("notizen.txt", {});
    const QString prompts = elsewhere.write("textimpulse.txt", "Über die Brücke\n");
    TempFolder folder;
    // d.png leads to x.jpg and counts under that name. bild.png leads to a txt file and is
    // dropped, Verweis leads to a prompt file that is read, and kaputt.gif is broken and stays as
    // itself.
    createSymlink(target, folder.filePath("d.png"));
    createSymlink(notes, folder.filePath("bild.png"));
    createSymlink(prompts, folder.filePath("Verweis"));
    createSymlink(elsewhere.filePath("fehlt.jpg"), folder.filePath("kaputt.gif"));
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();

    chooseFolder(window, dialogs, folder.path());

    // Each link counts by the name of what it leads to.
    QCOMPARE(
        pictureNames(window),
        listingOrder(folder.path(), {"d.png", "kaputt.gif"}).replaceInStrings("d.png", "x.jpg"));
    for (const FolderItem& item : window.arrFiles) {
      if (item.Name() == "x.jpg") {
        // fs::canonical also resolves any link in the temporary folder's own path, matching the
        // fully resolved path that the window keeps.
        QCOMPARE(item.NativePath(), fs::canonical(FolderItem::FromPath(target).NativePath()));
      } else {
        // A broken link keeps its own path in the chosen folder, unresolved.
        QCOMPARE(item.NativePath(),
                 FolderItem::FromPath(folder.filePath("kaputt.gif")).NativePath());
      }
    }
    QCOMPARE(window.arrText, QStringList{"Über die Brücke"});
    QVERIFY(dialogs.messages.isEmpty());
  }
};

QTEST_MAIN(FolderChoiceTest)
#include "tst_folderchoice.moc"
