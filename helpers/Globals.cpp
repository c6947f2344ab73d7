#include "helpers/Globals.h"

#include <QGuiApplication>
#include <algorithm>

#include "framework/Graphics.h"
#include "framework/TextRoutines.h"

namespace Globals {
namespace {

const QString kSeparator = QStringLiteral(".");
const QString kPictureExtensions[] = {QStringLiteral("png"), QStringLiteral("gif"),
                                      QStringLiteral("jpg"), QStringLiteral("jpeg")};
constexpr int kDepth = 32;

}  // namespace

QString mFileExtension(const FolderItem& item) {
  return Lowercase(LastField(item.Name(), kSeparator));
}

bool isPicture(const FolderItem& item) {
  const QString extension = mFileExtension(item);
  // The extension is lower-cased already, so a plain comparison matches exactly the names a
  // comparison without regard to case would, at a fraction of its cost in a large folder.
  for (const QString& pictureExtension : kPictureExtensions) {
    if (extension == pictureExtension) return true;
  }
  return false;
}

namespace {

QSize fittedPoints(const Picture& picture, qint64 width, qint64 height) {
  const double fh = double(height) / double(picture.Height());
  const double fw = double(width) / double(picture.Width());
  const double f = std::min(fh, fw);
  const auto w = std::max<qint64>(1, qint64(double(picture.Width()) * f));
  const auto h = std::max<qint64>(1, qint64(double(picture.Height()) * f));
  return QSize(int(w), int(h));
}

}  // namespace

qreal DisplayRatio() {
  return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

FittedPixels Fit(const Picture& picture, qint64 width, qint64 height, qreal ratio,
                 std::stop_token stop) {
  FittedPixels fitted;
  fitted.points = fittedPoints(picture, width, height);
  // At least one device pixel, even on a display of less than one per point.
  const QSize pixels(std::max(1, qRound(fitted.points.width() * ratio)),
                     std::max(1, qRound(fitted.points.height() * ratio)));
  fitted.pixels = picture.Render(pixels, std::move(stop));
  fitted.pixels.setDevicePixelRatio(ratio);
  return fitted;
}

std::shared_ptr<Picture> FromFitted(const FittedPixels& fitted) {
  const qint64 width = fitted.points.width();
  const qint64 height = fitted.points.height();
  const auto allowed = [](qint64 side) { return side >= 1 && side <= Picture::kMaxSide; };
  // The fitted pixels become the new picture's own: a copy drawn into a fresh picture would
  // hold a second fitted picture's memory for nothing.
  if (allowed(width) && allowed(height)) {
    std::shared_ptr<Picture> own = Picture::FromPixels(fitted.pixels);
    if (own && own->Width() == width && own->Height() == height) return own;
  }
  // A new picture refuses sides that no picture may have.
  auto picture = std::make_shared<Picture>(width, height, kDepth);
  picture->Graphics().DrawPixels(fitted.pixels, 0, 0);
  return picture;
}

std::shared_ptr<Picture> Scale(const Picture& picture, qint64 width, qint64 height) {
  return FromFitted(Fit(picture, width, height, DisplayRatio()));
}

}  // namespace Globals
