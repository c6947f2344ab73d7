#pragma once

#include <QSize>
#include <QtGlobal>

class QIODevice;

// What a picture file's header says about decoding it, read from its first bytes without
// trusting any of it: a stranger's file may claim any size.
struct PictureFacts {
  enum class Kind { Other, Jpeg, Png, Gif };
  Kind kind = Kind::Other;
  QSize size;  // as the header gives it, stored orientation; invalid when unknown
  // JPEG: libjpeg keeps every coefficient of the whole picture when the file is progressive
  // or spreads its components over several scans; these are those bytes (0 otherwise, and
  // kUnknown when no frame header could be read). Segments and fill bytes before the frame
  // are read past as libjpeg does, however many; a first scan header that cannot be found
  // counts as several scans.
  static constexpr qint64 kUnknown = -1;
  qint64 jpegCoefficientBytes = 0;
  // PNG: what Qt reads row by row at a reduced size (8-bit colour, not interlaced); every
  // other PNG it reads whole, at this many bytes a pixel.
  bool pngScalesWhileReading = false;
  int pngBytesPerPixel = 4;
};

// Reads the facts from `device` at its start and leaves it at its start again.
PictureFacts ReadPictureFacts(QIODevice& device);

// How a picture is read so that it can be fitted to `target` device pixels (stored
// orientation) at its best, and the decoder's peak memory for that read.
struct DecodePlan {
  // The size to ask the reader for; invalid to read the whole picture.
  QSize readSize;
  qint64 peakBytes = 0;
};

// The most memory one draw's decode may take. A picture that would need more is refused
// before anything is allocated for it; every picture that needs less is shown.
constexpr qint64 kDecodeBudgetBytes = qint64(1) << 30;

// `fullSize` is the picture's size as the reader reports it (stored orientation).
DecodePlan PlanDecode(const PictureFacts& facts, QSize fullSize, QSize target);
