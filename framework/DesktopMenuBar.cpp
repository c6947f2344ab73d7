/*
 * Turns a tree of DesktopMenuItem objects into Qt menus. The tree is built with AddMenu, which
 * refuses null, self and already nested children. Populate walks the top-level menus, and
 * AddChildrenToQt recurses, making a separator, a submenu or an action for each child. The quit
 * item closes all windows and ends the runtime, and each top menu runs the pending BeforeQtTexts
 * step before it opens.
 */
#include "framework/DesktopMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "framework/Dialogs.h"
#include "framework/Exceptions.h"
#include "framework/Fonts.h"
#include "framework/MenuBarStyle.h"
#include "framework/Runtime.h"

namespace {

// "Cmd+" is the macOS way of writing the command key, which Qt calls Ctrl on every platform.
QKeySequence keySequence(const QString& shortcut) {
  QString portable = shortcut;
  portable.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"), Qt::CaseInsensitive);
  return QKeySequence(portable, QKeySequence::PortableText);
}

void quitApplication() {
  QApplication::closeAllWindows();
  Runtime::Quit(0);
}

}  // namespace

DesktopMenuItem::~DesktopMenuItem() = default;

void DesktopMenuItem::AddMenu(std::shared_ptr<DesktopMenuItem> item) {
  if (!item) throw NilObjectException(QStringLiteral("No menu item to add."));
  // Contains searches the whole subtree, so an item nested at any depth below this one is refused
  // too.
  if (item.get() == this || Contains(item.get())) {
    throw RuntimeException(
        QStringLiteral("The menu item %1 is already in this menu.").arg(item->Name()));
  }
  children_.push_back(std::move(item));
}

bool DesktopMenuItem::Contains(const DesktopMenuItem* item) const {
  for (const auto& child : children_) {
    // Depth-first: a direct match, or a match anywhere in a child's subtree, returns true.
    if (child.get() == item || child->Contains(item)) return true;
  }
  return false;
}

DesktopMenuItem* DesktopMenuItem::Child(const QString& name) const {
  // Only direct children are searched; with duplicate names the first one added wins.
  for (const auto& child : children_) {
    if (child->Name() == name) return child.get();
  }
  return nullptr;
}

DesktopMenuItem* DesktopMenuItem::MenuAt(int index) const {
  if (index < 0 || index >= Count()) {
    throw OutOfBoundsException(QStringLiteral("No menu entry at %1.").arg(index));
  }
  return children_[size_t(index)].get();
}

void DesktopMenuItem::AddChildrenToQt(QMenu* menu) const {
  for (const auto& child : children_) {
    if (child->Text() == QLatin1String("-")) {
      QAction* separator = menu->addSeparator();
      separator->setObjectName(child->Name());
      separator->setVisible(child->Visible());
      continue;
    }
    // A child with entries of its own becomes a submenu, whose contents are added recursively.
    if (child->Count() > 0) {
      QMenu* submenu = menu->addMenu(child->Text());
      submenu->menuAction()->setObjectName(child->Name());
      child->AddChildrenToQt(submenu);
      continue;
    }
    QAction* action = menu->addAction(child->Text());
    action->setObjectName(child->Name());
    // An empty shortcut gives an empty key sequence, so the action has no shortcut.
    action->setShortcut(keySequence(child->Shortcut()));
    action->setVisible(child->Visible());
    action->setEnabled(child->AutoEnabled());
    if (child->IsQuitItem()) {
      // QuitRole lets Qt move the action into the application menu on macOS.
      action->setMenuRole(QAction::QuitRole);
      QObject::connect(action, &QAction::triggered, action,
                       [] { Runtime::Guarded(quitApplication); });
    }
  }
}

void DesktopMenuBar::Populate(QMenuBar* bar) const {
  for (int i = 0; i < Count(); ++i) {
    const DesktopMenuItem* top = MenuAt(i);
    QMenu* menu = bar->addMenu(top->Text());
    menu->setObjectName(top->Name());
    menu->menuAction()->setObjectName(top->Name());
    menu->menuAction()->setVisible(top->Visible());
    // Runs the pending BeforeQtTexts step just before any top menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [] { BeforeQtTexts(); });
    top->AddChildrenToQt(menu);
  }
}

void DesktopMenuBar::InstallIn(QMainWindow* window) const {
#ifdef Q_OS_MACOS
  Q_UNUSED(window);
  // A menu bar without parent is the screen's menu bar on macOS; one serves every window.
  static QMenuBar* screenBar = nullptr;
  // The parentless bar is made and filled on the first call only; later calls, from any window,
  // leave it unchanged.
  if (!screenBar) {
    screenBar = new QMenuBar(nullptr);
    Populate(screenBar);
  }
#else
  UseLightMenuBarIcons();
  // On other platforms each window gets its own bar, owned by that window.
  auto* bar = new QMenuBar(window);
  bar->setFont(ResolveFont(QStringLiteral("System")));
  Populate(bar);
  window->setMenuBar(bar);
#endif
}
