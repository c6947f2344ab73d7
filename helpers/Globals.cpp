#include "helpers/Globals.h"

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

std::shared_ptr<Picture> Scale(const Picture& picture, qint64 width, qint64 height) {
  const double fh = double(height) / double(picture.Height());
  const double fw = double(width) / double(picture.Width());
  const double f = std::min(fh, fw);
  const auto w = std::max<qint64>(1, qint64(double(picture.Width()) * f));
  const auto h = std::max<qint64>(1, qint64(double(picture.Height()) * f));
  auto fitted = std::make_shared<Picture>(w, h, kDepth);
  fitted->Graphics().DrawPicture(picture, 0, 0, double(w), double(h), 0, 0, double(picture.Width()),
                                 double(picture.Height()));
  return fitted;
}

}  // namespace Globals
