#pragma once

#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

#include "framework/ControlValues.h"
#include "framework/DesktopUIControl.h"
#include "framework/Event.h"

class Graphics;
class Picture;

// A control that shows its backdrop picture at its top-left corner, at the picture's own
// size, and beneath whatever its Paint handler draws.
class DesktopCanvas : public QWidget, public DesktopUIControl {
 public:
  explicit DesktopCanvas(DesktopWindow* window);
  ~DesktopCanvas() override;
  QWidget* Widget() override { return this; }

  void ApplyStoredValues(const CanvasValues& values);
  const std::shared_ptr<Picture>& Backdrop() const { return backdrop_; }
  // Shows `picture` (or nothing) and repaints.
  void SetBackdrop(std::shared_ptr<Picture> picture);
  // Marks the canvas for repainting; with `immediately` it is painted before this returns.
  void Refresh(bool immediately = false);

  // The areas to repaint come as the last argument.
  Event<void(DesktopCanvas*, Graphics&, const std::vector<QRect>&)> Paint;
  // The display's scale factor under the canvas has changed.
  Event<void(DesktopCanvas*)> ScaleFactorChanged;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& BackdropPixels();

  std::shared_ptr<Picture> backdrop_;
  std::shared_ptr<Picture> renderedFor_;  // the backdrop whose pixels are cached below
  QImage rendered_;
  qreal scale_ = 0;
};
