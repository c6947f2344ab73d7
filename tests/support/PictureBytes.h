#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// Picture files made in memory: pictures encoded by Qt, and the hand-made headers and blocks
// that turn them into the odd files a writer's folder may hold.

// `image` in `format`; a quality of -1 leaves the format's default.
QByteArray encoded(const QImage& image, const char* format, int quality = -1);
// `image` in `format` with a progressive scan (JPEG) at the format's default quality.
QByteArray encodedProgressive(const QImage& image, const char* format);

QByteArray bigEndian16(quint16 value);
QByteArray bigEndian32(quint32 value);
// The CRC-32 that PNG chunks carry.
quint32 crc32(const QByteArray& bytes);

// A PNG chunk: length, type, data and the checksum over type and data.
QByteArray pngChunk(const char* type, const QByteArray& data);
// A valid interlaced true-colour PNG header claiming `width` × `height`, over one row of data.
// Qt reads interlaced PNGs only whole, so the claimed size meets the allocation limit; a plain
// PNG is read scaled, row by row.
QByteArray interlacedPngClaiming(quint32 width, quint32 height);
// `png` with its header claiming `width` × `height` (checksum made anew) over its own data.
QByteArray withPngSize(QByteArray png, quint32 width, quint32 height);

// `jpeg` with an EXIF block, right after the start-of-image marker, that gives `orientation`
// (6: the camera was turned, the picture wants a quarter turn clockwise).
QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation);

// How a PNG stores its pixels: bits a sample, colour type (0 grey, 2 true colour, 3 palette,
// 4 grey and alpha, 6 true colour and alpha) and Adam7 interlacing.
struct PngLayout {
  int bitDepth = 8;
  int colourType = 2;
  bool interlaced = false;
};
// A PNG of one colour in any layout, written by hand since Qt writes only a few of them. Grey
// layouts take the colour's red part; a palette holds the one colour.
QByteArray pngOfOneColour(QSize size, const PngLayout& layout, QColor color);
// A GIF of one colour, compressed as real encoders do, so that a large one stays small.
QByteArray gifOfOneColour(QSize size, QColor color);
// How a hand-written JPEG stores its components: in one interleaved scan, one scan each, or
// progressively (one interleaved scan of the DC coefficients); the first component sampled
// `firstH` × `firstV` times as densely as the others.
struct JpegLayout {
  enum class Scans { Interleaved, OnePerComponent, Progressive };
  Scans scans = Scans::Interleaved;
  int components = 3;
  int firstH = 1;
  int firstV = 1;
};
// A JPEG written by hand in any layout, every block of every component flat (mid grey for
// three components), so that a picture of any size is small and quick to decode.
QByteArray flatJpeg(QSize size, const JpegLayout& layout);
// A CMYK JPEG written by hand, since Qt writes none: every block of every channel flat.
QByteArray cmykJpeg(QSize size);
// `jpeg` with `comments` short comment segments right after its start-of-image marker.
QByteArray withSegmentsBeforeFrame(const QByteArray& jpeg, int comments);
// `jpeg` with `fillBytes` bytes of 0xFF before its frame header's marker.
QByteArray withFillBeforeFrame(const QByteArray& jpeg, qsizetype fillBytes);
// `jpeg` with its frame header claiming `width` × `height` over its own data.
QByteArray withFrameSize(QByteArray jpeg, quint16 width, quint16 height);
