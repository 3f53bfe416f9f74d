// Key sequences that drive Tarnwick's screens in a tmux session.
#include "support/twkeys.h"

// The seconds limit covers only the last wait; the question box has TmuxWaitFor's default of 10.
// An exit status of 1 prints EXIT=1, so the result is false after the full wait.
bool TmuxQuitTarnwick(const TmuxSession& s, int seconds) {
    TmuxKeys(s, "Escape");
    if (!TmuxWaitFor(s, "Exit Tarnwick")) return false;
    TmuxKeys(s, "Y", true);
    return TmuxWaitFor(s, "EXIT=0", seconds);
}

bool TmuxChooseDemoPlayback(const TmuxSession& s, const std::string& name,
                            const std::string& shown) {
    TmuxKeys(s, "Up");
    TmuxKeys(s, "Enter");
    if (!TmuxWaitFor(s, "PlayBack", 5)) return false;
    // These four keys go out without a wait between them; the file name prompt is the next screen
    // checked.
    TmuxKeys(s, "Up");
    TmuxKeys(s, "Enter");
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Enter");
    if (!TmuxWaitFor(s, "DEMO FileName:", 5)) return false;
    TmuxKeys(s, name, true);
    TmuxKeys(s, "Enter");
    return TmuxWaitFor(s, shown, 5);
}
