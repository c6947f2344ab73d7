#pragma once

#include <QCursor>
#include <QRect>
#include <QString>

#include "framework/ControlValues.h"

class DesktopWindow;
class QWidget;

// What every control of a window has beside its Qt widget: its name and index in the
// window's registry, its tab index, and the edges of the window it is anchored to.
class DesktopUIControl {
 public:
  explicit DesktopUIControl(DesktopWindow* window) : window_(window) {}
  virtual ~DesktopUIControl() = default;
  DesktopUIControl(const DesktopUIControl&) = delete;
  DesktopUIControl& operator=(const DesktopUIControl&) = delete;

  virtual QWidget* Widget() = 0;
  const QWidget* Widget() const { return const_cast<DesktopUIControl*>(this)->Widget(); }

  // The window the control belongs to, or null.
  DesktopWindow* WindowOrContainer() const { return window_; }

  const QString& Name() const { return name_; }
  qint64 Index() const { return index_; }
  void SetIndex(qint64 index) { index_ = index; }
  int TabIndex() const { return tabIndex_; }

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  QString Tooltip() const;

  void SetMouseCursor(const QCursor& cursor);
  Qt::CursorShape MouseCursor() const;

  // Moves and sizes the control for a window content of `size`, keeping its distance to the
  // edges it is anchored to; a control anchored to two opposite edges stretches.
  void FollowWindow(QSize size);

 protected:
  void ApplyControlValues(const ControlValues& values);
  void ApplyFontValues(const FontValues& values);

 private:
  DesktopWindow* window_;
  QString name_;
  qint64 index_ = kNoIndex;
  int tabIndex_ = 0;
  QRect design_;
  QSize designWindow_;
  bool lockLeft_ = false;
  bool lockTop_ = false;
  bool lockRight_ = false;
  bool lockBottom_ = false;
};
