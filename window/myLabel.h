#pragma once

#include "framework/DesktopLabel.h"

// The label class behind the window's control set "myLabel": labels that share that name
// and are told apart by their index. The window has one member, the instruction label.
class myLabel : public DesktopLabel {
 public:
  // A member with `index`; its creator registers it and gives it its colour and values.
  myLabel(DesktopWindow* window, qint64 index);
  // A complete member by itself: black text, the set's stored values, index 0, registered
  // with its window. Raises NilObjectException without a window.
  explicit myLabel(DesktopWindow* window);
};
