/*
 * Lays a text out once, in the constructor, counting its lines and keeping the first line's ascent
 * and the last line's natural width; Paint draws that same layout, so measuring and painting
 * agree.
 */
#include "framework/TextLines.h"

#include <QFontMetricsF>

namespace {
// Wide enough that an unwrapped line is never broken.
constexpr qreal kUnwrappedWidth = 1e7;
}  // namespace

TextLines::TextLines(const QString& text, const QFont& font, QPaintDevice* device, qreal wrapWidth)
    : layout_(text, font, device) {
  const bool wrap = wrapWidth > 0;
  const qreal lineSpacing = QFontMetricsF(font, device).lineSpacing();
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout_.setTextOption(option);
  layout_.beginLayout();
  qreal top = 0;
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(wrap ? wrapWidth : kUnwrappedWidth);
    line.setPosition(QPointF(0, top));
    top += lineSpacing;
    // Paint subtracts this ascent so that the origin it is given lands on the first baseline, not
    // the layout's top.
    if (count_ == 0) firstAscent_ = line.ascent();
    lastWidth_ = line.naturalTextWidth();
    ++count_;
  }
  layout_.endLayout();
}

void TextLines::Paint(QPainter& painter, QPointF origin) const {
  if (count_ == 0) return;
  layout_.draw(&painter, QPointF(origin.x(), origin.y() - firstAscent_));
}
