#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <optional>

#include "framework/Dialogs.h"
#include "framework/FolderItem.h"

class wStart;

// Answers the program's modal dialogs in tests: the folder chooser gives the queued answers
// in turn (cancelling when none is left) and messages are recorded.
class ScriptedDialogs : public ModalDialogs {
 public:
  ScriptedDialogs() { SetModalDialogs(this); }
  ~ScriptedDialogs() override { SetModalDialogs(nullptr); }

  void ShowMessage(const QString& text) override { messages.append(text); }
  std::optional<FolderItem> ChooseFolder() override {
    if (folders.empty()) return std::nullopt;
    std::optional<FolderItem> next = folders.front();
    folders.pop_front();
    return next;
  }

  void Choose(const QString& path) { folders.push_back(FolderItem::FromPath(path)); }
  void Cancel() { folders.push_back(std::nullopt); }

  std::deque<std::optional<FolderItem>> folders;
  QStringList messages;
};

// A temporary folder to fill with files for one test.
class TempFolder {
 public:
  TempFolder();
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  // Writes `bytes` to `name` (sub-folders made as needed) and gives the path.
  QString write(const QString& name, const QByteArray& bytes) const;
  QString makeFolder(const QString& name) const;
  // Saves a picture of one colour as `name` in the format its extension names.
  QString writeImage(const QString& name, int width, int height, QColor color = Qt::darkCyan,
                     int quality = 90) const;

 private:
  QTemporaryDir dir_;
};

// The project's source folder and the folder the built programs are in.
QString sourcePath(const QString& relative);
QString binPath(const QString& relative);

// Opens Kelvarin's main window the way start-up does and waits until it is shown.
wStart& openMainWindow();
// The picture canvas at its minimum size, which the main window has at 1280 × 800.
inline const QSize kMinimumCanvas(1240, 622);
// Opens the main window at that size and waits until the canvas has it.
wStart& openAtMinimumSize();
// Closes every open window and lets Qt delete them.
void closeAllWindows();
// Closes every open window, then ends the run as main() does after its event loop, so that
// the next test starts the runtime afresh.
void closeAllWindowsAndEndRuntime();
// Presses the folder button with the chooser answering `folder`.
void chooseFolder(wStart& window, ScriptedDialogs& dialogs, const QString& folder);
// The message a draw shows for a picture file that cannot be opened or decoded.
QString cannotOpen(const QString& name);
// What the widget shows, rendered offscreen.
QImage grabImage(QWidget* widget);
// How many numbers the shared generator has given since it was seeded with `seed`, counting
// draws from small ranges (one number each); -1 when more than `most`. Takes a number itself.
int numbersTakenSince(quint64 seed, int most = 16);
