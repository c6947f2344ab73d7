#pragma once

#include <QPointF>
#include <QTextLayout>

class QFont;
class QPaintDevice;
class QPainter;
class QString;

// A text broken into lines by the one rule that measuring it and painting it share: at word
// boundaries, or anywhere in a word wider than the wrap width; with a wrap width of 0 only at
// line separators. Lines stand the font's line spacing apart (which may be below ascent plus
// descent).
class TextLines {
 public:
  TextLines(const QString& text, const QFont& font, QPaintDevice* device, qreal wrapWidth);
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  qsizetype Count() const { return count_; }
  // The natural width of the last line.
  qreal LastWidth() const { return lastWidth_; }
  // Paints the lines with the painter's pen, the first line's baseline at `origin`.
  void Paint(QPainter& painter, QPointF origin) const;

 private:
  QTextLayout layout_;
  qsizetype count_ = 0;
  qreal firstAscent_ = 0;
  qreal lastWidth_ = 0;
};
