#include "framework/Picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <utility>

#include "framework/DecodePlan.h"
#include "framework/DecodeSlot.h"
#include "framework/Exceptions.h"
#include "framework/Graphics.h"
#include "framework/PictureStream.h"
#include "framework/ResourceFolder.h"

namespace {

// The bytes read before a reader looks at a file: every format's signature and, for all but
// unusual JPEGs, the whole header.
constexpr qint64 kHeadBytes = 64 * 1024;

}  // namespace

// Where an opened picture's bytes come from: memory, or a file that is read as it is decoded.
// Only the file's head is held, read before any reader of Qt's looks at it, so that finding
// the format (which Qt does under a lock all image readers share) never waits for a file. The
// file stays open from the opening to the first decode; a later decode opens it anew.
struct Picture::Source {
  std::optional<FolderItem> file;
  QByteArray head;  // a file's first bytes, or all the bytes of a picture made from data
  std::shared_ptr<QFile> open;
  qint64 size = 0;
  QByteArray format;  // as named to Qt's readers, found when the picture is opened

  // Opens the file and reads its head; false when it cannot be read, is larger than
  // kMaxFileBytes or `stop` asks the read to end.
  bool OpenFile(const std::stop_token& stop) {
    try {
      std::shared_ptr<QFile> opened = file->OpenForReading();
      size = opened->size();
      if (size > kMaxFileBytes || stop.stop_requested()) return false;
      head = opened->read(std::min(size, kHeadBytes));
      if (opened->error() != QFileDevice::NoError || stop.stop_requested()) return false;
      open = std::move(opened);
      return true;
    } catch (const IOException&) {
      return false;
    }
  }

  PictureStream Stream(std::stop_token stop, PictureStream::FileWait fileWait = {}) const {
    return {head, open, size, std::move(stop), std::move(fileWait)};
  }

  // After a decode: a file is not held open, nor its head kept, while its picture is shown.
  void LetTheFileGo() {
    if (!file) return;
    open.reset();
    head.clear();
  }
};

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// The format the bytes announce, named to the reader so that it reads nothing to find it.
QByteArray formatOf(const PictureFacts& facts) {
  switch (facts.kind) {
    case PictureFacts::Kind::Jpeg:
      return QByteArrayLiteral("jpeg");
    case PictureFacts::Kind::Png:
      return QByteArrayLiteral("png");
    case PictureFacts::Kind::Gif:
      return QByteArrayLiteral("gif");
    case PictureFacts::Kind::Other:
      break;
  }
  return {};
}

void prepare(QImageReader& reader, const QByteArray& format) {
  reader.setFormat(format);
  reader.setAutoTransform(true);
}

// Qt's own default (128 MB) would refuse pictures that fit the decode budget, such as a grey
// scan that Qt widens to 32 bits while reading; each decode is held to the budget before it
// starts. The limit is process-wide, so it is set once, as the application starts.
void allowTheDecodeBudget() {
  QImageReader::setAllocationLimit(int(kDecodeBudgetBytes / kMiB));
}
Q_COREAPP_STARTUP_FUNCTION(allowTheDecodeBudget)

bool rotatesQuarter(QImageIOHandler::Transformations t) {
  return t.testFlag(QImageIOHandler::TransformationRotate90);
}

// Qt's smooth scaling keeps palette and one-bit formats and loses their colours on the way
// (a shrunk one-bit picture comes out black and white), and it averages 32-bit pixels best:
// every picture is widened to full colour before it is scaled.
QImage inFullColour(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return image;
    default:
      return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
  }
}

QImage smoothlyScaled(const QImage& image, QSize size) {
  return inFullColour(image).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

qreal displayPixelRatio() {
  return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

}  // namespace

Picture::Picture(qint64 width, qint64 height, int depth) {
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
    throw OutOfBoundsException(
        QStringLiteral("A picture of %1 × %2 cannot be made.").arg(width).arg(height));
  }
  Q_UNUSED(depth);  // every new picture holds 32-bit pixels with alpha
  width_ = width;
  height_ = height;
  const qreal ratio = displayPixelRatio();
  pixels_ =
      QImage(qRound(width * ratio), qRound(height * ratio), QImage::Format_ARGB32_Premultiplied);
  if (pixels_.isNull()) {
    throw OutOfBoundsException(
        QStringLiteral("Not enough memory for a picture of %1 × %2.").arg(width).arg(height));
  }
  pixels_.setDevicePixelRatio(ratio);
  pixels_.fill(Qt::transparent);
}

std::shared_ptr<Picture> Picture::FromSource(std::shared_ptr<Source> source, std::stop_token stop) {
  PictureStream device = source->Stream(stop);
  source->format = formatOf(ReadPictureFacts(device));
  if (source->format.isEmpty()) {
    // Qt tries each of its formats on the bytes under a lock that all image readers share; a
    // plug-in that looks past the head would wait there for the file. It sees the head only.
    PictureStream head(source->head, nullptr, 0, std::move(stop));
    source->format = QImageReader::imageFormat(&head);
    if (source->format.isEmpty()) return nullptr;
  }
  QImageReader reader(&device);
  prepare(reader, source->format);
  if (!reader.canRead()) return nullptr;
  QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return nullptr;
  if (rotatesQuarter(reader.transformation())) size.transpose();
  std::shared_ptr<Picture> picture(new Picture);
  picture->width_ = size.width();
  picture->height_ = size.height();
  picture->source_ = std::move(source);
  return picture;
}

std::shared_ptr<Picture> Picture::Open(const FolderItem& file, std::stop_token stop) {
  auto source = std::make_shared<Source>();
  source->file = file;
  if (!source->OpenFile(stop)) return nullptr;
  return FromSource(std::move(source), std::move(stop));
}

std::shared_ptr<Picture> Picture::FromData(QByteArray data) {
  auto source = std::make_shared<Source>();
  source->size = data.size();
  source->head = std::move(data);
  return FromSource(std::move(source), {});
}

std::shared_ptr<Picture> Picture::OpenFromApp(const QString& name) {
  // Pictures kept by a bare name are the PNG files of the resources folder.
  return OpenFilesFromApp({name + QStringLiteral(".png")});
}

std::shared_ptr<Picture> Picture::OpenFilesFromApp(const QStringList& fileNames) {
  for (const QString& name : fileNames) {
    const std::optional<FolderItem> file = SpecialFolder::Resource(name);
    if (!file) continue;
    if (auto picture = Open(*file)) return picture;
  }
  return nullptr;
}

::Graphics Picture::Graphics() {
  if (pixels_.isNull()) {
    throw RuntimeException(QStringLiteral("An opened picture cannot be drawn into."));
  }
  return ::Graphics(pixels_, QSize(int(width_), int(height_)));
}

QImage Picture::Render() const {
  if (!pixels_.isNull()) return pixels_;
  return Render(QSize(int(width_), int(height_)));
}

QImage Picture::Render(QSize pixelSize, std::stop_token stop) const {
  if (pixelSize.isEmpty()) {
    throw OutOfBoundsException(QStringLiteral("A picture cannot be drawn at an empty size."));
  }
  if (!pixels_.isNull()) {
    if (pixels_.size() == pixelSize) return pixels_;
    return smoothlyScaled(pixels_, pixelSize);
  }
  try {
    return Decode(pixelSize, std::move(stop));
  } catch (const std::bad_alloc&) {
    throw UnsupportedFormatException(QStringLiteral("Not enough memory to decode the picture."));
  }
}

QImage Picture::Decode(QSize pixelSize, std::stop_token stop) const {
  if (source_->file && !source_->open && !source_->OpenFile(stop)) {
    throw UnsupportedFormatException(QStringLiteral("The picture's file cannot be read."));
  }
  struct FileLetGo {
    Source& source;
    ~FileLetGo() { source.LetTheFileGo(); }
  } letGo{*source_};
  DecodeSlot oneAtATime(stop);
  PictureStream device =
      source_->Stream(stop, [&oneAtATime](bool waiting) { oneAtATime.WaitingForFile(waiting); });
  // Read again rather than kept from the opening: the budget is held to the bytes decoded
  // now, and a file opened anew may have changed since.
  const PictureFacts facts = ReadPictureFacts(device);
  QImageReader reader(&device);
  prepare(reader, source_->format);
  // The reader scales in the stored orientation and turns the picture upright afterwards.
  QSize stored = pixelSize;
  if (rotatesQuarter(reader.transformation())) stored.transpose();
  const DecodePlan plan = PlanDecode(facts, reader.size(), stored);
  if (plan.peakBytes > kDecodeBudgetBytes) {
    throw UnsupportedFormatException(
        QStringLiteral("Decoding the picture would take %1 MiB, more than the %2 MiB allowed.")
            .arg(plan.peakBytes / kMiB)
            .arg(kDecodeBudgetBytes / kMiB));
  }
  if (plan.readSize.isValid()) reader.setScaledSize(plan.readSize);
  QImage image = reader.read();
  if (stop.stop_requested()) {
    throw UnsupportedFormatException(QStringLiteral("The decode was cancelled."));
  }
  if (image.isNull()) {
    throw UnsupportedFormatException(reader.errorString());
  }
  if (image.size() != pixelSize) return smoothlyScaled(image, pixelSize);
  return inFullColour(image);
}

std::shared_ptr<Picture> Picture::FromPixels(QImage pixels) {
  if (pixels.isNull()) return nullptr;
  std::shared_ptr<Picture> picture(new Picture);
  picture->width_ = qRound(pixels.width() / pixels.devicePixelRatio());
  picture->height_ = qRound(pixels.height() / pixels.devicePixelRatio());
  picture->pixels_ = std::move(pixels);
  return picture;
}
