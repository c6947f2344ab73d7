/*
 * Implements a top-level window whose controls sit on a content area below the menu bar. Construct
 * runs the subclass hooks in a fixed order. ApplyStoredValues sizes, flags and places the window,
 * bounded by the screen's free room. Each resize of the content area makes the window move every
 * registered control by its anchors. Controls are kept in a list searched in registration order,
 * and a static table holds implicit instances weakly.
 */
#include "framework/DesktopWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "framework/DesktopApplication.h"
#include "framework/DesktopButton.h"
#include "framework/DesktopMenuBar.h"
#include "framework/DesktopUIControl.h"
#include "framework/InputTime.h"
#include "framework/Runtime.h"

class DesktopWindow::ContentArea : public QWidget {
 public:
  explicit ContentArea(DesktopWindow* owner) : QWidget(owner), owner_(owner) {}

 protected:
  // Every resize of the content area, whether by the user, the layout or ApplyStoredValues,
  // re-anchors every registered control.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    owner_->FollowContentSize(size());
  }

 private:
  DesktopWindow* owner_;
};

namespace {

// What a window manager's frame is taken to need around a window before the window is shown
// and its real frame is known: a title bar and thin borders.
constexpr QMargins kFrameReserve(8, 40, 8, 8);

// A QPointer entry becomes null once its window is deleted, which WA_DeleteOnClose does when the
// window closes.
QHash<QString, QPointer<DesktopWindow>>& implicitInstances() {
  static QHash<QString, QPointer<DesktopWindow>> instances;
  return instances;
}

}  // namespace

DesktopWindow::DesktopWindow() : content_(new ContentArea(this)) {
  InputTime::Watch();  // tells a held key's repeats, and when presses were made
  // Qt deletes the window after it closes, so only a QPointer, as in the implicit-instance table,
  // notices that it is gone.
  setAttribute(Qt::WA_DeleteOnClose);
  setCentralWidget(content_);
  // Each window asks the application's menu bar to install itself; on macOS only the first call
  // builds the shared bar.
  if (DesktopApplication* app = Runtime::AppObject(); app && app->MenuBar()) {
    app->MenuBar()->InstallIn(this);
  }
}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::Construct() {
  Layout();
  CreateControls();
  ApplyTabOrder();
  Opening();
  if (visibleAfterConstruction_) show();
}

QSize DesktopWindow::ContentSize() const {
  return content_->size();
}

void DesktopWindow::ApplyStoredValues(const WindowValues& values) {
  design_ = QSize(values.Width, values.Height);
  minimum_ = QSize(values.MinimumWidth, values.MinimumHeight);
  maximum_ = QSize(values.MaximumWidth, values.MaximumHeight);
  setWindowTitle(values.Title);

  Qt::WindowFlags flags =
      Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint;
  if (values.HasCloseButton) flags |= Qt::WindowCloseButtonHint;
  if (values.HasMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (values.HasMaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  if (values.HasFullScreenButton) flags |= Qt::WindowFullscreenButtonHint;
  setWindowFlags(flags);

  // On a screen whose free area is smaller than the design, the window as restored fits it.
  const QSize normal = design_.boundedTo(ScreenRoom());
  // The first resize gives ApplySizeLimits the new size for a fixed-size window; the second sets
  // it again after the window resize, whose height adds the menu bar's.
  content_->resize(normal);
  resizeable_ = values.Resizeable;
  ApplySizeLimits();
  resize(normal.width(), normal.height() + (menuBar() ? menuBar()->sizeHint().height() : 0));
  content_->resize(normal);

  defaultLocation_ = values.DefaultLocation;
  if (defaultLocation_ == 2) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect free = screen->availableGeometry();
      QRect place(QPoint(), size());
      place.moveCenter(free.center());
      // The frame's title bar and left border stay on the screen.
      const QMargins frame = FrameMargins();
      // Example: a window centred on a 1920x1040 area with its top at 10 is pushed down to 40 by
      // the reserve frame, so its title bar stays on screen.
      place.moveLeft(std::max(place.left(), free.left() + frame.left()));
      place.moveTop(std::max(place.top(), free.top() + frame.top()));
      move(place.topLeft());
    }
  }
  if (values.FullScreen) setWindowState(windowState() | Qt::WindowFullScreen);
  visibleAfterConstruction_ = values.Visible;
  hasBackgroundColor_ = values.HasBackgroundColor;
  // Without its own background colour the window keeps the platform's standard one.
  content_->setAutoFillBackground(hasBackgroundColor_);
}

void DesktopWindow::SetBackgroundColor(const ColorGroup& color) {
  QPalette palette = content_->palette();
  palette.setColor(QPalette::Window, color.Light().ToQColor());
  content_->setPalette(palette);
}

void DesktopWindow::SetResizeable(bool resizeable) {
  resizeable_ = resizeable;
  ApplySizeLimits();
}

QMargins DesktopWindow::FrameMargins() const {
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  // Before the window is created or shown there is no real frame, so kFrameReserve is used
  // instead.
  return frame.isNull() ? kFrameReserve : frame;
}

QSize DesktopWindow::ScreenRoom() const {
  const QScreen* screen = this->screen();
  // Without a screen the stored maximum is returned, so bounding a size by it applies only that
  // maximum.
  if (!screen) return maximum_;
  // Example: a 1920x1040 free area less the 8,40,8,8 reserve leaves 1904x992, and a menu bar 24
  // high leaves 1904x968.
  QSize room = screen->availableGeometry().size().shrunkBy(FrameMargins());
  if (const QWidget* bar = menuWidget()) room.rheight() -= bar->sizeHint().height();
  return room;
}

QSize DesktopWindow::ScreenLimitedMinimum() const {
  return minimum_.boundedTo(ScreenRoom());
}

void DesktopWindow::ApplySizeLimits() {
  // A minimum larger than the screen would push the window's bottom off it.
  const QSize minimum = ScreenLimitedMinimum();
  if (resizeable_) {
    content_->setMinimumSize(minimum);
    content_->setMaximumSize(maximum_);
  } else {
    // A fixed window keeps its current content size, clamped to the limits with the maximum
    // winning; for example, 50x50 content with a 64x64 minimum becomes 64x64.
    const QSize now = content_->size().isValid() ? content_->size() : design_;
    content_->setFixedSize(now.expandedTo(minimum).boundedTo(maximum_));
  }
}

void DesktopWindow::Maximize() {
  // A hidden window only records the maximized state and drops full screen, so it appears
  // maximized when it is shown.
  if (isVisible())
    showMaximized();
  else
    setWindowState((windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
}

void DesktopWindow::AddControl(const QString& name, DesktopUIControl* control) {
  if (!control) throw NilObjectException(QStringLiteral("No control to register as %1.").arg(name));
  // Duplicate names are kept; the look-ups return the first entry that matches.
  controls_.push_back({name, control->Index(), control});
}

DesktopUIControl* DesktopWindow::ControlByName(const QString& name) const {
  for (const Entry& entry : controls_) {
    if (entry.name == name) return entry.control;
  }
  throw KeyNotFoundException(QStringLiteral("No control named %1.").arg(name));
}

DesktopUIControl* DesktopWindow::ControlByNameIndex(const QString& name, qint64 index) const {
  for (const Entry& entry : controls_) {
    // The index is read from the control at look-up time, so a later SetIndex changes which
    // look-up finds it.
    if (entry.name == name && entry.control->Index() == index) return entry.control;
  }
  throw KeyNotFoundException(QStringLiteral("No control %1(%2).").arg(name).arg(index));
}

DesktopWindow* DesktopWindow::FindImplicitInstance(const QString& className) {
  return implicitInstances().value(className).data();
}

void DesktopWindow::RegisterImplicitInstance(const QString& className, DesktopWindow* window) {
  implicitInstances().insert(className, window);
}

void DesktopWindow::FollowContentSize(QSize size) {
  for (const Entry& entry : controls_) entry.control->FollowWindow(size);
}

void DesktopWindow::ApplyTabOrder() {
  std::vector<const Entry*> sorted;
  for (const Entry& entry : controls_) sorted.push_back(&entry);
  // The stable sort keeps registration order among equal tab indices; NoFocus controls, such as
  // those stored without TabStop, are left out of the chain.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
    return a->control->TabIndex() < b->control->TabIndex();
  });
  QWidget* previous = nullptr;
  for (const Entry* entry : sorted) {
    QWidget* widget = entry->control->Widget();
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
}

void DesktopWindow::closeEvent(QCloseEvent* event) {
  // The close is always accepted: Closing cannot cancel it, and it runs through Runtime::Guarded.
  Runtime::Guarded([this] { Closing(); });
  event->accept();
}

void DesktopWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Only a bare Enter or Return, or keypad Enter, counts. The first registered default button
  // takes the key even when it is hidden, disabled or repeating, so the key never reaches
  // QMainWindow.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    for (const Entry& entry : controls_) {
      auto* button = dynamic_cast<DesktopButton*>(entry.control);
      if (button && button->Default()) {
        // Qt honours default buttons only in dialogs; a window's is pressed here, once per
        // physical press: the repeats of a held key would queue one press each.
        if (!InputTime::IsRepeat(*event) && button->isVisible() && button->isEnabled())
          button->PressFor(*event);
        event->accept();
        return;
      }
    }
  }
  QMainWindow::keyPressEvent(event);
}
