#include "window/myLabel.h"

#include "framework/DesktopWindow.h"
#include "framework/Exceptions.h"
#include "window/wStartDesign.h"

namespace {

// Checked before the label is made: a label needs its window's content area to lie on.
DesktopWindow* requireWindow(DesktopWindow* window) {
  if (!window) throw NilObjectException(QStringLiteral("A myLabel belongs to no window."));
  return window;
}

}  // namespace

myLabel::myLabel(DesktopWindow* window, qint64 index) : DesktopLabel(window) {
  SetIndex(index);
}

myLabel::myLabel(DesktopWindow* window) : DesktopLabel(requireWindow(window)) {
  SetTextColor(ColorGroup(wStartDesign::kBlackText));
  ApplyStoredValues(wStartDesign::InstructionLabel());
  SetIndex(0);
  WindowOrContainer()->AddControl(QStringLiteral("myLabel"), this);
}
