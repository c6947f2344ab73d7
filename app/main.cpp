#include "app/Startup.h"
#include "framework/Runtime.h"

int main(int argc, char** argv) {
  Runtime::RuntimeInit(argc, argv);
  Runtime::RuntimePerformInitializers();
  // Whatever escapes Main is reported there; this guard only keeps a failure of the report
  // itself from skipping the finalisers.
  Runtime::Guarded(&Main);
  Runtime::RuntimePerformFinalizers();
  return Runtime::RuntimeExit();
}
