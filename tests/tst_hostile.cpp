// Whatever a writer's folder holds: damaged, odd and oversized pictures, things that only
// look like pictures by name, links that lead nowhere, names that are no valid text, and
// prompt files in every shape. Each draw ends promptly in a shown picture or the clear
// message; nothing crashes or hangs.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/DesktopLabel.h"
#include "framework/Picture.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

// The draw bound of a writer's press, generous enough for a sanitizer build.
constexpr qint64 kDrawBoundMs = 2000;

const QString kPromptFileUnreadable = QStringLiteral("Error accessing file.");
const QByteArray kNonUtf8Name = QByteArray("f\xe9ld.jpg");  // "féld.jpg" in Latin-1

QString cannotOpen(const QString& name) {
  return QStringLiteral("Das Bild „%1“ kann nicht geöffnet werden.").arg(name);
}

// A picture with detail in it, so that its compressed data is more than a few bytes.
QImage noisyImage(int width, int height, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  quint32 seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      image.setPixelColor(x, y, QColor::fromRgb((x * 7) & 0xff, (y * 5) & 0xff, seed >> 24));
    }
  }
  return image;
}

QByteArray pngWithBrokenChecksum() {
  QByteArray png = encoded(noisyImage(16, 16), "png");
  const qsizetype data = png.indexOf("IDAT");
  const quint32 length = (quint8(png[data - 4]) << 24) | (quint8(png[data - 3]) << 16) |
                         (quint8(png[data - 2]) << 8) | quint8(png[data - 1]);
  png[data + 4 + qsizetype(length)] = char(png[data + 4 + qsizetype(length)] ^ 0x5a);
  return png;
}

// A JPEG whose frame header claims `width` × `height` over a small picture's data.
QByteArray jpegClaiming(quint16 width, quint16 height) {
  QByteArray jpeg = encoded(noisyImage(64, 48), "jpeg");
  const qsizetype frame = jpeg.indexOf("\xff\xc0");
  return jpeg.replace(frame + 5, 4, bigEndian16(height) + bigEndian16(width));
}

// An 8 × 8 CMYK JPEG written by hand, since Qt writes none: one flat block per channel.
QByteArray cmykJpeg() {
  QByteArray jpeg("\xff\xd8", 2);
  // Adobe's marker: CMYK stored as such (transform 0).
  jpeg.append(
      "\xff\xee\x00\x0e"
      "Adobe\x00\x64\x00\x00\x00\x00\x00",
      16);
  jpeg.append("\xff\xdb\x00\x43\x00", 5);  // one quantisation table of ones
  jpeg.append(QByteArray(64, '\x01'));
  jpeg.append("\xff\xc0\x00\x14\x08\x00\x08\x00\x08\x04", 10);  // 8 bits, 8 × 8, 4 channels
  for (char id = 1; id <= 4; ++id) jpeg.append(id).append("\x11\x00", 2);
  // DC and AC tables with one symbol each: "no change" and "end of block", one bit apiece.
  const QByteArray oneCode = QByteArray("\x01", 1) + QByteArray(15, '\0') + QByteArray(1, '\0');
  jpeg.append("\xff\xc4\x00\x14\x00", 5).append(oneCode);
  jpeg.append("\xff\xc4\x00\x14\x10", 5).append(oneCode);
  jpeg.append("\xff\xda\x00\x0e\x04", 5);
  for (char id = 1; id <= 4; ++id) jpeg.append(id).append('\0');
  jpeg.append("\x00\x3f\x00", 3);
  jpeg.append('\0');  // four blocks of two zero bits
  jpeg.append("\xff\xd9", 2);
  return jpeg;
}

// A 4 × 4 GIF of two frames that loops forever. Its LZW data holds literal codes only, with
// a clear code before the table would grow past three bits, which every decoder accepts.
QByteArray animatedGif() {
  QByteArray gif("GIF89a\x04\x00\x04\x00\xf1\x00\x00", 13);  // 4-colour global table
  gif.append(
      "\xff\x00\x00"
      "\x00\x00\xff"
      "\x00\xff\x00"
      "\xff\xff\xff",
      12);
  gif.append(
      "\x21\xff\x0b"
      "NETSCAPE2.0"
      "\x03\x01\x00\x00\x00",
      19);
  for (int frame = 0; frame < 2; ++frame) {
    gif.append("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8);           // 100 ms, keep the frame
    gif.append("\x2c\x00\x00\x00\x00\x04\x00\x04\x00\x00", 10);  // the whole screen
    gif.append('\x02');                                          // LZW minimum code size
    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    auto put = [&](int code) {
      bits |= quint32(code) << bitCount;
      bitCount += 3;
      while (bitCount >= 8) {
        data.append(char(bits & 0xff));
        bits >>= 8;
        bitCount -= 8;
      }
    };
    for (int pixel = 0; pixel < 16; ++pixel) {
      if (pixel % 2 == 0) put(4);  // clear
      put((pixel + frame) % 4);
    }
    put(5);  // end of information
    if (bitCount > 0) data.append(char(bits & 0xff));
    gif.append(char(data.size())).append(data).append('\0');
  }
  gif.append('\x3b');
  return gif;
}

void writeByNativeName(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
  const QByteArray path = QFile::encodeName(folder) + '/' + name;
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
    qFatal("cannot write %s", path.constData());
  }
  ::close(fd);
}

enum class Outcome { Shown, Message };

struct HostileEntry {
  QByteArray name;  // the name's bytes on disk
  Outcome outcome;
};

// The hostile folder's pictures by name, and what a draw of each must end in.
const std::vector<HostileEntry>& hostileEntries() {
  static const std::vector<HostileEntry> entries = {
      {"a.jpg", Outcome::Message},            // zero bytes
      {"truncated.jpg", Outcome::Shown},      // the decoder fills in what is missing
      {"checksum.png", Outcome::Message},     // damaged data chunk
      {"b.png", Outcome::Message},            // text
      {"tall.png", Outcome::Shown},           // 1 × 1000
      {"claims-huge.png", Outcome::Message},  // 30000 × 30000: beyond the allocation limit
      // Headers over a few bytes of data: one that fits the limit once DCT-scaled, one not.
      {"claims-large.jpg", Outcome::Shown},   // 30000 × 20000
      {"claims-huge.jpg", Outcome::Message},  // 60000 × 60000
      {"cmyk.jpg", Outcome::Shown},
      {"deep.png", Outcome::Shown},  // 16 bits a channel
      {"animated.gif", Outcome::Shown},
      {"progressive.jpg", Outcome::Shown},
      {"turned.jpg", Outcome::Shown},  // EXIF orientation 6
      {"c.jpg", Outcome::Message},     // a folder
      {"d.png", Outcome::Message},     // a broken link
      {"e.png", Outcome::Message},     // a link in a loop
      {kNonUtf8Name, Outcome::Shown},
      {"new\nline.png", Outcome::Shown},
  };
  return entries;
}

void makeHostileFolder(const TempFolder& folder) {
  const QString root = folder.path();
  writeByNativeName(root, "a.jpg", {});
  const QByteArray jpeg = encoded(noisyImage(64, 48), "jpeg");
  writeByNativeName(root, "truncated.jpg", jpeg.left(jpeg.size() * 6 / 10));
  writeByNativeName(root, "checksum.png", pngWithBrokenChecksum());
  writeByNativeName(root, "b.png", "Das ist kein Bild, nur ein Text.\n");
  writeByNativeName(root, "tall.png", encoded(noisyImage(1, 1000), "png"));
  writeByNativeName(root, "claims-huge.png",
                    withPngSize(encoded(noisyImage(8, 8), "png"), 30000, 30000));
  writeByNativeName(root, "claims-large.jpg", jpegClaiming(30000, 20000));
  writeByNativeName(root, "claims-huge.jpg", jpegClaiming(60000, 60000));
  writeByNativeName(root, "cmyk.jpg", cmykJpeg());
  writeByNativeName(root, "deep.png", encoded(noisyImage(24, 16, QImage::Format_RGBA64), "png"));
  writeByNativeName(root, "animated.gif", animatedGif());
  writeByNativeName(root, "progressive.jpg", encodedProgressive(noisyImage(64, 48), "jpeg"));
  writeByNativeName(root, "turned.jpg",
                    withExifOrientation(encoded(noisyImage(40, 20), "jpeg"), 6));
  folder.makeFolder(QStringLiteral("c.jpg"));
  if (!QFile::link(QStringLiteral("nirgends.png"), folder.filePath(QStringLiteral("d.png"))) ||
      !QFile::link(QStringLiteral("loop.link"), folder.filePath(QStringLiteral("e.png"))) ||
      !QFile::link(QStringLiteral("e.png"), folder.filePath(QStringLiteral("loop.link")))) {
    qFatal("cannot make the links");
  }
  writeByNativeName(root, kNonUtf8Name, jpeg);
  writeByNativeName(root, "new\nline.png", encoded(noisyImage(20, 10), "png"));
  // Not a picture by name, and a prompt file that is a folder.
  writeByNativeName(root, "notes.txt", "kein Bild\n");
  folder.makeFolder(QStringLiteral("Textimpulse.txt"));
}

const FolderItem* findByNativeName(const wStart& window, const QByteArray& name) {
  for (const FolderItem& item : window.arrFiles) {
    if (QByteArray::fromStdString(item.NativePath().filename().native()) == name) return &item;
  }
  return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(Outcome)

class HostileTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { makeHostileFolder(hostile_); }
  void cleanup() { closeAllWindows(); }

  void choosingTheFolderCountsEveryPictureName() {
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, hostile_.path());
    // Links, the folder named like a picture and the odd names count like any picture.
    QCOMPARE(window.arrFiles.size(), hostileEntries().size());
    for (const HostileEntry& entry : hostileEntries()) {
      QVERIFY2(findByNativeName(window, entry.name), entry.name.constData());
    }
    QCOMPARE(window.lblDice()->Text(),
             QStringLiteral("Ziehe ein Bild aus %1 Bildern").arg(hostileEntries().size()));
    // The prompt file that is a folder is reported once and gives no prompts.
    QCOMPARE(dialogs.messages, QStringList{kPromptFileUnreadable});
    QVERIFY(window.arrText.isEmpty());
    QVERIFY(!window.cbTextImpuls()->Enabled());
  }

  void everyPictureIsShownOrReportedWithinTheBound_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Outcome>("outcome");
    for (const HostileEntry& entry : hostileEntries()) {
      QTest::newRow(QByteArray(entry.name).replace('\n', "\\n").constData())
          << entry.name << entry.outcome;
    }
  }

  void everyPictureIsShownOrReportedWithinTheBound() {
    QFETCH(QByteArray, name);
    QFETCH(Outcome, outcome);
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, hostile_.path());
    dialogs.messages.clear();
    const FolderItem* file = findByNativeName(window, name);
    QVERIFY(file);

    // A good picture first, so that a failed draw can be seen to keep it.
    window.mFile = FolderItem::FromPath(good_.writeImage(QStringLiteral("gut.png"), 30, 20));
    window.ShowPic();
    const std::shared_ptr<Picture> before = window.cnv()->Backdrop();
    QVERIFY(before);

    window.mFile = *file;
    QElapsedTimer clock;
    clock.start();
    window.ShowPic();
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed <= kDrawBoundMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));

    if (outcome == Outcome::Message) {
      QCOMPARE(dialogs.messages, QStringList{cannotOpen(file->Name())});
      QCOMPARE(window.cnv()->Backdrop(), before);
    } else {
      QCOMPARE(dialogs.messages, QStringList{});
      const std::shared_ptr<Picture> shown = window.cnv()->Backdrop();
      QVERIFY(shown && shown != before);
      QVERIFY(shown->Width() <= window.cnv()->width() && shown->Height() <= window.cnv()->height());
      QVERIFY(!grabImage(window.cnv()).isNull());
    }
  }

  void oddPromptFilesAreReadAndPaintedOverAPicture_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("prompts");

    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xef\xbb\xbfHaus|Wer wohnt hier?\nBaum\n") << qsizetype(2);
    QTest::newRow("Windows-1252") << QByteArray(
                                         "\x84Wer wohnt hier?\x93 \x96 Stra\xdf"
                                         "e|\x80\n")
                                  << qsizetype(1);
    QTest::newRow("CR LF") << QByteArray("A|a\r\n\r\nB\r\n") << qsizetype(3);
    // 50 MB in 100-byte lines: no size limit, and no hang.
    QByteArray large;
    const QByteArray line = QByteArray(89, 'x') + "|zweite\n\n";
    large.reserve(50 * 1024 * 1024);
    while (large.size() + line.size() <= 50 * 1024 * 1024) large.append(line);
    QTest::newRow("50 MB") << large << large.size() / line.size();
  }

  void oddPromptFilesAreReadAndPaintedOverAPicture() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, prompts);
    TempFolder folder;
    folder.write(QStringLiteral("Textimpulse.txt"), bytes);
    folder.writeImage(QStringLiteral("bild.jpg"), 300, 200);
    bytes.clear();

    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, folder.path());
    QCOMPARE(dialogs.messages, QStringList{});
    QCOMPARE(window.arrText.size(), prompts);
    window.btnDice()->click();
    window.cbTextImpuls()->SetValue(true);
    for (int paint = 0; paint < 3; ++paint) QVERIFY(!grabImage(window.cnv()).isNull());
  }

  // The next press's picture is prepared on a worker thread from whatever the entry is: the
  // preparation ends within the bound and says nothing, and the press then shows the picture
  // or the message, as a draw on demand does.
  void everyEntryIsPreparedWithinTheBoundAndReportedAtThePress_data() {
    everyPictureIsShownOrReportedWithinTheBound_data();
  }

  void everyEntryIsPreparedWithinTheBoundAndReportedAtThePress() {
    QFETCH(QByteArray, name);
    QFETCH(Outcome, outcome);
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, hostile_.path());
    const FolderItem* file = findByNativeName(window, name);
    QVERIFY(file);
    window.arrFiles = {*file};
    window.btnDice()->click();  // draws the entry and prepares it for the next press
    dialogs.messages.clear();

    const bool prepared = QTest::qWaitFor(
        [] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, kDrawBoundMs);
    QVERIFY2(prepared, "the preparation did not end within the bound");
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.messages, QStringList{});

    window.btnDice()->click();
    if (outcome == Outcome::Message) {
      QCOMPARE(dialogs.messages, QStringList{cannotOpen(file->Name())});
    } else {
      QCOMPARE(dialogs.messages, QStringList{});
      QCOMPARE(window.mFile->Name(), file->Name());
      QVERIFY(window.cnv()->Backdrop());
    }
  }

 private:
  TempFolder hostile_;
  TempFolder good_;
};

QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"
