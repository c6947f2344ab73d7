#pragma once

#include <QMainWindow>
#include <QString>
#include <utility>
#include <vector>

#include "framework/Color.h"
#include "framework/ControlValues.h"
#include "framework/Exceptions.h"

class DesktopUIControl;

// The stored values of a window, applied in one step; sizes are of the content area.
struct WindowValues {
  int Width = 600;
  int Height = 400;
  int MinimumWidth = 64;
  int MinimumHeight = 64;
  int MaximumWidth = 32000;
  int MaximumHeight = 32000;
  int Type = 0;  // 0: an ordinary top-level window
  QString Title;
  bool HasCloseButton = true;
  bool HasMaximizeButton = true;
  bool HasMinimizeButton = true;
  bool HasFullScreenButton = false;
  bool Resizeable = true;
  bool FullScreen = false;
  int DefaultLocation = 2;  // 2: centred on the main screen
  bool Visible = true;
  bool HasBackgroundColor = false;
};

// A top-level window whose controls lie at stored places on its content area. A subclass
// handles the window's events by overriding Layout, CreateControls, Opening and Closing.
class DesktopWindow : public QMainWindow {
 public:
  DesktopWindow();
  ~DesktopWindow() override;

  // Builds the window: raises Layout, CreateControls and Opening, each once and in this
  // order, and then shows it when its stored values say so. A failure is passed on.
  void Construct();

  // The area the controls lie on, below the menu bar.
  QWidget* Content() const { return content_; }
  QSize ContentSize() const;
  QSize DesignSize() const { return design_; }

  void ApplyStoredValues(const WindowValues& values);
  void SetBackgroundColor(const ColorGroup& color);
  bool HasBackgroundColor() const { return hasBackgroundColor_; }
  bool Resizeable() const { return resizeable_; }
  void SetResizeable(bool resizeable);
  QSize MinimumContentSize() const { return minimum_; }
  QSize MaximumContentSize() const { return maximum_; }
  void Maximize();

  // The control registry: every control of the window by name, or by name and index for a
  // member of a control set. Look-ups of unregistered names raise KeyNotFoundException.
  void AddControl(const QString& name, DesktopUIControl* control);
  DesktopUIControl* ControlByName(const QString& name) const;
  DesktopUIControl* ControlByNameIndex(const QString& name, qint64 index) const;
  int ControlCount() const { return int(controls_.size()); }

  // Makes a control of class T on this window; it is not registered yet.
  template <class T, class... Arguments>
  T* NewControl(Arguments&&... arguments) {
    return new T(this, std::forward<Arguments>(arguments)...);
  }

  // `control` as a T, or IllegalCastException.
  template <class T>
  static T* Checked(DesktopUIControl* control) {
    T* typed = dynamic_cast<T*>(control);
    if (!typed)
      throw IllegalCastException(QStringLiteral("A control is not of the expected class."));
    return typed;
  }

  // The open window registered as the one instance of `className`, or null. The registry
  // holds windows weakly: a closed window is gone from it.
  static DesktopWindow* FindImplicitInstance(const QString& className);
  static void RegisterImplicitInstance(const QString& className, DesktopWindow* window);

 protected:
  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void Opening() {}
  virtual void Closing() {}

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class ContentArea;
  struct Entry {
    QString name;
    qint64 index;
    DesktopUIControl* control;
  };

  void ApplySizeLimits();
  // The content size that the screen's free area has room for beside the window's frame
  // (or, before it is known, a usual frame's) and menu bar.
  QSize ScreenRoom() const;
  QMargins FrameMargins() const;
  // The stored minimum, made smaller where the screen's room is smaller.
  QSize ScreenLimitedMinimum() const;
  void ApplyTabOrder();
  void FollowContentSize(QSize size);

  QWidget* content_;
  std::vector<Entry> controls_;
  QSize design_{600, 400};
  QSize minimum_{64, 64};
  QSize maximum_{32000, 32000};
  bool resizeable_ = true;
  bool hasBackgroundColor_ = false;
  bool visibleAfterConstruction_ = true;
  int defaultLocation_ = 2;
};

// The one instance of window class W under `className`: the open one, or a new one that is
// constructed now. Every call registers the window anew.
template <class W>
W& ImplicitWindow(const QString& className) {
  DesktopWindow* window = DesktopWindow::FindImplicitInstance(className);
  if (!window) {
    auto* made = new W();
    try {
      made->Construct();
    } catch (...) {
      delete made;
      throw;
    }
    window = made;
  }
  W* typed = dynamic_cast<W*>(window);
  if (!typed) throw IllegalCastException(className + QStringLiteral(" is not of its class."));
  DesktopWindow::RegisterImplicitInstance(className, typed);
  return *typed;
}
