/*
 * Routes modal dialogs through a replaceable ModalDialogs object, using Qt dialogs until another
 * one is installed, and runs a registered step once before Qt shows its texts.
 */
#include "framework/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class QtDialogs final : public ModalDialogs {
 public:
  void ShowMessage(const QString& text) override {
    BeforeQtTexts();
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }

  std::optional<FolderItem> ChooseFolder() override {
    BeforeQtTexts();
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::Directory);
    // Cancelling, or accepting with nothing selected, gives no folder.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return FolderItem::FromPath(chosen.first());
  }
};

struct QtTextsStep {
  void (*step)() = nullptr;
  bool done = false;
};

QtTextsStep& qtTextsStep() {
  static QtTextsStep pending;
  return pending;
}

ModalDialogs*& installed() {
  static ModalDialogs* dialogs = nullptr;
  return dialogs;
}

ModalDialogs& current() {
  static QtDialogs qtDialogs;
  // SetModalDialogs(nullptr) brings back the Qt dialogs.
  return installed() ? *installed() : qtDialogs;
}

}  // namespace

void SetModalDialogs(ModalDialogs* dialogs) {
  installed() = dialogs;
}

void SetBeforeQtTexts(void (*step)()) {
  // Registering a step, even the same one again, clears done, so the step runs once more.
  qtTextsStep() = {step, false};
}

void BeforeQtTexts() {
  QtTextsStep& pending = qtTextsStep();
  if (pending.done || !pending.step) return;
  // Done is set before the call, so a step that reaches BeforeQtTexts again, or throws, is not run
  // a second time.
  pending.done = true;
  pending.step();
}

void MessageBox(const QString& text) {
  current().ShowMessage(text);
}

std::optional<FolderItem> SelectFolderDialog::ShowModal() {
  return current().ChooseFolder();
}
