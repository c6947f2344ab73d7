#include "app/Entry.h"

#include <cstdio>
#include <cstdlib>

#include "app/Startup.h"
#include "framework/BackgroundJob.h"
#include "framework/Runtime.h"

int RunProgram(int argc, char** argv) {
  Runtime::RuntimeInit(argc, argv);
  Runtime::RuntimePerformInitializers();
  // Whatever escapes Main is reported there; this guard only keeps a failure of the report
  // itself from skipping the finalisers.
  Runtime::Guarded(&Main);
  Runtime::RuntimePerformFinalizers();
  const int status = Runtime::RuntimeExit();
  // A picture may still be read for a preparation nobody wants, from a share that does not
  // answer: end now, before the teardown of what that read would touch when it returns.
  if (BackgroundJob::Running() > 0) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
