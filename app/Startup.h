#pragma once

#include <exception>

// Start-up, in the order the entry runs it: Main runs EarlyStartup, then the framework's
// initialisation, which calls LateStartup, then the event loop.
void Main();
void EarlyStartup();
void NewAppInstance();
void LateStartup();
void MakeDefaultView();

// The guarded-call routine Main installs: runs `routine(argument)` and gives back the
// RuntimeException that escaped it, or null; other exceptions pass on.
std::exception_ptr CallFunctionWithExceptionHandling(void (*routine)(void*), void* argument);
