#pragma once

#include "framework/Color.h"
#include "framework/ControlValues.h"
#include "framework/DesktopWindow.h"

// The main window's design: its own stored values and those of its twelve controls, and
// the colours set on the labels before their stored values.
namespace wStartDesign {

const WindowValues& Window();
const ButtonValues& ChooseFolderButton();
const LabelValues& InstructionLabel();  // member 0 of the control set "myLabel"
const LabelValues& lblDice();
const ButtonValues& btnDice();
const CanvasValues& cnv();
const LabelValues& Label1();
const LabelValues& Label2();
const LabelValues& Label3();
const LabelValues& Label4();
const CanvasValues& Canvas1();
const CheckBoxValues& cbTextImpuls();
const CheckBoxValues& cbMusik();

inline constexpr Color kWindowBackground = Color::RGB(255, 255, 255);
inline constexpr Color kBlackText = Color::RGB(0, 0, 0);
inline constexpr Color kGreyText = Color::RGB(121, 121, 121);
inline constexpr Color kLinkText = Color::RGB(4, 51, 255);

}  // namespace wStartDesign
