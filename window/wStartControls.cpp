/*
 * Builds the window's twelve controls in a fixed order: each is made, registered under its name,
 * given its colour or backdrop where it has one and its stored values from wStartDesign, and bound
 * to its handlers on wStart. ShowFields then hides or shows the five draw controls together.
 */
#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/DesktopLabel.h"
#include "window/myLabel.h"
#include "window/wStart.h"
#include "window/wStartDesign.h"

#include "app/Logo.h"

namespace D = wStartDesign;

// Each control is made and registered, then fetched anew from the registry for every
// further step: the text colour or backdrop, the stored values, each handler.
void wStart::CreateControls0() {
  const QString folderButton = QStringLiteral("ChooseFolderButton");
  // The name passed to AddControl is the one the getters in wStart.cpp look up; they find the
  // control only by it.
  AddControl(folderButton, NewControl<DesktopButton>());
  Control<DesktopButton>(folderButton)->ApplyStoredValues(D::ChooseFolderButton());
  Control<DesktopButton>(folderButton)->Pressed.Bind(this, &wStart::ChooseFolderButton_Pressed);

  const QString labelSet = QStringLiteral("myLabel");
  // The leading :: names the label class, since inside wStart the bare name means the member
  // function myLabel(index), which hides it. The indexed constructor neither colours nor registers
  // the label, so both happen here.
  AddControl(labelSet, NewControl<::myLabel>(qint64(0)));
  // Fetched by name and index 0, matching the Index 0 in the stored InstructionLabel values.
  myLabel(0)->SetTextColor(ColorGroup(D::kBlackText));
  myLabel(0)->ApplyStoredValues(D::InstructionLabel());

  const QString countLabel = QStringLiteral("lblDice");
  AddControl(countLabel, NewControl<DesktopLabel>());
  Control<DesktopLabel>(countLabel)->SetTextColor(ColorGroup(D::kBlackText));
  Control<DesktopLabel>(countLabel)->ApplyStoredValues(D::lblDice());

  const QString drawButton = QStringLiteral("btnDice");
  AddControl(drawButton, NewControl<DesktopButton>());
  Control<DesktopButton>(drawButton)->ApplyStoredValues(D::btnDice());
  Control<DesktopButton>(drawButton)->Pressed.Bind(this, &wStart::btnDice_Pressed);

  const QString pictureCanvas = QStringLiteral("cnv");
  AddControl(pictureCanvas, NewControl<DesktopCanvas>());
  Control<DesktopCanvas>(pictureCanvas)->ApplyStoredValues(D::cnv());
  Control<DesktopCanvas>(pictureCanvas)
      ->ScaleFactorChanged.Bind(this, &wStart::cnv_ScaleFactorChanged);
  Control<DesktopCanvas>(pictureCanvas)->Paint.Bind(this, &wStart::cnv_Paint);

  const QString creditCaption = QStringLiteral("Label1");
  AddControl(creditCaption, NewControl<DesktopLabel>());
  Control<DesktopLabel>(creditCaption)->SetTextColor(ColorGroup(D::kGreyText));
  Control<DesktopLabel>(creditCaption)->ApplyStoredValues(D::Label1());

  const QString creditLink = QStringLiteral("Label2");
  AddControl(creditLink, NewControl<DesktopLabel>());
  Control<DesktopLabel>(creditLink)->SetTextColor(ColorGroup(D::kLinkText));
  Control<DesktopLabel>(creditLink)->ApplyStoredValues(D::Label2());
  // Only the credit link reacts to the mouse: a press opens the maker's address, and the cursor
  // turns to a pointing finger while over it.
  Control<DesktopLabel>(creditLink)->MouseDown.Bind(this, &wStart::Label2_MouseDown);
  Control<DesktopLabel>(creditLink)->MouseEnter.Bind(this, &wStart::Label2_MouseEnter);
  Control<DesktopLabel>(creditLink)->MouseExit.Bind(this, &wStart::Label2_MouseExit);

  const QString description = QStringLiteral("Label3");
  AddControl(description, NewControl<DesktopLabel>());
  Control<DesktopLabel>(description)->SetTextColor(ColorGroup(D::kBlackText));
  Control<DesktopLabel>(description)->ApplyStoredValues(D::Label3());

  const QString version = QStringLiteral("Label4");
  AddControl(version, NewControl<DesktopLabel>());
  Control<DesktopLabel>(version)->SetTextColor(ColorGroup(D::kGreyText));
  Control<DesktopLabel>(version)->ApplyStoredValues(D::Label4());

  const QString logo = QStringLiteral("Canvas1");
  AddControl(logo, NewControl<DesktopCanvas>());
  Control<DesktopCanvas>(logo)->SetBackdrop(Kelvarin_Logo64x64());
  Control<DesktopCanvas>(logo)->ApplyStoredValues(D::Canvas1());

  const QString promptBox = QStringLiteral("cbTextImpuls");
  AddControl(promptBox, NewControl<DesktopCheckBox>());
  Control<DesktopCheckBox>(promptBox)->ApplyStoredValues(D::cbTextImpuls());
  Control<DesktopCheckBox>(promptBox)->ValueChanged.Bind(this, &wStart::cbTextImpuls_ValueChanged);

  const QString musicBox = QStringLiteral("cbMusik");
  AddControl(musicBox, NewControl<DesktopCheckBox>());
  Control<DesktopCheckBox>(musicBox)->ApplyStoredValues(D::cbMusik());
  Control<DesktopCheckBox>(musicBox)->ValueChanged.Bind(this, &wStart::cbMusik_ValueChanged);
}

// Event_Opening calls this with false, so all five start hidden whatever their stored Visible
// values say.
void wStart::ShowFields(bool show) {
  lblDice()->SetVisible(show);
  btnDice()->SetVisible(show);
  cnv()->SetVisible(show);
  cbTextImpuls()->SetVisible(show);
  cbMusik()->SetVisible(show);
  // Hiding never touches the music; only showing schedules its player, after the repaint.
  if (show) PrepareMusicSoon();
}
