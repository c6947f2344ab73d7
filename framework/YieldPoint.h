#pragma once

// The point where a long loop would let background tasks run. The program has no threads
// and Qt runs no background tasks that need it, so it does nothing; it deliberately does
// not process events, which would let a second click start a scan inside the first.
inline void YieldToBackgroundTasks() {}
