#pragma once

#include "framework/DesktopApplication.h"

// Kelvarin's application object. It handles no events of its own: everything the program
// does after start-up is a handler of the main window.
class App : public DesktopApplication {};
