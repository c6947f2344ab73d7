/*
 * Gives the main window its registry name, its open-or-reuse accessor, its construction events and
 * one typed getter per control. Construction runs Layout, then CreateControls, then Opening; each
 * getter finds its control only under the name CreateControls0 registered it with. Closing the
 * window ends the run with exit code 0.
 */
#include "window/wStart.h"

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/DesktopLabel.h"
#include "framework/Picture.h"
#include "framework/ResourceFolder.h"
#include "framework/Runtime.h"
#include "framework/Sound.h"
#include "window/wStartDesign.h"

// The key under which ImplicitWindow registers and finds the one instance; once the window is
// closed, FindImplicitInstance returns nothing for it.
const QString wStart::kClassName = QStringLiteral("wStart.wStart");

namespace {
const QString kMusicFile = QStringLiteral("Handpan 2minutes.mp3");
}  // namespace

wStart& wStart::ImplicitInstance() {
  return ImplicitWindow<wStart>(kClassName);
}

void wStart::Layout() {
  // The stored values applied next carry HasBackgroundColor false, so this colour is not used and
  // the platform background shows.
  SetBackgroundColor(ColorGroup(wStartDesign::kWindowBackground));
  ApplyStoredValues(wStartDesign::Window());
}

void wStart::CreateControls() {
  CreateControls0();
}

void wStart::Event_Opening() {
  // Overrides the stored Resizeable false, so the window can be maximised and resized down to its
  // stored minimum.
  SetResizeable(true);
  Maximize();
  // When the resource is not found, mySound stays empty and opening goes on.
  if (const std::optional<FolderItem> music = SpecialFolder::Resource(kMusicFile)) {
    mySound = Sound::Open(*music);
  }
  ShowFields(false);
}

void wStart::Event_Closing() {
  Runtime::Quit(0);
}

DesktopButton* wStart::ChooseFolderButton() const {
  return Control<DesktopButton>(QStringLiteral("ChooseFolderButton"));
}
DesktopLabel* wStart::myLabel(qint64 index) const {
  return Checked<DesktopLabel>(ControlByNameIndex(QStringLiteral("myLabel"), index));
}
DesktopLabel* wStart::lblDice() const {
  return Control<DesktopLabel>(QStringLiteral("lblDice"));
}
DesktopButton* wStart::btnDice() const {
  return Control<DesktopButton>(QStringLiteral("btnDice"));
}
DesktopCanvas* wStart::cnv() const {
  return Control<DesktopCanvas>(QStringLiteral("cnv"));
}
DesktopLabel* wStart::Label1() const {
  return Control<DesktopLabel>(QStringLiteral("Label1"));
}
DesktopLabel* wStart::Label2() const {
  return Control<DesktopLabel>(QStringLiteral("Label2"));
}
DesktopLabel* wStart::Label3() const {
  return Control<DesktopLabel>(QStringLiteral("Label3"));
}
DesktopLabel* wStart::Label4() const {
  return Control<DesktopLabel>(QStringLiteral("Label4"));
}
DesktopCanvas* wStart::Canvas1() const {
  return Control<DesktopCanvas>(QStringLiteral("Canvas1"));
}
DesktopCheckBox* wStart::cbTextImpuls() const {
  return Control<DesktopCheckBox>(QStringLiteral("cbTextImpuls"));
}
DesktopCheckBox* wStart::cbMusik() const {
  return Control<DesktopCheckBox>(QStringLiteral("cbMusik"));
}
