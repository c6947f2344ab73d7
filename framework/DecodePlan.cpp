#include "framework/DecodePlan.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kJpegBlockSide = 8;
constexpr int kMostJpegComponents = 10;        // libjpeg's limit for a frame
constexpr qint64 kJpegBytesPerBlock = 64 * 2;  // 64 coefficients of 16 bits
// What Qt's scaled JPEG read may hold at the read size: the decoded picture, a copy turned
// upright, and a copy adjusted by a pixel where the scale does not divide evenly.
constexpr double kJpegReadCopies = 3;
// A whole-picture read of another format: the decoded picture, a full-colour copy of it and,
// for an animation, the frame kept for the next one.
constexpr double kWholeReadCopies = 3;
constexpr double kFullColourBytesPerPixel = 4;
// Qt's row-by-row PNG reduction keeps three rows of four channels, one of them 32-bit.
constexpr double kPngScaledRowBytesPerPixel = 4 * (4 + 1 + 1);

quint32 bigEndian(const QByteArray& bytes, int at, int count) {
  quint32 value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | quint8(bytes[at + i]);
  return value;
}

bool isStartOfFrame(quint8 marker) {
  // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(quint8 marker) {
  return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

struct JpegComponent {
  int h = 1;
  int v = 1;
};

// The coefficient buffer libjpeg allocates for a whole picture: each component's blocks, its
// rows and columns rounded up to its sampling factors.
qint64 coefficientBytes(QSize size, const std::vector<JpegComponent>& components) {
  int hMax = 1;
  int vMax = 1;
  for (const JpegComponent& c : components) {
    hMax = std::max(hMax, c.h);
    vMax = std::max(vMax, c.v);
  }
  qint64 bytes = 0;
  for (const JpegComponent& c : components) {
    const auto roundUp = [](qint64 value, qint64 step) { return (value + step - 1) / step * step; };
    const qint64 blocksWide =
        (qint64(size.width()) * c.h + hMax * kJpegBlockSide - 1) / (hMax * kJpegBlockSide);
    const qint64 blocksHigh =
        (qint64(size.height()) * c.v + vMax * kJpegBlockSide - 1) / (vMax * kJpegBlockSide);
    bytes += roundUp(blocksWide, c.h) * roundUp(blocksHigh, c.v) * kJpegBytesPerBlock;
  }
  return bytes;
}

// Reads a device forwards through a buffer of its own, so that a header padded with any
// amount of fill bytes or tiny segments is read past at memory speed, not a call per byte.
class ForwardReader {
 public:
  explicit ForwardReader(QIODevice& device) : device_(device), buffer_(kBufferBytes) {}

  // The next byte; false at the end of the data.
  bool next(quint8& byte) {
    if (at_ == end_ && !refill()) return false;
    byte = quint8(buffer_[at_++]);
    return true;
  }

  // Moves up to the next byte of `value`, which is read next; false at the end of the data.
  bool skipUntil(quint8 value) {
    for (;;) {
      const void* found = std::memchr(buffer_.data() + at_, value, size_t(end_ - at_));
      if (found) {
        at_ = static_cast<const char*>(found) - buffer_.data();
        return true;
      }
      at_ = end_;
      if (!refill()) return false;
    }
  }

  // Moves past every byte of `value` in a row; false at the end of the data.
  bool skipWhile(quint8 value) {
    for (;;) {
      while (at_ < end_ && quint8(buffer_[at_]) == value) ++at_;
      if (at_ < end_) return true;
      if (!refill()) return false;
    }
  }

  // The next `count` bytes, fewer where the data ends.
  QByteArray read(qint64 count) {
    QByteArray bytes;
    while (count > 0 && (at_ < end_ || refill())) {
      const qint64 part = std::min(count, end_ - at_);
      bytes.append(buffer_.data() + at_, part);
      at_ += part;
      count -= part;
    }
    return bytes;
  }

  // Moves past `count` bytes; false where the data ends first.
  bool skip(qint64 count) {
    while (count > 0) {
      if (at_ == end_ && !refill()) return false;
      const qint64 part = std::min(count, end_ - at_);
      at_ += part;
      count -= part;
    }
    return true;
  }

 private:
  static constexpr qint64 kBufferBytes = 64 * 1024;

  bool refill() {
    at_ = 0;
    end_ = std::max<qint64>(0, device_.read(buffer_.data(), kBufferBytes));
    return end_ > 0;
  }

  QIODevice& device_;
  std::vector<char> buffer_;
  qint64 at_ = 0;
  qint64 end_ = 0;
};

// Reads up to the next marker code the way libjpeg does: bytes before a 0xFF are discarded
// (corrupt data it warns about and reads past), as is a stuffed 0xFF 0x00, and more 0xFF
// bytes may stand before the code as fill. False where the data ends.
bool nextJpegMarker(ForwardReader& reader, quint8& marker) {
  for (;;) {
    if (!reader.skipUntil(0xFF) || !reader.skipWhile(0xFF) || !reader.next(marker)) return false;
    if (marker != 0) return true;
  }
}

void readJpegFacts(QIODevice& device, PictureFacts& facts) {
  std::vector<JpegComponent> components;
  bool progressive = false;
  int firstScanComponents = -1;  // unknown until the first scan header is read
  if (device.seek(2)) {
    ForwardReader reader(device);
    // Like libjpeg, any number of segments may come before the first scan.
    for (;;) {
      quint8 marker = 0;
      if (!nextJpegMarker(reader, marker)) break;
      if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
      if (marker == 0xD9) break;
      quint8 high = 0;
      quint8 low = 0;
      if (!reader.next(high) || !reader.next(low)) break;
      const quint32 length = quint32(high) << 8 | low;
      if (length < 2) break;
      if (isStartOfFrame(marker)) {
        const QByteArray frame = reader.read(length - 2);
        if (frame.size() < 6) break;
        facts.size = QSize(int(bigEndian(frame, 3, 2)), int(bigEndian(frame, 1, 2)));
        progressive = isProgressive(marker);
        const int count = quint8(frame[5]);
        components.clear();
        for (int i = 0; i < count && 6 + 3 * i + 1 < frame.size(); ++i) {
          const quint8 sampling = quint8(frame[6 + 3 * i + 1]);
          components.push_back({std::max(1, sampling >> 4), std::max(1, sampling & 0x0F)});
        }
      } else if (marker == 0xDA) {
        const QByteArray scan = reader.read(1);
        if (!scan.isEmpty()) firstScanComponents = quint8(scan[0]);
        break;
      } else if (!reader.skip(length - 2)) {
        break;
      }
    }
  }
  if (components.empty()) {
    facts.jpegCoefficientBytes = PictureFacts::kUnknown;
    return;
  }
  // libjpeg keeps the whole picture's coefficients for a progressive frame, or where the
  // first scan holds fewer components than the frame. Where no scan header could be read
  // after the frame, the dearer layout is assumed.
  const bool wholePicture =
      progressive || firstScanComponents < 0 || size_t(firstScanComponents) < components.size();
  facts.jpegCoefficientBytes = wholePicture ? coefficientBytes(facts.size, components) : 0;
}

void readPngFacts(const QByteArray& head, PictureFacts& facts) {
  // Signature (8), IHDR length and type (8), then width, height, depth, colour type,
  // compression, filter and interlace.
  if (head.size() < 29 || head.mid(12, 4) != "IHDR") return;
  const quint32 width = bigEndian(head, 16, 4);
  const quint32 height = bigEndian(head, 20, 4);
  if (width > quint32(INT_MAX) || height > quint32(INT_MAX)) {
    facts.size = QSize(INT_MAX, INT_MAX);
  } else {
    facts.size = QSize(int(width), int(height));
  }
  const int depth = quint8(head[24]);
  const int colourType = quint8(head[25]);
  const bool interlaced = quint8(head[28]) != 0;
  const bool colour = colourType == 2 || colourType == 4 || colourType == 6;
  facts.pngScalesWhileReading = colour && depth == 8 && !interlaced;
  // Qt keeps 16-bit pictures at 64 bits a pixel, 8-bit colour at 32 bits, palette and grey
  // pictures at one byte or less.
  facts.pngBytesPerPixel = depth == 16 ? 8 : colour ? 4 : 1;
}

void readGifFacts(const QByteArray& head, PictureFacts& facts) {
  if (head.size() < 10) return;
  facts.size =
      QSize(quint8(head[6]) | quint8(head[7]) << 8, quint8(head[8]) | quint8(head[9]) << 8);
}

double pixels(QSize size) {
  return double(std::max(0, size.width())) * double(std::max(0, size.height()));
}

// The scale n/8 that Qt's JPEG reader picks for a requested size: the smallest that reaches
// it, worked out in floating point, where 8/n is not always exact.
int qtJpegScale(QSize full, QSize requested) {
  const double factor = std::min(double(full.width()) / requested.width(),
                                 double(full.height()) / requested.height());
  return std::clamp(int(std::ceil(kJpegBlockSide / factor)), 1, kJpegBlockSide);
}

// The smallest reduction by n/8 that still leaves twice the target in both directions, so
// that the averaging down to the target keeps the detail; invalid where no reduction does.
// It is asked for at exactly the size libjpeg gives (sides rounded up), and only where Qt then
// picks that same n: otherwise Qt would decode larger and rescale by a pixel or so on top.
QSize jpegReadSize(QSize full, QSize target) {
  for (int n = 1; n < kJpegBlockSide; ++n) {
    const auto reduced = [n](int side) {
      return int((qint64(side) * n + kJpegBlockSide - 1) / kJpegBlockSide);
    };
    const QSize read(reduced(full.width()), reduced(full.height()));
    if (read.width() < 2 * target.width() || read.height() < 2 * target.height()) continue;
    if (qtJpegScale(full, read) == n) return read;
  }
  return {};
}

}  // namespace

PictureFacts ReadPictureFacts(QIODevice& device) {
  PictureFacts facts;
  const QByteArray head = device.peek(32);
  if (head.startsWith("\x89PNG\r\n\x1a\n")) {
    facts.kind = PictureFacts::Kind::Png;
    readPngFacts(head, facts);
  } else if (head.startsWith("GIF8")) {
    facts.kind = PictureFacts::Kind::Gif;
    readGifFacts(head, facts);
  } else if (head.startsWith("\xff\xd8")) {
    facts.kind = PictureFacts::Kind::Jpeg;
    readJpegFacts(device, facts);
    device.seek(0);
  }
  return facts;
}

DecodePlan PlanDecode(const PictureFacts& facts, QSize fullSize, QSize target) {
  const QSize full = facts.size.isValid() ? fullSize.expandedTo(facts.size) : fullSize;
  const double targetBytes = pixels(target) * kFullColourBytesPerPixel;
  const bool shrinks =
      target.width() <= full.width() && target.height() <= full.height() && target != full;
  DecodePlan plan;
  double peak = 0;
  switch (facts.kind) {
    case PictureFacts::Kind::Jpeg: {
      if (shrinks) plan.readSize = jpegReadSize(full, target);
      const QSize read = plan.readSize.isValid() ? plan.readSize : full;
      // Without a frame header, assume the dearest layout libjpeg reads: its most
      // components, each at full size, all kept for the whole picture.
      const double coefficients =
          facts.jpegCoefficientBytes == PictureFacts::kUnknown
              ? double(coefficientBytes(full, std::vector<JpegComponent>(kMostJpegComponents)))
              : double(facts.jpegCoefficientBytes);
      peak = coefficients + kJpegReadCopies * pixels(read) * kFullColourBytesPerPixel + targetBytes;
      break;
    }
    case PictureFacts::Kind::Png:
      if (shrinks && facts.pngScalesWhileReading) {
        plan.readSize = target;
        peak = 2 * targetBytes + kPngScaledRowBytesPerPixel * full.width();
      } else {
        peak = pixels(full) * (facts.pngBytesPerPixel + kFullColourBytesPerPixel) + targetBytes;
      }
      break;
    case PictureFacts::Kind::Gif:
    case PictureFacts::Kind::Other:
      peak = kWholeReadCopies * pixels(full) * kFullColourBytesPerPixel + targetBytes;
      break;
  }
  // Claimed sizes can make the figure astronomical; it only has to stay comparable.
  plan.peakBytes = qint64(std::min(peak, 1e18));
  return plan;
}
