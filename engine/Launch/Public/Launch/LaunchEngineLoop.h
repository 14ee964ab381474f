// Quillmere stand-in engine: the run of the game executable.
#pragma once

#include "CoreTypes.h"

// Reads the command line, settles the project name, the base and engine directories and the project's paths, opens
// the log, loads every statically linked module, plays the game and shuts the modules down. Returns the exit
// status: 0 after a run, 2 for a bad command line or a bad graph, 1 for a fatal error (reported on standard error and
// in the log).
int32 GuardedMain(int32 ArgC, const ANSICHAR* const* ArgV);
