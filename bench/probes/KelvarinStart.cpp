// Kelvarin's start-up, exactly as its entry runs it, up to the first frame of the window.
#include "FirstFrame.h"
#include "app/Startup.h"
#include "framework/Runtime.h"

int main(int argc, char** argv) {
  Runtime::RuntimeInit(argc, argv);
  Runtime::RuntimePerformInitializers();
  ExitAfterFirstFrame exit;
  Main();
  return 1;  // the window was never painted
}
