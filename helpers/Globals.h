#pragma once

#include <QString>
#include <memory>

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

}  // namespace Globals
