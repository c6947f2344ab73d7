#include "Pixels.h"

bool shows(const QImage& image, QPoint at, QColor color, int tolerance) {
  const QRgb pixel = image.pixel(at);
  return qAlpha(pixel) == 255 && qAbs(qRed(pixel) - color.red()) <= tolerance &&
         qAbs(qGreen(pixel) - color.green()) <= tolerance &&
         qAbs(qBlue(pixel) - color.blue()) <= tolerance;
}

QString describe(const QImage& image, QPoint at) {
  return QStringLiteral("pixel at %1,%2 is %3")
      .arg(at.x())
      .arg(at.y())
      .arg(QColor::fromRgba(image.pixel(at)).name(QColor::HexArgb));
}
