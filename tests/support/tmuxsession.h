// A program running in a real terminal: a detached tmux session driven by keys and read back.
#pragma once

#include <string>

// One detached tmux session on its own server socket, 80 x rows.
struct TmuxSession {
    std::string Socket; // the tmux -L name
    std::string Name;
};

// Starts command (run by /bin/sh in directory dir) in a new session; the pane stays after the
// command ends so its last screen can still be read.
TmuxSession StartTmux(const std::string& dir, const std::string& command, int rows = 25);
// Sends tmux key names or literal text (literal = true sends the characters as typed).
void TmuxKeys(const TmuxSession& s, const std::string& keys, bool literal = false);
// The pane's text; withEscapes keeps the colour sequences (capture-pane -e).
std::string TmuxCapture(const TmuxSession& s, bool withEscapes = false);
// Waits up to seconds for text to appear on the pane; true when it did.
bool TmuxWaitFor(const TmuxSession& s, const std::string& text, int seconds = 10);
// Ends the session and its server.
void StopTmux(const TmuxSession& s);
