#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>

#include "framework/Color.h"

class QImage;

// A drawing context in points: a canvas's while it paints, or a new picture's.
class Graphics {
 public:
  // Draws with `painter`, which the caller keeps.
  Graphics(QPainter& painter, QSize sizeInPoints);
  // Draws into `image` for as long as this object lives.
  Graphics(QImage& image, QSize sizeInPoints);
  Graphics(Graphics&&) noexcept;
  ~Graphics();

  int Width() const { return size_.width(); }
  int Height() const { return size_.height(); }

  Color DrawingColor() const { return color_; }
  void SetDrawingColor(Color color) { color_ = color; }
  // 0 (opaque) to 100 (invisible), for what is drawn next.
  double Transparency() const { return transparency_; }
  void SetTransparency(double percent);
  QString FontName() const { return fontName_; }
  void SetFontName(const QString& name) { fontName_ = name; }
  double FontSize() const { return fontSize_; }
  void SetFontSize(double points) { fontSize_ = points; }

  void FillRectangle(double x, double y, double width, double height);
  // Draws `text` from x with its first baseline at y. With a wrap width above 0 it is broken
  // into lines no wider than that, the further lines below the first; otherwise one line
  // (a line break in the text still starts a new line). Text is never shortened.
  void DrawText(const QString& text, double x, double y, double wrapWidth = 0,
                bool condense = false);
  // Draws `image` with its top-left corner at x, y, at its own size in points (its pixels
  // over its device pixel ratio).
  void DrawPixels(const QImage& image, double x, double y);

  QFont CurrentFont() const;

 private:
  QColor CurrentColor() const;

  std::unique_ptr<QPainter> ownPainter_;
  QPainter* painter_;
  QSize size_;
  Color color_;
  double transparency_ = 0;
  QString fontName_ = QStringLiteral("System");
  double fontSize_ = 0;
};
