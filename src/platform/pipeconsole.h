// The console of a run without a terminal: keys are the bytes of standard input, and the
// final screen is written to standard output when the program ends.
#pragma once

#include "platform/console.h"

// Creates the pipe console.
Console* MakePipeConsole();
// True when standard input and output are both terminals.
bool RunningOnTerminal();
