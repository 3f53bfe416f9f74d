// Placeholder until the curses presenter lands: refuses to run without the headless console.
#include "platform/terminal.h"

#include <cstdio>
#include <cstdlib>

Console* MakeTerminalConsole() {
    std::fprintf(stderr, "tarnwick: no terminal console built yet\n");
    std::exit(1);
}
