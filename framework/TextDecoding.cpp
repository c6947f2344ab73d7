#include "framework/TextDecoding.h"

#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 in 0x80–0x9F only; five of those bytes are unassigned
// and keep their Latin-1 meaning.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80–87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88–8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90–97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98–9F
};

constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
  // Qt knows Windows-1252 only where it was built with ICU; the table stands in elsewhere.
  QStringDecoder windows1252("windows-1252", QStringDecoder::Flag::Stateless);
  if (windows1252.isValid()) return windows1252.decode(bytes);
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
  }
  return text;
}

QString DecodeText(const QByteArray& bytes) {
  // A UTF-16 byte-order mark decides the encoding: Windows Notepad saves "Unicode" so. Neither
  // mark is ever valid UTF-8.
  if (bytes.startsWith(kUtf16LeMark) || bytes.startsWith(kUtf16BeMark)) {
    QStringDecoder utf16(
        bytes.startsWith(kUtf16LeMark) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
        QStringDecoder::Flag::Stateless);
    return utf16.decode(QByteArrayView(bytes).sliced(2));
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return DecodeWindows1252(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}
