#include "PictureBytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace {

QByteArray write(const QImage& image, const char* format, int quality, bool progressive) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  if (!writer.write(image)) {
    qFatal("cannot encode a %s: %s", format, qPrintable(writer.errorString()));
  }
  return bytes;
}

}  // namespace

QByteArray encoded(const QImage& image, const char* format, int quality) {
  return write(image, format, quality, false);
}

QByteArray encodedProgressive(const QImage& image, const char* format) {
  return write(image, format, -1, true);
}

QByteArray bigEndian16(quint16 value) {
  QByteArray bytes(2, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

QByteArray bigEndian32(quint32 value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= quint8(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
  const QByteArray typed = QByteArray(type, 4) + data;
  return bigEndian32(quint32(data.size())) + typed + bigEndian32(crc32(typed));
}

QByteArray interlacedPngClaiming(quint32 width, quint32 height) {
  // 8 bits a channel, true colour, deflate, adaptive filters, Adam7.
  const QByteArray header =
      bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x02\0\0\x01", 5);
  // qCompress puts the uncompressed size before the zlib stream.
  const QByteArray zlib = qCompress(QByteArray(1 + 3 * qsizetype(width), '\0')).mid(4);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) +
         pngChunk("IEND", {});
}

QByteArray withPngSize(QByteArray png, quint32 width, quint32 height) {
  // The header chunk comes first: its length, type and 13 bytes of data, then its checksum.
  const qsizetype chunk = png.indexOf("IHDR") - 4;
  const QByteArray rest = png.mid(chunk + 16, 5);  // depth, colour type and the rest
  return png.replace(chunk, 25, pngChunk("IHDR", bigEndian32(width) + bigEndian32(height) + rest));
}

QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation) {
  // A big-endian TIFF block with one directory of one entry: orientation, SHORT, 1 value.
  const QByteArray tiff = QByteArray("MM\0\x2A", 4) + bigEndian32(8) + bigEndian16(1) +
                          bigEndian16(0x0112) + bigEndian16(3) + bigEndian32(1) +
                          bigEndian16(orientation) + bigEndian16(0) + bigEndian32(0);
  const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
  const QByteArray app1 =
      QByteArray("\xFF\xE1", 2) + bigEndian16(quint16(2 + payload.size())) + payload;
  return jpeg.left(2) + app1 + jpeg.mid(2);
}

namespace {

// The bytes of one row of a picture of one colour: a filter byte of 0, then the same pixel
// `width` times, packed as the layout asks.
QByteArray flatPngRow(int width, const PngLayout& layout, const QByteArray& pixel) {
  QByteArray row(1, '\0');
  if (layout.bitDepth >= 8) {
    row.reserve(1 + width * pixel.size());
    for (int x = 0; x < width; ++x) row.append(pixel);
    return row;
  }
  // Below 8 bits one sample a pixel: fill a byte with copies of it.
  const int value = quint8(pixel[0]);
  int packed = 0;
  for (int bit = 0; bit < 8; bit += layout.bitDepth) packed = (packed << layout.bitDepth) | value;
  row.append(QByteArray((width * layout.bitDepth + 7) / 8, char(packed)));
  return row;
}

// One pixel's samples in the layout's colour type and depth.
QByteArray flatPngPixel(const PngLayout& layout, QColor color) {
  QByteArray pixel;
  const auto sample = [&](int value8) {
    if (layout.bitDepth == 16) {
      pixel.append(char(value8)).append(char(value8));
    } else if (layout.bitDepth == 8) {
      pixel.append(char(value8));
    } else {
      pixel.append(char(value8 >> (8 - layout.bitDepth)));
    }
  };
  switch (layout.colourType) {
    case 0:  // grey
      sample(color.red());
      break;
    case 2:  // true colour
      sample(color.red()), sample(color.green()), sample(color.blue());
      break;
    case 3:  // palette: every pixel is entry 0
      pixel.append('\0');
      break;
    case 4:  // grey and alpha
      sample(color.red()), sample(color.alpha());
      break;
    case 6:  // true colour and alpha
      sample(color.red()), sample(color.green()), sample(color.blue()), sample(color.alpha());
      break;
  }
  return pixel;
}

}  // namespace

QByteArray pngOfOneColour(QSize size, const PngLayout& layout, QColor color) {
  const QByteArray header = bigEndian32(quint32(size.width())) +
                            bigEndian32(quint32(size.height())) + char(layout.bitDepth) +
                            char(layout.colourType) + QByteArray(2, '\0') +
                            char(layout.interlaced ? 1 : 0);
  const QByteArray pixel = flatPngPixel(layout, color);
  QByteArray raw;
  // Adam7 sends seven smaller pictures one after the other; a plain picture is one pass.
  struct Pass {
    int x0, y0, dx, dy;
  };
  static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static constexpr Pass kPlain[] = {{0, 0, 1, 1}};
  const auto addPass = [&](const Pass& pass) {
    const int width = size.width() > pass.x0 ? (size.width() - pass.x0 + pass.dx - 1) / pass.dx : 0;
    const int height =
        size.height() > pass.y0 ? (size.height() - pass.y0 + pass.dy - 1) / pass.dy : 0;
    if (width == 0 || height == 0) return;
    const QByteArray row = flatPngRow(width, layout, pixel);
    for (int y = 0; y < height; ++y) raw.append(row);
  };
  if (layout.interlaced) {
    for (const Pass& pass : kAdam7) addPass(pass);
  } else {
    for (const Pass& pass : kPlain) addPass(pass);
  }
  QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
  if (layout.colourType == 3) {
    png += pngChunk("PLTE",
                    QByteArray(1, char(color.red())) + char(color.green()) + char(color.blue()));
  }
  // qCompress puts the uncompressed size before the zlib stream.
  return png + pngChunk("IDAT", qCompress(raw).mid(4)) + pngChunk("IEND", {});
}

QByteArray gifOfOneColour(QSize size, QColor color) {
  QByteArray gif("GIF89a", 6);
  gif += char(size.width() & 0xff) + QByteArray(1, char(size.width() >> 8)) +
         char(size.height() & 0xff) + char(size.height() >> 8);
  gif += QByteArray("\x80\x00\x00", 3);  // a global table of two colours
  gif += char(color.red()) + QByteArray(1, char(color.green())) + char(color.blue());
  gif += QByteArray(3, '\0');
  gif += QByteArray("\x2c\0\0\0\0", 5) + char(size.width() & 0xff) + char(size.width() >> 8) +
         char(size.height() & 0xff) + char(size.height() >> 8) + '\0';

  // LZW over indices that are all 0, with the code widths a GIF decoder expects: the width
  // grows once the next free code reaches it, and the table starts anew when it is full.
  constexpr int kMinimumCodeSize = 2;
  constexpr int kClear = 1 << kMinimumCodeSize;
  constexpr int kEnd = kClear + 1;
  constexpr int kMostCodes = 4095;
  QByteArray data;
  quint32 bits = 0;
  int bitCount = 0;
  int width = kMinimumCodeSize + 1;
  int nextCode = kEnd + 1;
  int widthLimit = 1 << width;
  const auto put = [&](int code) {
    bits |= quint32(code) << bitCount;
    bitCount += width;
    while (bitCount >= 8) {
      data.append(char(bits & 0xff));
      bits >>= 8;
      bitCount -= 8;
    }
    if (nextCode >= widthLimit && code <= kMostCodes) widthLimit = 1 << ++width;
  };
  // For one colour, the string known under code c is a run of zeros; runs[c] is its length.
  std::vector<qint64> runs(kMostCodes + 1, 0);
  const auto restart = [&] {
    width = kMinimumCodeSize + 1;
    widthLimit = 1 << width;
    nextCode = kEnd + 1;
  };
  put(kClear);
  qint64 left = qint64(size.width()) * size.height();
  runs[0] = 1;
  while (left > 0) {
    // The longest known run that fits, then the run one longer becomes known.
    int code = 0;
    for (int c = nextCode - 1; c > kEnd; --c) {
      if (runs[c] <= left) {
        code = c;
        break;
      }
    }
    put(code);
    left -= code == 0 ? 1 : runs[code];
    if (left <= 0) break;
    if (nextCode >= kMostCodes) {
      put(kClear);
      restart();
    } else {
      runs[nextCode] = (code == 0 ? 1 : runs[code]) + 1;
      ++nextCode;
    }
  }
  put(kEnd);
  if (bitCount > 0) data.append(char(bits & 0xff));

  gif += char(kMinimumCodeSize);
  for (qsizetype at = 0; at < data.size(); at += 255) {
    const QByteArray block = data.mid(at, 255);
    gif += char(block.size()) + block;
  }
  return gif + QByteArray("\0\x3b", 2);
}

namespace {

int blocksAcross(int pixels, int sampling, int mostSampling) {
  const int samples = (pixels * sampling + mostSampling - 1) / mostSampling;
  return (samples + 7) / 8;
}

// `bitCount` zero bits, the data of that many one-bit codes, padded to whole bytes.
QByteArray zeroBits(qint64 bitCount) {
  return QByteArray((bitCount + 7) / 8, '\0');
}

}  // namespace

QByteArray flatJpeg(QSize size, const JpegLayout& layout) {
  const int count = layout.components;
  QByteArray jpeg("\xff\xd8", 2);
  jpeg.append("\xff\xdb\x00\x43\x00", 5);  // one quantisation table of ones
  jpeg.append(QByteArray(64, '\x01'));
  const char frameMarker = layout.scans == JpegLayout::Scans::Progressive ? '\xc2' : '\xc0';
  jpeg.append('\xff').append(frameMarker).append(bigEndian16(quint16(8 + 3 * count)));
  jpeg.append('\x08');
  jpeg.append(bigEndian16(quint16(size.height()))).append(bigEndian16(quint16(size.width())));
  jpeg.append(char(count));
  const int firstSampling = layout.firstH << 4 | layout.firstV;
  for (int id = 1; id <= count; ++id) {
    jpeg.append(char(id)).append(char(id == 1 ? firstSampling : 0x11)).append('\0');
  }
  // DC and AC tables with one symbol each: "no change" and "end of block", one bit apiece.
  const QByteArray oneCode = QByteArray("\x01", 1) + QByteArray(15, '\0') + QByteArray(1, '\0');
  jpeg.append("\xff\xc4\x00\x14\x00", 5).append(oneCode);
  jpeg.append("\xff\xc4\x00\x14\x10", 5).append(oneCode);
  const auto scanHeader = [](int first, int last, bool acToo) {
    QByteArray header("\xff\xda", 2);
    header.append(bigEndian16(quint16(6 + 2 * (last - first + 1))));
    header.append(char(last - first + 1));
    for (int id = first; id <= last; ++id) header.append(char(id)).append('\0');
    return header.append('\0').append(acToo ? '\x3f' : '\0').append('\0');
  };
  // A block holds a DC code and, outside a progressive DC scan, an end-of-block code.
  const qint64 mcusAcross = blocksAcross(size.width(), 1, layout.firstH);
  const qint64 mcusDown = blocksAcross(size.height(), 1, layout.firstV);
  switch (layout.scans) {
    case JpegLayout::Scans::Interleaved:
    case JpegLayout::Scans::Progressive: {
      const bool progressive = layout.scans == JpegLayout::Scans::Progressive;
      const qint64 blocksPerMcu = qint64(layout.firstH) * layout.firstV + (count - 1);
      jpeg.append(scanHeader(1, count, !progressive));
      jpeg.append(zeroBits(mcusAcross * mcusDown * blocksPerMcu * (progressive ? 1 : 2)));
      break;
    }
    case JpegLayout::Scans::OnePerComponent:
      for (int id = 1; id <= count; ++id) {
        const int h = id == 1 ? layout.firstH : 1;
        const int v = id == 1 ? layout.firstV : 1;
        const qint64 blocks = qint64(blocksAcross(size.width(), h, layout.firstH)) *
                              blocksAcross(size.height(), v, layout.firstV);
        jpeg.append(scanHeader(id, id, true)).append(zeroBits(blocks * 2));
      }
      break;
  }
  jpeg.append("\xff\xd9", 2);
  return jpeg;
}

QByteArray cmykJpeg(QSize size) {
  // Adobe's marker: CMYK stored as such (transform 0).
  const QByteArray adobe(
      "\xff\xee\x00\x0e"
      "Adobe\x00\x64\x00\x00\x00\x00\x00",
      16);
  return flatJpeg(size, {JpegLayout::Scans::Interleaved, 4}).insert(2, adobe);
}

QByteArray withSegmentsBeforeFrame(const QByteArray& jpeg, int comments) {
  QByteArray segments;
  for (int i = 0; i < comments; ++i) segments.append("\xff\xfe\x00\x04ok", 6);
  return QByteArray(jpeg).insert(2, segments);
}

QByteArray withFillBeforeFrame(const QByteArray& jpeg, qsizetype fillBytes) {
  qsizetype frame = jpeg.indexOf("\xff\xc0");
  if (frame < 0) frame = jpeg.indexOf("\xff\xc2");
  if (frame < 0) qFatal("no frame header in the JPEG");
  return QByteArray(jpeg).insert(frame, QByteArray(fillBytes, '\xff'));
}

QByteArray withFrameSize(QByteArray jpeg, quint16 width, quint16 height) {
  // The first start-of-frame marker of any kind: C0 to CF but for C4, C8 and CC.
  for (qsizetype at = jpeg.indexOf('\xff'); at >= 0 && at + 9 < jpeg.size();
       at = jpeg.indexOf('\xff', at + 1)) {
    const quint8 marker = quint8(jpeg[at + 1]);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      return jpeg.replace(at + 5, 4, bigEndian16(height) + bigEndian16(width));
    }
  }
  qFatal("no frame header in the JPEG");
}
