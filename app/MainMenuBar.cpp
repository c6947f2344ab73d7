/*
 * Builds the menu bar in three steps that the constructor runs in order. Each step adds a top menu
 * to the bar, then finds it again by name to add its items, so a parent must be added before its
 * items. Shortcut texts join the build flavour's prefix to a key letter.
 */
#include "app/MainMenuBar.h"

#include "framework/Exceptions.h"

namespace {

struct Entry {
  const char* name;
  const char* text;
  const char* key;  // null: the shortcut is never set; "": no shortcut
};

// The Edit menu's entries, in order.
constexpr Entry kEditEntries[] = {
    {"EditUndo", "Undo", "Z"}, {"UntitledMenu1", "-", nullptr}, {"EditCut", "Cut", "X"},
    {"EditCopy", "Copy", "C"}, {"EditPaste", "Paste", "V"},     {"EditClear", "Clear", ""},
};

std::shared_ptr<DesktopMenuItem> topMenu(const char* name, const char* text) {
  auto menu = std::make_shared<DesktopMenuItem>();
  menu->SetName(QString::fromUtf8(name));
  menu->SetAutoEnabled(false);
  menu->SetText(QString::fromUtf8(text));
  menu->SetVisible(true);
  menu->SetShortcut(QString());
  return menu;
}

}  // namespace

MainMenuBar::MainMenuBar(BuildFlavour flavour) : flavour_(flavour) {
  Untitled0();
  Untitled1();
  Untitled2();
}

std::shared_ptr<MainMenuBar> MainMenuBar::ImplicitInstance() {
  static std::shared_ptr<MainMenuBar> implicitInstance;
  if (!implicitInstance) implicitInstance = std::make_shared<MainMenuBar>();
  return implicitInstance;
}

// An empty key gives an empty text, which clears the shortcut; any other key, such as "Z", gives
// ShortcutPrefix(flavour_) followed by "Z".
QString MainMenuBar::Shortcut(const char* key) const {
  return *key ? ShortcutPrefix(flavour_) + QString::fromUtf8(key) : QString();
}

// Looks the top menu up among the bar's children by name, so a name that matches no menu added
// earlier throws instead of giving null.
DesktopMenuItem& MainMenuBar::Parent(const QString& name) const {
  DesktopMenuItem* parent = Child(name);
  if (!parent) throw NilObjectException(QStringLiteral("No menu named %1.").arg(name));
  return *parent;
}

void MainMenuBar::Untitled0() {
  AddMenu(topMenu("UntitledMenu2", "File"));
  auto quit = std::make_shared<DesktopQuitMenuItem>();
  quit->SetName(QStringLiteral("FileQuit"));
  quit->SetAutoEnabled(true);
  quit->SetText(QStringLiteral("Quit"));
  quit->SetVisible(true);
  quit->SetShortcut(Shortcut("Q"));
  Parent(QStringLiteral("UntitledMenu2")).AddMenu(std::move(quit));
}

void MainMenuBar::Untitled1() {
  AddMenu(topMenu("UntitledMenu0", "Edit"));
  for (const Entry& entry : kEditEntries) {
    auto item = std::make_shared<DesktopMenuItem>();
    item->SetName(QString::fromUtf8(entry.name));
    item->SetAutoEnabled(false);
    item->SetText(QString::fromUtf8(entry.text));
    item->SetVisible(true);
    // The separator has a null key, so its shortcut is never set; Clear's "" gives it an empty
    // one.
    if (entry.key) item->SetShortcut(Shortcut(entry.key));
    Parent(QStringLiteral("UntitledMenu0")).AddMenu(std::move(item));
  }
}

void MainMenuBar::Untitled2() {
  AddMenu(topMenu("UntitledMenu4", ""));
}
