// The DOS shell entry point.
#include "launch/dosshell.h"

// Does nothing yet: the shell command is wired in when the shell is built.
void DosShell() {}
