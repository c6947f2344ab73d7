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
