#include "framework/Graphics.h"

#include <algorithm>

#include "framework/Fonts.h"
#include "framework/TextLines.h"
#include "framework/VisibleText.h"

Graphics::Graphics(QPainter& painter, QSize sizeInPoints)
    : painter_(&painter), size_(sizeInPoints) {}

Graphics::Graphics(QImage& image, QSize sizeInPoints)
    : ownPainter_(std::make_unique<QPainter>(&image)),
      painter_(ownPainter_.get()),
      size_(sizeInPoints) {}

Graphics::Graphics(Graphics&&) noexcept = default;
Graphics::~Graphics() = default;

void Graphics::SetTransparency(double percent) {
  transparency_ = std::clamp(percent, 0.0, 100.0);
}

QColor Graphics::CurrentColor() const {
  QColor color = color_.ToQColor();
  color.setAlphaF(color.alphaF() * (100.0 - transparency_) / 100.0);
  return color;
}

QFont Graphics::CurrentFont() const {
  QFont font = ResolveFont(fontName_);
  // Font sizes are in points of the drawing's coordinates, like every other measure.
  if (fontSize_ > 0) font.setPixelSize(qRound(fontSize_));
  return font;
}

void Graphics::FillRectangle(double x, double y, double width, double height) {
  painter_->fillRect(QRectF(x, y, width, height), CurrentColor());
}

void Graphics::DrawText(const QString& text, double x, double y, double wrapWidth, bool condense) {
  Q_UNUSED(condense);  // text is never shortened
  const QFont font = CurrentFont();
  // Only what can land on the drawing is laid out: a text of any length paints in bounded time.
  QRectF visible(QPointF(0, 0), QSizeF(size_));
  if (painter_->hasClipping()) visible &= painter_->clipBoundingRect();
  const QString laidOut =
      VisibleText(text, font, painter_->device(), visible, QPointF(x, y), wrapWidth);

  const TextLines lines(laidOut, font, painter_->device(), wrapWidth);
  painter_->save();
  painter_->setPen(CurrentColor());
  lines.Paint(*painter_, QPointF(x, y));
  painter_->restore();
}

void Graphics::DrawPixels(const QImage& image, double x, double y) {
  painter_->drawImage(QPointF(x, y), image);
}
