// Prompt files from bytes on disk to the prompt list, and the random choice of a prompt.
#include <QSet>
#include <QStringEncoder>
#include <QTest>
#include <cerrno>

#include "framework/BuildFlavour.h"
#include "framework/Exceptions.h"
#include "framework/System.h"
#include "framework/TextInputStream.h"
#include "helpers/Prompts.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need to keep a
// BuildFlavour in a data row.
Q_DECLARE_METATYPE(BuildFlavour)

namespace {

// `text` in UTF-16 of the given byte order, with its byte-order mark.
QByteArray utf16(const QString& text, QStringConverter::Encoding byteOrder) {
  // WriteBom puts the byte-order mark in front of the encoded text, so the reader has to detect
  // the byte order from the mark.
  QStringEncoder encoder(byteOrder, QStringConverter::Flag::WriteBom);
  return encoder.encode(text);
}

// What the reader makes of a prompt file in a build of the given flavour.
QStringList readPromptFile(const QString& path, BuildFlavour flavour, QStringList prompts) {
  // Goes the same way as a real read: open, ReadAll, Close, then split. Open throws IOException
  // when the path cannot be opened, as the test further down shows.
  const std::shared_ptr<TextInputStream> stream = TextInputStream::Open(FolderItem::FromPath(path));
  const QString text = stream->ReadAll();
  stream->Close();
  // Splits only at the flavour's native line ending and drops empty pieces, but keeps lines made
  // only of blanks or tabs. A CR left over from a foreign ending stays part of the line.
  AppendPromptLines(prompts, text, NativeLineEnding(flavour));
  return prompts;
}

}  // namespace

class PromptsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test function and closes the windows opened by openMainWindow, so the next
  // test starts without them.
  void cleanup() { closeAllWindows(); }

  void promptFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<BuildFlavour>("flavour");
    QTest::addColumn<QStringList>("added");

    const auto macBuild = BuildFlavour::MacOS;
    const auto windowsBuild = BuildFlavour::Windows;
    const auto linuxBuild = BuildFlavour::Linux;

    QTest::newRow("lines with an empty one, LF")
        << QByteArray("Haus|Wer wohnt hier?\n\nBaum\n") << macBuild
        << QStringList{"Haus|Wer wohnt hier?", "Baum"};
    QTest::newRow("lines with an empty one, CR LF")
        << QByteArray("Haus|Wer wohnt hier?\r\n\r\nBaum\r\n") << windowsBuild
        << QStringList{"Haus|Wer wohnt hier?", "Baum"};
    QTest::newRow("last line without line ending")
        << QByteArray("Haus\nBaum") << linuxBuild << QStringList{"Haus", "Baum"};
    QTest::newRow("last line without line ending, CR LF")
        << QByteArray("Haus\r\nBaum") << windowsBuild << QStringList{"Haus", "Baum"};
    QTest::newRow("empty file") << QByteArray() << macBuild << QStringList{};
    QTest::newRow("empty file, CR LF") << QByteArray() << windowsBuild << QStringList{};
    QTest::newRow("only line endings") << QByteArray("\n\n\n") << linuxBuild << QStringList{};
    QTest::newRow("only line endings, CR LF")
        << QByteArray("\r\n\r\n") << windowsBuild << QStringList{};
    QTest::newRow("blanks and tabs kept") << QByteArray("  Wald  \n   \n\tSee\t\n") << macBuild
                                          << QStringList{"  Wald  ", "   ", "\tSee\t"};
    QTest::newRow("several bars kept as read")
        << QByteArray("a|b|c\n|\n") << macBuild << QStringList{"a|b|c", "|"};
    // Split at LF, "A\r\n\r\nB\r\n" gives "A\r", "\r", "B\r" and an empty piece after the last LF,
    // which is dropped.
    QTest::newRow("CR LF file in an LF build")
        << QByteArray("A\r\n\r\nB\r\n") << macBuild << QStringList{"A\r", "\r", "B\r"};
    // A CR LF build finds no CR LF here, so the whole text, its LFs included, stays one entry.
    QTest::newRow("LF file in a CR LF build")
        << QByteArray("A\nB\n") << windowsBuild << QStringList{"A\nB\n"};
    QTest::newRow("CR file, LF build")
        << QByteArray("A\rB\r") << linuxBuild << QStringList{"A\rB\r"};
    QTest::newRow("CR file, CR LF build")
        << QByteArray("A\rB\r") << windowsBuild << QStringList{"A\rB\r"};
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xef\xbb\xbfMöwe\nÄrger\n") << macBuild << QStringList{"Möwe", "Ärger"};
    QTest::newRow("UTF-8 with quotes, dash and euro")
        << QByteArray("Grüße „Hallo“ – 5 €\n") << linuxBuild << QStringList{"Grüße „Hallo“ – 5 €"};
    // Windows Notepad's "Unicode" is UTF-16 LE with a byte-order mark; the mark decides.
    QTest::newRow("UTF-16 LE with byte-order mark, CR LF")
        << utf16(QStringLiteral("Ein Haus|Wer wohnt hier?\r\nÄrger „5 €“\r\n"),
                 QStringConverter::Utf16LE)
        << windowsBuild << QStringList{"Ein Haus|Wer wohnt hier?", "Ärger „5 €“"};
    QTest::newRow("UTF-16 BE with byte-order mark, LF")
        << utf16(QStringLiteral("Möwe\n\nSee\n"), QStringConverter::Utf16BE) << linuxBuild
        << QStringList{"Möwe", "See"};
    // The same text in Windows-1252, bytes in octal.
    QTest::newRow("Windows-1252 with umlauts, quotes, dash and euro")
        << QByteArray("Gr\374\337e \204Hallo\223 \226 5 \200\r\n\304rger \374ber \326l\r\n")
        << windowsBuild << QStringList{"Grüße „Hallo“ – 5 €", "Ärger über Öl"};
  }

  void promptFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(BuildFlavour, flavour);
    QFETCH(QStringList, added);
    // TempFolder holds the file, so each row reads its own bytes under the same name.
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("Textimpulse.txt"), bytes);
    // Lines are appended behind the prompts gathered before.
    const QStringList before{QStringLiteral("früher")};
    // The expected list proves two things: the entry already in the list survives, and the new
    // lines follow it in file order.
    QCOMPARE(readPromptFile(path, flavour, before), before + added);
  }

  void readerRaisesIOExceptionForWhatIsNoReadableFile() {
    TempFolder folder;
    try {
      // The missing file must fail at Open, not at a later read, and the exception carries ENOENT
      // from errno.
      TextInputStream::Open(FolderItem::FromPath(folder.filePath(QStringLiteral("fehlt.txt"))));
      QFAIL("opening a missing file did not fail");
    } catch (const IOException& e) {
      QCOMPARE(e.ErrorNumber(), ENOENT);
    }
    // A folder may open, but never reads as text.
    const FolderItem notAFile = FolderItem::FromPath(folder.makeFolder("Textimpulse.txt"));
    bool raised = false;
    try {
      // Both the open and the read stand inside the try, so the test passes whichever of the two
      // throws.
      TextInputStream::Open(notAFile)->ReadAll();
    } catch (const IOException&) {
      raised = true;
    }
    QVERIFY(raised);
  }

  void onePromptIsReturnedAndTheGeneratorStillAsked() {
    wStart& window = openMainWindow();
    // A list of one entry: any draw must land on index 0.
    window.arrText = QStringList{QStringLiteral("Nur dieser")};
    for (const quint64 seed : {1ull, 42ull, 0xdeadbeefull}) {
      // The program's shared generator is reseeded for each seed, so the draws that follow can be
      // replayed on a separate Random.
      System::Random().SetSeed(seed);
      QCOMPARE(window.ShowText(), QStringLiteral("Nur dieser"));
      // The shared sequence moved on exactly as one draw from 0 to 0 moves it.
      Random expected;
      expected.SetSeed(seed);
      QCOMPARE(expected.InRange(0, 0), 0);
      for (int i = 0; i < 3; ++i) {
        QCOMPARE(System::Random().InRange(0, 1'000'000'000), expected.InRange(0, 1'000'000'000));
      }
    }
  }

  void severalPromptsAreDrawnOverTheWholeListFromTheSharedSequence() {
    wStart& window = openMainWindow();
    // Duplicates count as entries of their own.
    window.arrText = QStringList{"Haus|Wer wohnt hier?", "Baum", "  Wald  ", "Baum", "See"};
    // With five entries, last is 4. The bounds of InRange are inclusive, so a draw from 0 to 4 can
    // reach every index.
    const qint64 last = window.arrText.size() - 1;
    System::Random().SetSeed(7);
    Random expected;
    expected.SetSeed(7);
    QSet<qint64> hit;
    for (int i = 0; i < 200; ++i) {
      // The mirrored generator predicts which index ShowText draws, so each shown text must be the
      // entry at that index.
      const qint64 index = expected.InRange(0, last);
      QCOMPARE(window.ShowText(), window.arrText.at(index));
      hit.insert(index);
    }
    // All five indices must come up in 200 draws. This includes both copies of "Baum" at 1 and 3
    // and the last index 4, which would never appear if the upper bound were left out.
    QCOMPARE(hit.size(), window.arrText.size());
  }
};

// Expands to a main that creates the application object and runs every private slot as a test.
QTEST_MAIN(PromptsTest)
#include "tst_prompts.moc"
