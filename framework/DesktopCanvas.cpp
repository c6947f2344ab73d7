/*
 * Paints an optional backdrop picture, then raises Paint with a Graphics over the painter and the
 * areas to redraw. A backdrop that already has pixels is drawn as is; any other is rendered at the
 * device pixel ratio and kept until the backdrop or the ratio changes. Show and screen-change
 * events track the ratio and raise ScaleFactorChanged when it changes.
 */
#include "framework/DesktopCanvas.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "framework/DesktopWindow.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

DesktopCanvas::DesktopCanvas(DesktopWindow* window)
    : QWidget(window->Content()), DesktopUIControl(window) {
  setFocusPolicy(Qt::NoFocus);
}

DesktopCanvas::~DesktopCanvas() = default;

void DesktopCanvas::ApplyStoredValues(const CanvasValues& values) {
  setFocusPolicy(values.AllowFocus ? Qt::StrongFocus : Qt::NoFocus);
  ApplyControlValues(values.control);
  if (!values.AllowFocus) setFocusPolicy(Qt::NoFocus);
}

void DesktopCanvas::SetBackdrop(std::shared_ptr<Picture> picture) {
  backdrop_ = std::move(picture);
  update();
}

void DesktopCanvas::Refresh(bool immediately) {
  if (immediately)
    repaint();
  else
    update();
}

bool DesktopCanvas::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
    const qreal scale = devicePixelRatioF();
    // The first reading, with scale_ still 0, only records the ratio.
    const bool changed = scale_ != 0 && scale != scale_;
    scale_ = scale;
    if (changed) ScaleFactorChanged.Raise(this);
  }
  return QWidget::event(event);
}

const QImage& DesktopCanvas::BackdropPixels() {
  if (backdrop_->HasPixels()) return backdrop_->Pixels();
  // An opened picture is decoded once for as long as it stays the backdrop.
  if (renderedFor_ != backdrop_ || rendered_.devicePixelRatio() != devicePixelRatioF()) {
    const qreal ratio = devicePixelRatioF();
    // Example: a 200×100 backdrop at ratio 1.5 renders at 300×150 device pixels.
    rendered_ = backdrop_->Render(
        QSize(qRound(backdrop_->Width() * ratio), qRound(backdrop_->Height() * ratio)));
    // The stored ratio makes drawImage use the logical size, and it is what the cache check
    // compares.
    rendered_.setDevicePixelRatio(ratio);
    renderedFor_ = backdrop_;
  }
  return rendered_;
}

void DesktopCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (backdrop_) {
    try {
      painter.drawImage(QPointF(0, 0), BackdropPixels());
    } catch (...) {
      // A backdrop that cannot be decoded is dropped and reported once, after this paint:
      // a message box must not open while the canvas paints.
      backdrop_.reset();
      QTimer::singleShot(0, this, [failure = std::current_exception()] {
        Runtime::Guarded([&] { std::rethrow_exception(failure); });
      });
    }
  }
  // Paint is raised whether the backdrop was drawn, absent or failed, with the widget's full size.
  Graphics graphics(painter, size());
  std::vector<QRect> areas(event->region().begin(), event->region().end());
  Paint.Raise(this, graphics, areas);
}
