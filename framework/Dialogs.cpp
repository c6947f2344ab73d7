#include "framework/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class QtDialogs final : public ModalDialogs {
 public:
  void ShowMessage(const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }

  std::optional<FolderItem> ChooseFolder() override {
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return FolderItem::FromPath(chosen.first());
  }
};

ModalDialogs*& installed() {
  static ModalDialogs* dialogs = nullptr;
  return dialogs;
}

ModalDialogs& current() {
  static QtDialogs qtDialogs;
  return installed() ? *installed() : qtDialogs;
}

}  // namespace

void SetModalDialogs(ModalDialogs* dialogs) {
  installed() = dialogs;
}

void MessageBox(const QString& text) {
  current().ShowMessage(text);
}

std::optional<FolderItem> SelectFolderDialog::ShowModal() {
  return current().ChooseFolder();
}
