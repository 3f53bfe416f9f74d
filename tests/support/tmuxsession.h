// A program running in a real terminal: a detached tmux session driven by keys and read back.
#pragma once

#include <string>

// One detached tmux session on its own server socket. It owns its server and, when given, a
// scratch directory: both go when the session object goes, also when an assertion fails.
struct TmuxSession {
    std::string Socket;   // the tmux -L name; empty once stopped or moved from
    std::string Name;     // the session name
    std::string OwnedDir; // removed with the session ("" = none)

    TmuxSession() = default;
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;
    TmuxSession(TmuxSession&& other) noexcept;
    TmuxSession& operator=(TmuxSession&& other) noexcept;
    ~TmuxSession();
};

// Starts command (run by /bin/sh in directory dir) in a new session of columns x rows; the
// pane stays after the command ends so its last screen can still be read. With ownDir the
// session removes dir when it ends.
TmuxSession StartTmux(const std::string& dir, const std::string& command, int rows = 25,
                      bool ownDir = false, int columns = 80);
// Sends tmux key names or literal text (literal = true sends the characters as typed). Keys
// arrive in order; only after an Escape does it pause, so that the program reads a lone Esc
// and not an Alt prefix of the next key.
void TmuxKeys(const TmuxSession& s, const std::string& keys, bool literal = false);
// The pane's text; withEscapes keeps the colour sequences (capture-pane -e).
std::string TmuxCapture(const TmuxSession& s, bool withEscapes = false);
// Waits up to seconds for text to appear on the pane; true when it did.
bool TmuxWaitFor(const TmuxSession& s, const std::string& text, int seconds = 10);
// Waits up to seconds for text to be gone from the pane; true when it went.
bool TmuxWaitGone(const TmuxSession& s, const std::string& text, int seconds = 10);
// Ends the session and its server, and removes its owned directory; safe to call twice.
void StopTmux(TmuxSession& s);
