/*
 * Pixel checks for tests: shows tells whether one pixel is opaque and within a tolerance of a
 * colour, bandOver predicts the grey band blended over a colour, and describe names a pixel's
 * colour for a failure message.
 */
#include "Pixels.h"

bool shows(const QImage& image, QPoint at, QColor color, int tolerance) {
  const QRgb pixel = image.pixel(at);
  return qAlpha(pixel) == 255 && qAbs(qRed(pixel) - color.red()) <= tolerance &&
         qAbs(qGreen(pixel) - color.green()) <= tolerance &&
         qAbs(qBlue(pixel) - color.blue()) <= tolerance;
}

namespace {
constexpr int kBandGrey = 128;
constexpr double kBandOpacity = 0.65;
}  // namespace

QColor bandOver(QColor picture) {
  auto blend = [](int under) {
    // For example, an under value of 0 gives round(83.2) = 83, and 255 gives round(172.45) = 172.
    return qRound(kBandOpacity * kBandGrey + (1 - kBandOpacity) * under);
  };
  return QColor(blend(picture.red()), blend(picture.green()), blend(picture.blue()));
}

QString describe(const QImage& image, QPoint at) {
  return QStringLiteral("pixel at %1,%2 is %3")
      .arg(at.x())
      .arg(at.y())
      .arg(QColor::fromRgba(image.pixel(at)).name(QColor::HexArgb));
}
