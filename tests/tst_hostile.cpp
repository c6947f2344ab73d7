// Whatever a writer's folder holds: damaged, odd and oversized pictures, things that only
// look like pictures by name, links that lead nowhere, names that are no valid text, and
// prompt files in every shape. Each draw ends promptly in a shown picture or the clear
// message; nothing crashes or hangs.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "framework/BackgroundJob.h"
#include "framework/DecodePlan.h"
#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/DesktopLabel.h"
#include "framework/Picture.h"
#include "framework/ResourceFolder.h"
#include "framework/TextInputStream.h"
#include "support/PictureBytes.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

// The bounds catch a draw that is stuck (a read waiting for a writer, a file without end, a
// decode of gigabytes), not a slow one: they hold for a sanitizer build on a machine busy
// with other work. How fast a draw is belongs to the bench.
constexpr qint64 kDrawBoundMs = 30000;
// Pictures of tens of megapixels even when read reduced (a header claiming 60000 × 60000 read
// at an eighth, a progressive 12000 × 8000, whose every coefficient is decoded) take real
// work, as much as they would if they were real.
constexpr qint64 kLargeDecodeBoundMs = 60000;

// Opening a file that is no file, or refusing one, never waits.
constexpr qint64 kSpecialFileBoundMs = kDrawBoundMs;

// Making a device node needs root; a normal user's run skips the rows that need one.
const QByteArray kDeviceName("device.gif");
constexpr const char* kDeviceNeedsRoot = "only root can make a device node (mknod)";
// A child process that draws one large picture: a bound against a hang only.
constexpr int kProbeBoundMs = 120000;

// Blending the prompt's band may round a channel either way.
constexpr int kBandTolerance = 2;

const QString kPromptFile = QStringLiteral("Textimpulse.txt");
const QString kPromptFileUnreadable = QStringLiteral("Error accessing file.");
const QByteArray kNonUtf8Name = QByteArray("f\xe9ld.jpg");  // "féld.jpg" in Latin-1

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
  return withFrameSize(encoded(noisyImage(64, 48), "jpeg"), width, height);
}

// The same for a progressive JPEG: libjpeg keeps all its coefficients for the claimed size.
QByteArray progressiveJpegClaiming(quint16 width, quint16 height) {
  return withFrameSize(encodedProgressive(noisyImage(64, 48), "jpeg"), width, height);
}

// A baseline JPEG claiming `width` × `height` whose first scan holds one of its three
// components, so that libjpeg keeps every coefficient; two stray bytes stand before the scan
// header, which libjpeg reads past with a warning.
QByteArray multiScanJpegClaiming(quint16 width, quint16 height) {
  QByteArray jpeg = jpegClaiming(width, height);
  const qsizetype scan = jpeg.indexOf("\xff\xda");
  const qsizetype length = (quint8(jpeg[scan + 2]) << 8) | quint8(jpeg[scan + 3]);
  const QByteArray firstComponent = jpeg.mid(scan + 5, 2);
  const QByteArray spectralSelection = jpeg.mid(scan + 2 + length - 3, 3);
  const QByteArray oneComponentScan =
      QByteArray("\x00\x11\xff\xda\x00\x08\x01", 7) + firstComponent + spectralSelection;
  return jpeg.replace(scan, 2 + length, oneComponentScan);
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

void makeFifo(const QString& path) {
  if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0) qFatal("cannot make a FIFO");
}

// A character device like /dev/zero, which never ends, under a name of our choice.
void makeZeroDevice(const QString& path) {
  if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0644, makedev(1, 5)) != 0) {
    qFatal("cannot make a device node: %s", strerror(errno));
  }
}

bool mayMakeDeviceNodes() {
  static const bool may = [] {
    TempFolder probe;
    const QByteArray path = QFile::encodeName(probe.filePath(QStringLiteral("probe")));
    if (::mknod(path.constData(), S_IFCHR | 0644, makedev(1, 5)) == 0) return true;
    if (errno != EPERM) qFatal("cannot make a device node: %s", strerror(errno));
    return false;
  }();
  return may;
}

// Whether the hostile folder holds `name`: all but the device when this user may not make one.
bool isMade(const QByteArray& name) {
  return name != kDeviceName || mayMakeDeviceNodes();
}

// Puts a special file of `kind` at `path`: "fifo", "device", or "fifo-link", a link to a FIFO
// of the same name in `elsewhere` (a folder listing gives the item a link leads to). Gives
// the FIFO's path, or nothing.
QString makeSpecialFile(const QString& kind, const QString& path, const TempFolder& elsewhere) {
  if (kind == QLatin1String("fifo")) {
    makeFifo(path);
    return path;
  }
  if (kind == QLatin1String("device")) {
    makeZeroDevice(path);
    return {};
  }
  const QString target = elsewhere.filePath(QFileInfo(path).fileName());
  makeFifo(target);
  if (!QFile::link(target, path)) qFatal("cannot make a link");
  return target;
}

// Should a read of a FIFO wait for a writer after all, this writer comes after a while, so
// that the test fails on its time bound instead of hanging.
class FifoRescue {
 public:
  explicit FifoRescue(QString path) : path_(std::move(path)) {
    if (path_.isEmpty()) return;
    thread_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, kRescueAfter, [this] { return finished_; })) return;
      const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
  }
  ~FifoRescue() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  static constexpr auto kRescueAfter =
      std::chrono::milliseconds(std::max(kDrawBoundMs, kSpecialFileBoundMs)) +
      std::chrono::seconds(5);
  QString path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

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
  qint64 boundMs = kDrawBoundMs;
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
      {"claims-large.jpg", Outcome::Shown},  // 30000 × 20000
      // 60000 × 60000: read at an eighth, within the decode budget.
      {"claims-huge.jpg", Outcome::Shown, kLargeDecodeBoundMs},
      // Progressive ones whose coefficients alone exceed the decode budget, and one within it.
      {"bomb-44000.jpg", Outcome::Message},
      {"bomb-30000x20000.jpg", Outcome::Message},
      {"bomb-multi-scan.jpg", Outcome::Message},  // 30000 × 20000, scans of one component
      {"progressive-12000x8000.jpg", Outcome::Shown, kLargeDecodeBoundMs},
      // Baseline 12000 × 8000 behind a header that libjpeg reads past: 5000 comment segments,
      // 70 KB of fill bytes.
      {"comments-12000x8000.jpg", Outcome::Shown, kLargeDecodeBoundMs},
      {"fill-12000x8000.jpg", Outcome::Shown, kLargeDecodeBoundMs},
      // Large pictures that Qt reads whole or widens while reading, all within the budget.
      {"scan-a4-grey.png", Outcome::Shown},  // 4960 × 7016 at 600 dpi
      {"flat-6000.gif", Outcome::Shown},
      // A JPEG's start, then 20 GB of nothing: refused for its size before a byte is read.
      {"kamera.jpg", Outcome::Message},
      // Things that are no files: never opened in a way that can wait.
      {"fifo.jpg", Outcome::Message},
      {"fifo-target.png", Outcome::Message},  // what the link fifo-link.png leads to
      {kDeviceName, Outcome::Message},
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

void makeHostileFolder(const TempFolder& folder, const TempFolder& elsewhere) {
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
  writeByNativeName(root, "bomb-44000.jpg", progressiveJpegClaiming(44000, 44000));
  writeByNativeName(root, "bomb-30000x20000.jpg", progressiveJpegClaiming(30000, 20000));
  writeByNativeName(root, "bomb-multi-scan.jpg", multiScanJpegClaiming(30000, 20000));
  writeByNativeName(root, "progressive-12000x8000.jpg", progressiveJpegClaiming(12000, 8000));
  const QByteArray large = flatJpeg(QSize(12000, 8000), {JpegLayout::Scans::Interleaved, 3, 2, 2});
  writeByNativeName(root, "comments-12000x8000.jpg", withSegmentsBeforeFrame(large, 5000));
  writeByNativeName(root, "fill-12000x8000.jpg", withFillBeforeFrame(large, 70 * 1000));
  QImage grey(4960, 7016, QImage::Format_Grayscale8);
  grey.fill(200);
  writeByNativeName(root, "scan-a4-grey.png", encoded(grey, "png"));
  writeByNativeName(root, "flat-6000.gif", gifOfOneColour(QSize(6000, 6000), Qt::darkGreen));
  writeByNativeName(root, "kamera.jpg", "\xff\xd8");
  QFile sparse(folder.filePath(QStringLiteral("kamera.jpg")));
  if (!sparse.resize(qint64(20) << 30)) qFatal("cannot make a sparse file");
  writeByNativeName(root, "cmyk.jpg", cmykJpeg(QSize(8, 8)));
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
  makeSpecialFile(QStringLiteral("fifo"), folder.filePath(QStringLiteral("fifo.jpg")), elsewhere);
  makeFifo(elsewhere.filePath(QStringLiteral("fifo-target.png")));
  if (!QFile::link(elsewhere.filePath(QStringLiteral("fifo-target.png")),
                   folder.filePath(QStringLiteral("fifo-link.png")))) {
    qFatal("cannot make a link");
  }
  if (mayMakeDeviceNodes()) {
    makeSpecialFile(QStringLiteral("device"), folder.filePath(QString::fromLatin1(kDeviceName)),
                    elsewhere);
  }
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
  void initTestCase() { makeHostileFolder(hostile_, elsewhere_); }
  void cleanup() { closeAllWindows(); }

  void choosingTheFolderCountsEveryPictureName() {
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, hostile_.path());
    // Links, the folder named like a picture and the odd names count like any picture.
    const auto made = std::count_if(hostileEntries().begin(), hostileEntries().end(),
                                    [](const HostileEntry& entry) { return isMade(entry.name); });
    if (!mayMakeDeviceNodes()) qInfo("without %s: %s", kDeviceName.constData(), kDeviceNeedsRoot);
    QCOMPARE(window.arrFiles.size(), size_t(made));
    for (const HostileEntry& entry : hostileEntries()) {
      if (isMade(entry.name))
        QVERIFY2(findByNativeName(window, entry.name), entry.name.constData());
    }
    QCOMPARE(window.lblDice()->Text(), QStringLiteral("Ziehe ein Bild aus %1 Bildern").arg(made));
    // The prompt file that is a folder is reported once and gives no prompts.
    QCOMPARE(dialogs.messages, QStringList{kPromptFileUnreadable});
    QVERIFY(window.arrText.isEmpty());
    QVERIFY(!window.cbTextImpuls()->Enabled());
  }

  void everyPictureIsShownOrReportedWithinTheBound_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<qint64>("boundMs");
    for (const HostileEntry& entry : hostileEntries()) {
      QTest::newRow(QByteArray(entry.name).replace('\n', "\\n").constData())
          << entry.name << entry.outcome << entry.boundMs;
    }
  }

  void everyPictureIsShownOrReportedWithinTheBound() {
    QFETCH(QByteArray, name);
    QFETCH(Outcome, outcome);
    QFETCH(qint64, boundMs);
    if (!isMade(name)) QSKIP(kDeviceNeedsRoot);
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
    FifoRescue rescue(hostile_.filePath(QStringLiteral("fifo.jpg")));
    FifoRescue rescueTarget(elsewhere_.filePath(QStringLiteral("fifo-target.png")));
    QElapsedTimer clock;
    clock.start();
    window.ShowPic();
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed <= boundMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));

    if (outcome == Outcome::Message) {
      QCOMPARE(dialogs.messages, QStringList{cannotOpen(file->Name())});
      QCOMPARE(window.cnv()->Backdrop(), before);
    } else {
      QCOMPARE(dialogs.messages, QStringList{});
      const std::shared_ptr<Picture> shown = window.cnv()->Backdrop();
      QVERIFY(shown && shown != before);
      QVERIFY(shown->Width() <= window.cnv()->width() && shown->Height() <= window.cnv()->height());
      // The canvas paints the new picture's own pixels.
      const QImage painted = grabImage(window.cnv());
      const QPoint middle(int(shown->Width() / 2), int(shown->Height() / 2));
      VERIFY_SHOWS(painted, middle, shown->Render().pixelColor(middle), 0);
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
    // A file right at the size limit, in 100-byte lines, is read whole.
    QByteArray large;
    const QByteArray line = QByteArray(89, 'x') + "|zweite\n\n";
    large.reserve(TextInputStream::kMaxBytes);
    while (large.size() + line.size() <= TextInputStream::kMaxBytes) large.append(line);
    large.append(QByteArray(TextInputStream::kMaxBytes - large.size(), 'y'));
    QTest::newRow("at the size limit") << large << large.size() / line.size() + 1;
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
    // The prompt's band lies over the picture's bottom, right of where its text can reach.
    const std::shared_ptr<Picture> shown = window.cnv()->Backdrop();
    const QPoint band(int(shown->Width()) - 3, int(shown->Height()) - 3);
    const QColor banded = bandOver(shown->Render().pixelColor(band));
    for (int paint = 0; paint < 3; ++paint) {
      VERIFY_SHOWS(grabImage(window.cnv()), band, banded, kBandTolerance);
    }
  }

  // A prompt file or the music that is no file, or a prompt file too large to be a person's
  // prompts, ends at once like any file that cannot be read; the window goes on answering.
  void specialOrOversizedFilesEndPromptly_data() {
    QTest::addColumn<QString>("place");  // "prompts" or "music"
    QTest::addColumn<QString>("kind");
    for (const char* place : {"prompts", "music"}) {
      for (const char* kind : {"fifo", "fifo-link", "device"}) {
        QTest::addRow("%s %s", place, kind) << place << kind;
      }
    }
    QTest::newRow("prompts one byte over the limit") << "prompts"
                                                     << "over-limit";
    QTest::newRow("prompts 2 GB sparse") << "prompts"
                                         << "sparse-2gb";
  }

  void specialOrOversizedFilesEndPromptly() {
    QFETCH(QString, place);
    QFETCH(QString, kind);
    if (kind == QLatin1String("device") && !mayMakeDeviceNodes()) QSKIP(kDeviceNeedsRoot);
    TempFolder folder;
    folder.writeImage(QStringLiteral("bild.jpg"), 300, 200);
    const QString name =
        place == QLatin1String("music") ? QStringLiteral("Handpan 2minutes.mp3") : kPromptFile;
    const QString path = folder.filePath(name);
    TempFolder elsewhere;
    QString fifo;
    if (kind == QLatin1String("over-limit")) {
      folder.write(name, QByteArray(TextInputStream::kMaxBytes + 1, 'x'));
    } else if (kind == QLatin1String("sparse-2gb")) {
      // Holes cost no disk: 2 GB of nothing but zero bytes, no line break anywhere.
      QFile sparse(path);
      QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(2) << 30));
    } else {
      fifo = makeSpecialFile(kind, path, elsewhere);
    }
    FifoRescue rescue(fifo);

    ScriptedDialogs dialogs;
    QElapsedTimer clock;
    clock.start();
    if (place == QLatin1String("music")) {
      SpecialFolder::SetResourceFolder(FolderItem::FromPath(folder.path()));
      wStart& window = openMainWindow();
      SpecialFolder::SetResourceFolder(std::nullopt);
      QVERIFY(!window.mySound);
    } else {
      wStart& window = openMainWindow();
      chooseFolder(window, dialogs, folder.path());
      QCOMPARE(dialogs.messages, QStringList{kPromptFileUnreadable});
      QVERIFY(window.arrText.isEmpty());
      QCOMPARE(window.arrFiles.size(), size_t(1));
    }
    QVERIFY2(clock.elapsed() <= kSpecialFileBoundMs, qPrintable(QString::number(clock.elapsed())));
  }

  // Each decode runs in a process of its own, whose peak memory shows what the decode took.
  void decodeKeepsToItsMemoryBudget_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("shown");
    QTest::newRow("progressive 44000 x 44000") << QByteArray("bomb-44000.jpg") << false;
    QTest::newRow("progressive 30000 x 20000") << QByteArray("bomb-30000x20000.jpg") << false;
    QTest::newRow("multi-scan 30000 x 20000") << QByteArray("bomb-multi-scan.jpg") << false;
    QTest::newRow("progressive 12000 x 8000") << QByteArray("progressive-12000x8000.jpg") << true;
    QTest::newRow("5000 comments, 12000 x 8000") << QByteArray("comments-12000x8000.jpg") << true;
    QTest::newRow("70 KB of fill, 12000 x 8000") << QByteArray("fill-12000x8000.jpg") << true;
    QTest::newRow("grey PNG 4960 x 7016") << QByteArray("scan-a4-grey.png") << true;
    QTest::newRow("GIF 6000 x 6000") << QByteArray("flat-6000.gif") << true;
  }

  void decodeKeepsToItsMemoryBudget() {
    QFETCH(QByteArray, name);
    QFETCH(bool, shown);
    QProcess probe;
    probe.start(binPath(QStringLiteral("kelvarin_decode_probe")),
                {hostile_.filePath(QString::fromUtf8(name)), QStringLiteral("1240"),
                 QStringLiteral("622")});
    QVERIFY(probe.waitForFinished(60000));
    const QString report = QString::fromUtf8(probe.readAllStandardOutput());
    QCOMPARE(report.startsWith(QLatin1String("shown")), shown);
    const QRegularExpressionMatch peak =
        QRegularExpression(QStringLiteral("peak-kib (\\d+)")).match(report);
    const QRegularExpressionMatch time =
        QRegularExpression(QStringLiteral("decode-ms (\\d+)")).match(report);
    QVERIFY2(peak.hasMatch() && time.hasMatch(), qPrintable(report));
    QVERIFY2(peak.captured(1).toLongLong() * 1024 <= kDecodeBudgetBytes, qPrintable(report));
    if (!shown) QVERIFY2(time.captured(1).toLongLong() <= kSpecialFileBoundMs, qPrintable(report));
  }

  // A press that cannot use the running preparation cancels it: decodes run one at a time, so
  // the press takes no more memory than a draw on demand and the picture it then holds.
  void pressBesideAPreparationTakesTheMemoryOfOneDraw_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("progressive 12000 x 8000") << QByteArray("progressive-12000x8000.jpg");
    QTest::newRow("grey PNG 4960 x 7016") << QByteArray("scan-a4-grey.png");
  }

  void pressBesideAPreparationTakesTheMemoryOfOneDraw() {
    QFETCH(QByteArray, name);
    TempFolder single;
    QVERIFY(QFile::link(hostile_.filePath(QString::fromUtf8(name)),
                        single.filePath(QString::fromUtf8(name))));
    const auto peakOfAPress = [&](const QString& when) -> qint64 {
      QProcess probe;
      probe.start(binPath(QStringLiteral("kelvarin_press_probe")), {single.path(), when});
      if (!probe.waitForFinished(kProbeBoundMs)) return -1;
      const QString report = QString::fromUtf8(probe.readAllStandardOutput());
      const QRegularExpressionMatch peak =
          QRegularExpression(QStringLiteral("^shown\npeak-kib (\\d+)")).match(report);
      if (!peak.hasMatch()) qWarning("%s: %s", qPrintable(when), qPrintable(report));
      return peak.hasMatch() ? peak.captured(1).toLongLong() * 1024 : -1;
    };
    const qint64 alone = peakOfAPress(QStringLiteral("alone"));
    const qint64 beside = peakOfAPress(QStringLiteral("beside"));
    QVERIFY(alone > 0 && beside > 0);
    // The fitted picture at the probe's canvas of 1440 × 822, and what the allocator keeps of a
    // large decode from one to the next.
    constexpr qint64 kFittedBytes = qint64(1440) * 822 * 4;
    const qint64 slack = alone / 20;
    QVERIFY2(beside <= alone + kFittedBytes + slack,
             qPrintable(QStringLiteral("%1 MiB beside a preparation, %2 MiB alone")
                            .arg(beside >> 20)
                            .arg(alone >> 20)));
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
    QFETCH(qint64, boundMs);
    if (!isMade(name)) QSKIP(kDeviceNeedsRoot);
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    chooseFolder(window, dialogs, hostile_.path());
    const FolderItem* file = findByNativeName(window, name);
    QVERIFY(file);
    window.arrFiles = {*file};
    window.btnDice()->click();  // draws the entry and prepares it for the next press
    dialogs.messages.clear();

    const bool prepared =
        QTest::qWaitFor([] { return BackgroundJob::Running() == 0; }, int(boundMs));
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
  TempFolder elsewhere_;  // what some of the hostile folder's links lead to
  TempFolder good_;
};

QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"
