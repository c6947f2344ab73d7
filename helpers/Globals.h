#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <stop_token>

#include "framework/FolderItem.h"
#include "framework/Picture.h"

// Picture helpers of the program: telling pictures by name, and fitting a picture.
namespace Globals {

// The lower-cased text after the last "." of the item's name; the whole name when it holds
// no ".", the empty text when it ends with one.
QString mFileExtension(const FolderItem& item);
// Whether the item's name marks a picture: extension "png", "gif", "jpg" or "jpeg".
bool isPicture(const FolderItem& item);

// A new picture that fits `width` × `height` with the aspect ratio of `picture` kept: one
// factor for both axes, sides truncated, small pictures enlarged. A side that would be
// below 1 becomes 1.
std::shared_ptr<Picture> Scale(const Picture& picture, qint64 width, qint64 height);

// The pixels Scale draws, decoded at `ratio` device pixels per point: the work of Scale that
// needs no display, so it may run on any thread. Raises what Picture::Render raises, also when
// `stop` asks the decode to end.
struct FittedPixels {
  QSize points;
  QImage pixels;
};
FittedPixels Fit(const Picture& picture, qint64 width, qint64 height, qreal ratio,
                 std::stop_token stop = {});
// A new picture holding pixels fitted at the display's pixel ratio: the picture Scale gives.
std::shared_ptr<Picture> FromFitted(const FittedPixels& fitted);
// The display's pixel ratio, which new pictures take; read on the GUI thread only.
qreal DisplayRatio();

}  // namespace Globals
