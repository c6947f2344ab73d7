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
  // The file was picked when the last picture was shown or the folder chosen; a list that
  // changed since in another way gets its pick now.
  if (!nextPick_ || nextPick_->count != arrFiles.size()) {
    DropPick();
    PickNext();
  }
  mFile = arrFiles[nextPick_->index];
  nextPick_.reset();
  // The preparation's outcome is shown when it is the one a draw now would make; else the
  // picture is drawn here, and any error reported, as on demand.
  std::optional<PicturePreparer::Outcome> prepared = preparer_.Take(DrawTarget(*mFile));
  if (!prepared || !ShowPrepared(std::move(*prepared))) ShowPic();
  PickNext();
}

bool wStart::ShowPrepared(PicturePreparer::Outcome prepared) {
  // The file is unchanged since the preparation failed on it: a draw now would fail the same
  // way, after reading the whole file again.
  if (!prepared.opened || !prepared.fitted) {
    mPic = std::move(prepared.opened);
    MessageBox(cannotOpen(*mFile));
    return true;
  }
  std::shared_ptr<Picture> fitted;
  try {
    fitted = Globals::FromFitted(*prepared.fitted);
  } catch (const RuntimeException&) {
    return false;  // no memory for the picture: a draw on demand tries again and reports it
  }
  mPic = std::move(prepared.opened);
  cnv()->SetBackdrop(std::move(fitted));
  RestartMusic();
  return true;
}

void wStart::PickNext() {
  if (arrFiles.empty()) return;
  ::Random& generator = System::Random();
  Pick pick{0, arrFiles.size(), generator, generator};
  pick.index = size_t(generator.InRange(0, qint64(arrFiles.size()) - 1));
  pick.after = generator;
  nextPick_ = std::move(pick);
  preparer_.Start(DrawTarget(arrFiles[nextPick_->index]));
}

void wStart::DropPick() {
  preparer_.Drop();
  if (!nextPick_) return;
  ::Random& generator = System::Random();
  // Nothing has drawn from the generator since the pick: its number goes back, so that the
  // draws take the same numbers as if each were picked at its press.
  if (generator == nextPick_->after) generator = nextPick_->before;
  nextPick_.reset();
}

PicturePreparer::Target wStart::DrawTarget(const FolderItem& file) const {
  return {file, cnv()->size(), Globals::DisplayRatio()};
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
