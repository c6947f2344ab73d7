#pragma once

// The point where a long loop would let background tasks run. None needs it: the next picture
// is prepared on a worker thread, which runs beside the loop, and Qt's own background work
// does not wait for it; so it does nothing. It deliberately does not process events, which
// would let a second click start a scan inside the first.
inline void YieldToBackgroundTasks() {}
