/*
 * Makes Label2 act as a link: a press opens the maker's address, and the cursor shows a pointing
 * finger while over it.
 */
#include "app/Maker.h"
#include "framework/DesktopLabel.h"
#include "framework/System.h"
#include "window/wStart.h"

bool wStart::Label2_MouseDown(DesktopLabel*, qint64, qint64) {
  System::GotoURL(QString::fromUtf8(kMakerAddress));
  return false;
}

void wStart::Label2_MouseEnter(DesktopLabel* label) {
  label->SetMouseCursor(System::Cursors::FingerPointer());
}

void wStart::Label2_MouseExit(DesktopLabel* label) {
  label->SetMouseCursor(System::Cursors::StandardPointer());
}
