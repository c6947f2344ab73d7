#pragma once

#include <QString>
#include <optional>

#include "framework/FolderItem.h"

#ifdef MessageBox
#undef MessageBox  // Windows headers define it as a macro
#endif

// The two modal dialogs the program shows. Tests answer them through SetModalDialogs;
// everything else always runs for real.
class ModalDialogs {
 public:
  virtual ~ModalDialogs() = default;
  virtual void ShowMessage(const QString& text) = 0;
  // The chosen item, or nothing when the user cancelled.
  virtual std::optional<FolderItem> ChooseFolder() = 0;
};

// Replaces Qt's dialogs with `dialogs`; null restores Qt's.
void SetModalDialogs(ModalDialogs* dialogs);

// Sets the step to run once, just before Qt first shows texts of its own: a standard dialog,
// or a menu with its shortcuts. Loading Qt's translation there keeps it out of start-up.
void SetBeforeQtTexts(void (*step)());
// Runs that step if it has not run yet.
void BeforeQtTexts();

// Shows `text` in a modal message box and returns when the user has dismissed it.
void MessageBox(const QString& text);

// The platform's folder chooser with its own defaults: no title, start folder or parent.
class SelectFolderDialog {
 public:
  // Waits for the user; gives the chosen item, or nothing when cancelled.
  std::optional<FolderItem> ShowModal();
};
