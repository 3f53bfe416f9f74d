// The status the program ends with when a piece of it runs in a test.
#include "support/exitstatus.h"

#include "platform/headless.h"

int ExitStatusOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramExited& exited) {
        return exited.Status;
    }
    return -1;
}
