#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/Dialogs.h"
#include "framework/Exceptions.h"
#include "framework/Picture.h"
#include "framework/System.h"
#include "helpers/Globals.h"
#include "window/wStart.h"

namespace {

QString cannotOpen(const FolderItem& file) {
  return QStringLiteral("Das Bild „%1“ kann nicht geöffnet werden.").arg(file.Name());
}

}  // namespace

void wStart::btnDice_Pressed(DesktopButton*) {
  // With no pictures there is nothing to draw; the count label already says 0.
  if (arrFiles.empty()) return;
  ::Random& generator = System::Random();
  const qint64 count = qint64(arrFiles.size());
  const qint64 index = generator.InRange(0, count - 1);
  mFile = arrFiles[size_t(index)];
  ShowPic();
}

void wStart::ShowPic() {
  if (!mFile) return;
  mPic = Picture::Open(*mFile);
  if (!mPic) {
    MessageBox(cannotOpen(*mFile));
    return;
  }
  DesktopCanvas* canvas = cnv();
  std::shared_ptr<Picture> fitted;
  try {
    fitted = Globals::Scale(*mPic, canvas->width(), canvas->height());
  } catch (const RuntimeException&) {
    // The header was readable but the pixels were not (damaged, vanished, too large).
    MessageBox(cannotOpen(*mFile));
    return;
  }
  canvas->SetBackdrop(std::move(fitted));
  RestartMusic();
}
