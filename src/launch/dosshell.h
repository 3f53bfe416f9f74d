// The DOS shell: the command interpreter started from the program's screens.
#pragma once

// Runs the DOS shell and returns when the user leaves it.
void DosShell();
