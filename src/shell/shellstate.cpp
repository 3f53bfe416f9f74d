// The interpreter's state for the whole run.
#include "shell/shellstate.h"

ShellState Shell;
