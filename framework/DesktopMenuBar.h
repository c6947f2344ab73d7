#pragma once

#include <QString>
#include <memory>
#include <vector>

class QMainWindow;
class QMenu;
class QMenuBar;

// An entry of a menu, or a menu itself: its children are its entries.
class DesktopMenuItem {
 public:
  DesktopMenuItem() = default;
  virtual ~DesktopMenuItem();
  DesktopMenuItem(const DesktopMenuItem&) = delete;
  DesktopMenuItem& operator=(const DesktopMenuItem&) = delete;

  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  // The shown title; "-" shows a separator line.
  const QString& Text() const { return text_; }
  void SetText(const QString& text) { text_ = text; }
  // A key combination such as "Ctrl+Q" or "Cmd+Q"; empty for none.
  const QString& Shortcut() const { return shortcut_; }
  void SetShortcut(const QString& shortcut) { shortcut_ = shortcut; }
  // Whether the entry enables itself; an entry without it stays disabled.
  bool AutoEnabled() const { return autoEnabled_; }
  void SetAutoEnabled(bool autoEnabled) { autoEnabled_ = autoEnabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Appends `item` as the last child. Refuses a missing item, the item itself, and an item
  // already below this one.
  void AddMenu(std::shared_ptr<DesktopMenuItem> item);
  // The child named `name`, or null.
  DesktopMenuItem* Child(const QString& name) const;
  int Count() const { return int(children_.size()); }
  DesktopMenuItem* MenuAt(int index) const;

  virtual bool IsQuitItem() const { return false; }

  // Adds Qt entries mirroring this item's children to `menu`.
  void AddChildrenToQt(QMenu* menu) const;

 private:
  bool Contains(const DesktopMenuItem* item) const;

  QString name_;
  QString text_;
  QString shortcut_;
  bool autoEnabled_ = false;
  bool visible_ = true;
  std::vector<std::shared_ptr<DesktopMenuItem>> children_;
};

// The entry that quits the application: choosing it closes the windows and ends the event
// loop with exit code 0.
class DesktopQuitMenuItem : public DesktopMenuItem {
 public:
  bool IsQuitItem() const override { return true; }
};

// The menu bar: its children are the top-level menus.
class DesktopMenuBar : public DesktopMenuItem {
 public:
  // Shows the bar's menus in `window` (on macOS in the screen's menu bar).
  void InstallIn(QMainWindow* window) const;
  // Fills `bar` with Qt menus mirroring this bar.
  void Populate(QMenuBar* bar) const;
};
