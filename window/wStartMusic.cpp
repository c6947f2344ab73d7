#include "framework/DesktopCheckBox.h"
#include "framework/Sound.h"
#include "window/wStart.h"

void wStart::cbMusik_ValueChanged(DesktopCheckBox* box) {
  if (!mFile) return;   // no picture drawn yet in this run
  if (!mySound) return;  // the music file could not be opened: the box does nothing
  if (!box->Value()) mySound->Stop();
  else mySound->Play();
}

void wStart::RestartMusic() {
  if (!cbMusik()->Value() || !mySound) return;
  mySound->Stop();
  mySound->Play();
}
