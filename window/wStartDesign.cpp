/*
 * Holds the stored values for the window and each control, in the coordinates of a 1280 by 800
 * window. Each function builds its values once, in a function-local static on its first call, and
 * returns a reference that stays valid for the rest of the run. The controls apply these after
 * their colours and backdrop, and the window's Opening event overrides some of them.
 */
#include "window/wStartDesign.h"

#include "app/Maker.h"

namespace wStartDesign {
namespace {

// Size 11 for the credit line and the version; 0 is the standard interface size.
constexpr double kSmallFontSize = 11;

}  // namespace

const WindowValues& Window() {
  // The minimum equals the start size, so a restored window asked for less settles at 1280 by 800.
  // Resizeable false is overridden by Opening; HasBackgroundColor false leaves the colour set in
  // Layout unused.
  static const WindowValues values{
      .Width = 1280,
      .Height = 800,
      .MinimumWidth = 1280,
      .MinimumHeight = 800,
      .MaximumWidth = 32000,
      .MaximumHeight = 32000,
      .Type = 0,
      .Title = QStringLiteral("Kelvarin"),
      .HasCloseButton = true,
      .HasMaximizeButton = true,
      .HasMinimizeButton = true,
      .HasFullScreenButton = true,
      .Resizeable = false,
      .FullScreen = false,
      .DefaultLocation = 2,
      .Visible = true,
      .HasBackgroundColor = false,
  };
  return values;
}

const ButtonValues& ChooseFolderButton() {
  // Same Left and Width as btnDice (326, 116), so the two buttons form one column; the instruction
  // label at Left 99 ends at 314, 12 pixels before it.
  static const ButtonValues values{
      .control = {.Name = QStringLiteral("ChooseFolderButton"),
                  .Left = 326,
                  .Top = 72,
                  .Width = 116,
                  .Height = 20,
                  .TabIndex = 0},
      .Caption = QStringLiteral("Ordner ..."),
  };
  return values;
}

const LabelValues& InstructionLabel() {
  // Index 0 is the one wStart::myLabel(0) looks up, under the set name registered in
  // CreateControls0.
  static const LabelValues values{
      .control = {.Name = QStringLiteral("myLabel"),
                  .Index = 0,
                  .Left = 99,
                  .Top = 72,
                  .Width = 215,
                  .Height = 22,
                  .TabIndex = 1},
      .Text = QStringLiteral("Wähle den Ordner mit den Bildern"),
  };
  return values;
}

const LabelValues& lblDice() {
  static const LabelValues values{
      .control = {.Name = QStringLiteral("lblDice"),
                  .Visible = false,
                  .Left = 99,
                  .Top = 104,
                  .Width = 207,
                  .Height = 20,
                  .LockLeft = true,
                  .LockTop = true,
                  .TabIndex = 6},
      .Text = QStringLiteral("Ziehe ein Bild aus <x> Bildern"),
  };
  return values;
}

const ButtonValues& btnDice() {
  // Its right edge, 326 + 116 = 442, leaves 12 pixels to cbTextImpuls at 454, whose right edge 573
  // leaves 12 more to cbMusik at 585.
  static const ButtonValues values{
      .control = {.Name = QStringLiteral("btnDice"),
                  .Visible = false,
                  .Left = 326,
                  .Top = 106,
                  .Width = 116,
                  .Height = 20,
                  .LockLeft = true,
                  .LockTop = true,
                  .TabIndex = 7},
      .Caption = QStringLiteral("Bild ziehen!"),
      .Default = true,
  };
  return values;
}

const CanvasValues& cnv() {
  // Locked on all four sides, so it grows with the window; in the 1280 by 800 layout it keeps
  // margins of 20 left and right (20 + 1240 + 20) and ends at 760, 12 above the credit line at
  // 772.
  static const CanvasValues values{
      .control = {.Name = QStringLiteral("cnv"),
                  .Left = 20,
                  .Top = 138,
                  .Width = 1240,
                  .Height = 622,
                  .LockLeft = true,
                  .LockTop = true,
                  .LockRight = true,
                  .LockBottom = true,
                  .TabIndex = 9},
  };
  return values;
}

const LabelValues& Label1() {
  // Locked left and bottom, so the credit line stays at the window's lower left as it grows.
  static const LabelValues values{
      .control = {.Name = QStringLiteral("Label1"),
                  .Left = 20,
                  .Top = 772,
                  .Width = 155,
                  .Height = 20,
                  .LockLeft = true,
                  .LockBottom = true,
                  .TabIndex = 8},
      .font = {.FontSize = kSmallFontSize},
      .Text = QStringLiteral("Ein kleiner Schreibhelfer von"),
  };
  return values;
}

const LabelValues& Label2() {
  // Drawn in the link colour set in CreateControls0, with its text taken from the maker's domain.
  static const LabelValues values{
      .control = {.Name = QStringLiteral("Label2"),
                  .Left = 174,
                  .Top = 772,
                  .Width = 82,
                  .Height = 20,
                  .LockLeft = true,
                  .LockBottom = true,
                  .TabIndex = 8},
      .font = {.FontSize = kSmallFontSize, .Underline = true},
      .Text = QString::fromUtf8(kMakerDomain),
  };
  return values;
}

const LabelValues& Label3() {
  static const LabelValues values{
      .control = {.Name = QStringLiteral("Label3"),
                  .Left = 99,
                  .Top = 20,
                  .Width = 681,
                  .Height = 40,
                  .LockLeft = true,
                  .LockTop = true,
                  .TabIndex = 10},
      .Text = QStringLiteral(
          "Du hast Bilder, Fotos und Grafiken, die zum Nachdenken und Schreiben anregen? Dann "
          "kannst du dieses kleine Tool nutzen, um aus einem Ordner mit den Bildern ein Bild "
          "zufällig zu ziehen."),
      .Multiline = true,
  };
  return values;
}

const LabelValues& Label4() {
  // Right-aligned and locked right and bottom: its right edge 1152 + 108 = 1260 keeps 20 pixels
  // from the window's right side as it grows.
  static const LabelValues values{
      .control = {.Name = QStringLiteral("Label4"),
                  .Left = 1152,
                  .Top = 772,
                  .Width = 108,
                  .Height = 20,
                  .LockRight = true,
                  .LockBottom = true,
                  .TabIndex = 11},
      .font = {.FontSize = kSmallFontSize},
      .Text = QStringLiteral("v1.1, 03/2024"),
      .Alignment = TextAlignment::Right,
  };
  return values;
}

const CanvasValues& Canvas1() {
  // The 64 by 64 logo box at the top left; its picture comes from SetBackdrop in CreateControls0,
  // not from these values.
  static const CanvasValues values{
      .control = {.Name = QStringLiteral("Canvas1"),
                  .Left = 20,
                  .Top = 9,
                  .Width = 64,
                  .Height = 64,
                  .LockLeft = true,
                  .LockTop = true,
                  .TabIndex = 12},
  };
  return values;
}

const CheckBoxValues& cbTextImpuls() {
  static const CheckBoxValues values{
      .control = {.Name = QStringLiteral("cbTextImpuls"),
                  .Left = 454,
                  .Top = 106,
                  .Width = 119,
                  .Height = 20,
                  .LockLeft = true,
                  .LockTop = true,
                  .TabIndex = 13,
                  .Tooltip = QStringLiteral(
                      "Wenn die Datei Textimpulse.txt im gleichen Verzeichnis wie die Bilder "
                      "liegt, wird aus ihr zufällig ein Textimpuls gezogen und mit dem Bild "
                      "ausgegeben.")},
      .Caption = QStringLiteral("mit Textimpuls"),
  };
  return values;
}

const CheckBoxValues& cbMusik() {
  // Stored hidden like lblDice and btnDice; ShowFields makes it visible with the other draw
  // controls.
  static const CheckBoxValues values{
      .control = {.Name = QStringLiteral("cbMusik"),
                  .Visible = false,
                  .Left = 585,
                  .Top = 106,
                  .Width = 170,
                  .Height = 20,
                  .LockLeft = true,
                  .LockTop = true,
                  .TabIndex = 14},
      .Caption = QStringLiteral("Zwei Minuten Musik"),
  };
  return values;
}

}  // namespace wStartDesign
