#include "window/myLabel.h"

#include "framework/DesktopWindow.h"
#include "framework/Exceptions.h"
#include "window/wStartDesign.h"

myLabel::myLabel(DesktopWindow* window, qint64 index) : DesktopLabel(window) { SetIndex(index); }

myLabel::myLabel(DesktopWindow* window) : DesktopLabel(window) {
  SetTextColor(ColorGroup(wStartDesign::kBlackText));
  ApplyStoredValues(wStartDesign::InstructionLabel());
  SetIndex(0);
  DesktopWindow* owner = WindowOrContainer();
  if (!owner) throw NilObjectException(QStringLiteral("A myLabel belongs to no window."));
  owner->AddControl(QStringLiteral("myLabel"), this);
}
