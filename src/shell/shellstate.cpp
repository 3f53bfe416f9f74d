// The interpreter's state, kept here and reached only through CurrentShell.
#include "shell/shellstate.h"

namespace {

ShellState State;

} // namespace

ShellState& CurrentShell() {
    return State;
}
