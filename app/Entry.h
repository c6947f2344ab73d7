#pragma once

// The program from its entry to its end: the runtime, start-up, the event loop, the
// finalisers. Gives the exit status; ends the process itself when a job still runs.
int RunProgram(int argc, char** argv);
