#pragma once

#include <functional>

// Work on a thread of its own that nobody waits for. A job may be stuck in a read of a file
// that never answers (a dead network share); neither the window nor the end of the program
// may wait for it. A job touches no widget and hands its result back through state it shares
// with whoever started it.
namespace BackgroundJob {

// Starts `work` on a new thread; false when no thread could be started, and `work` then never
// runs.
bool Start(std::function<void()> work);
// How many jobs have not yet returned.
int Running();

}  // namespace BackgroundJob
