// The status the program ends with when a piece of it runs in a test.
#pragma once

#include <functional>

// Runs action and gives the status the program ended with (the headless console reports the
// end by throwing ProgramExited); -1 when it did not end.
int ExitStatusOf(const std::function<void()>& action);
