#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <stop_token>

#include "framework/FolderItem.h"

class Graphics;

// A picture of Width × Height points. It is either opened from a file or from bytes, where
// only the header is read and the pixels are decoded when the picture is drawn (at the size
// it is drawn at), or a new picture with pixels of its own that a Graphics draws into.
class Picture {
 public:
  static constexpr qint64 kMaxSide = 32767;
  // The largest picture file that is opened, far above any camera's or scanner's: it bounds
  // how long a decode may read. A larger file is refused like one that cannot be read.
  static constexpr qint64 kMaxFileBytes = qint64(256) * 1024 * 1024;

  // A new, transparent picture of `width` × `height` points and colour depth 32, holding as
  // many pixels per point as the display has. A side outside 1 to 32767 raises
  // OutOfBoundsException.
  Picture(qint64 width, qint64 height, int depth);

  // The picture in `file` (PNG, GIF or JPEG, told by content), or null when the file cannot
  // be read, is larger than kMaxFileBytes or is no picture. Reads the file's header (a read
  // that `stop` asks to end gives null); the pixels are decoded when drawn. The
  // orientation a camera recorded is applied, so the size is the upright one.
  static std::shared_ptr<Picture> Open(const FolderItem& file, std::stop_token stop = {});
  static std::shared_ptr<Picture> FromData(QByteArray data);
  // One of the program's own pictures from its resources folder, or null.
  static std::shared_ptr<Picture> OpenFromApp(const QString& name);
  static std::shared_ptr<Picture> OpenFilesFromApp(const QStringList& fileNames);
  // A picture that holds `pixels` (at their device pixel ratio), or null for a null image.
  static std::shared_ptr<Picture> FromPixels(QImage pixels);

  qint64 Width() const { return width_; }
  qint64 Height() const { return height_; }
  bool HasPixels() const { return !pixels_.isNull(); }
  // The pixels of a new picture (with its device pixel ratio).
  const QImage& Pixels() const { return pixels_; }

  // Draws into the pixels of a new picture.
  ::Graphics Graphics();

  // The whole picture as `pixelSize` device pixels, upright and in full colour, resampled with
  // an averaging filter; an opened picture is decoded at reduced size where its format allows
  // it. Raises UnsupportedFormatException when the pixels cannot be decoded or would need more
  // memory than kDecodeBudgetBytes, or when `stop` asks the decode to end. Decodes run one at
  // a time in the whole program (see DecodeSlot). One picture is drawn by one thread at a time.
  QImage Render(QSize pixelSize, std::stop_token stop = {}) const;
  // The whole picture at its own size.
  QImage Render() const;

 private:
  struct Source;
  Picture() = default;
  static std::shared_ptr<Picture> FromSource(std::shared_ptr<Source> source, std::stop_token stop);
  // Reads an opened picture's file at the best size for `pixelSize`, within the decode budget.
  QImage Decode(QSize pixelSize, std::stop_token stop) const;

  qint64 width_ = 0;
  qint64 height_ = 0;
  QImage pixels_;
  std::shared_ptr<Source> source_;
};
