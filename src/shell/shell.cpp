// Placeholder entry of the command interpreter until it lands.
#include "shell/shell.h"

int ShellRunTail(const std::string&) { return 1; }
