#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "framework/Exceptions.h"

class DesktopApplication;

// The process-wide runtime: the Qt application object, the event loop, the application
// object of the program and the treatment of exceptions that no code of the program catches.
namespace Runtime {

// Runs `routine(argument)` and gives back the RuntimeException that escaped it, or null.
// Exceptions of any other class pass on to the caller.
using ExceptionHelper = std::exception_ptr (*)(void (*routine)(void*), void* argument);

// Makes the Qt application object. The arguments are kept but change nothing: Qt is handed
// the program's name only, so options such as -reverse, -style or -platform do not apply.
void RuntimeInit(int argc, char** argv);
void RuntimePerformInitializers();
void RuntimeSetExceptionHelper(ExceptionHelper helper);
void RuntimeSetFrameworkVersion(double version);
double FrameworkVersion();

// Qt 6 always scales for high-resolution displays and follows the system's appearance;
// these record the program's request.
void SetSupportsHiDPI(bool supported);
void EnableDarkModeSupport();

// Makes `app` the one application object; a second registration is refused.
void RuntimeRegisterAppObject(std::shared_ptr<DesktopApplication> app);
DesktopApplication* AppObject();

// Calls `lateStartup` once, now that early start-up is done.
void RunFrameworkInitialization(void (*lateStartup)());
// Runs the event loop until Quit; gives the loop's exit code.
int RuntimeRun();
void Quit(int exitCode);
bool EventLoopRunning();

// The treatment of an exception that no code of the program caught: during the event loop
// a message box and standard error, and the program goes on; before it, standard error and
// exit status 1.
void UnhandledException(const RuntimeException& exception);

// Runs `routine` the way every event is dispatched: whatever escapes it is handed to
// UnhandledException, so no exception ever crosses Qt's event loop.
void Guarded(const std::function<void()>& routine);

void RuntimePerformFinalizers();
// The process's exit status.
int RuntimeExit();

}  // namespace Runtime
