#include <QTimer>
#include <chrono>

#include "framework/DesktopCheckBox.h"
#include "framework/Sound.h"
#include "window/wStart.h"

namespace {
constexpr std::chrono::milliseconds kPrepareDelay{50};
}  // namespace

void wStart::cbMusik_ValueChanged(DesktopCheckBox* box) {
  if (!mFile) return;    // no picture drawn yet in this run
  if (!mySound) return;  // the music file could not be opened: the box does nothing
  if (!box->Value()) {
    mySound->Stop();
  } else {
    mySound->Play();
  }
}

void wStart::RestartMusic() {
  if (!cbMusik()->Value() || !mySound) return;
  mySound->Stop();
  mySound->Play();
}

void wStart::PrepareMusicSoon() {
  // Setting up the media player blocks for about as long as the window's whole start, and done
  // at the first Play it holds the piece back by about 100 ms. So it is done just after the
  // music box has been shown and painted: start-up never pays for it, and the first tick or
  // draw starts the piece at once. The delay lets the repaint come first: Qt posts repaints at
  // low priority, so a zero delay would run before it.
  if (!mySound) return;
  QTimer::singleShot(kPrepareDelay, this, [sound = mySound] { sound->Prepare(); });
}
