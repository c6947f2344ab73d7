/*
 * Holds the menu bar in shared ownership; MenuBar hands out its raw pointer.
 */
#include "framework/DesktopApplication.h"

#include "framework/DesktopMenuBar.h"

DesktopApplication::~DesktopApplication() = default;

void DesktopApplication::SetMenuBar(std::shared_ptr<DesktopMenuBar> menuBar) {
  menuBar_ = std::move(menuBar);
}
