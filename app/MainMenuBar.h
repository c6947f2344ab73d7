#pragma once

#include <memory>

#include "framework/BuildFlavour.h"
#include "framework/DesktopMenuBar.h"

// The application's menu bar: File (Quit), Edit (Undo, separator, Cut, Copy, Paste, Clear)
// and an untitled third menu without entries.
class MainMenuBar : public DesktopMenuBar {
 public:
  // Builds the menus, with the shortcut texts of `flavour`'s build.
  explicit MainMenuBar(BuildFlavour flavour = kThisBuild);

  // The one menu bar of the run, built at the first call.
  static std::shared_ptr<MainMenuBar> ImplicitInstance();

  void Untitled0();
  void Untitled1();
  void Untitled2();

 private:
  QString Shortcut(const char* key) const;
  DesktopMenuItem& Parent(const QString& name) const;

  BuildFlavour flavour_;
};
