// The terminal console: the text screen shown with ncursesw, keys read from the terminal.
#pragma once

#include "platform/console.h"

// Creates the terminal console (enters curses mode on first use).
Console* MakeTerminalConsole();
