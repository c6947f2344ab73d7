#include "framework/Graphics.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

#include "framework/Fonts.h"
#include "framework/Picture.h"
#include "framework/VisibleText.h"

namespace {
// Wide enough that an unwrapped line is never broken.
constexpr qreal kUnwrappedWidth = 1e7;
}  // namespace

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

  const bool wrap = wrapWidth > 0;
  // The font's own line spacing, which may be below ascent plus descent (negative leading).
  const qreal lineSpacing = QFontMetricsF(font, painter_->device()).lineSpacing();
  QTextLayout layout(laidOut, font, painter_->device());
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal top = 0;
  qreal firstAscent = -1;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(wrap ? wrapWidth : kUnwrappedWidth);
    line.setPosition(QPointF(0, top));
    if (firstAscent < 0) firstAscent = line.ascent();
    top += lineSpacing;
  }
  layout.endLayout();
  if (firstAscent < 0) return;

  painter_->save();
  painter_->setPen(CurrentColor());
  layout.draw(painter_, QPointF(x, y - firstAscent));
  painter_->restore();
}

void Graphics::DrawPixels(const QImage& image, double x, double y) {
  painter_->drawImage(QPointF(x, y), image);
}

void Graphics::DrawPicture(const Picture& picture, double x, double y, double width, double height,
                           double sourceX, double sourceY, double sourceWidth,
                           double sourceHeight) {
  const QRectF target(x, y, width, height);
  const bool whole = sourceX == 0 && sourceY == 0 && sourceWidth == double(picture.Width()) &&
                     sourceHeight == double(picture.Height());
  if (target.isEmpty() || sourceWidth <= 0 || sourceHeight <= 0) return;
  const qreal ratio = painter_->device()->devicePixelRatioF();
  if (whole) {
    const QSize pixels(qRound(width * ratio), qRound(height * ratio));
    if (!pixels.isEmpty()) {
      QImage image = picture.Render(pixels);
      image.setDevicePixelRatio(ratio);
      painter_->drawImage(target.topLeft(), image);
      return;
    }
  }
  QImage image = picture.Render();
  const qreal sourceRatio = image.devicePixelRatio();
  const QRectF source(sourceX * sourceRatio, sourceY * sourceRatio, sourceWidth * sourceRatio,
                      sourceHeight * sourceRatio);
  painter_->save();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform);
  painter_->drawImage(target, image, source);
  painter_->restore();
}
