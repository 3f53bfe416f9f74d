// tmux sessions for the real-terminal tests.
#include "support/tmuxsession.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "support/hosthelpers.h"

namespace {
int SessionCounter = 0;
}

TmuxSession StartTmux(const std::string& dir, const std::string& command, int rows) {
    TmuxSession s;
    s.Socket = "twtest" + std::to_string(getpid()) + "_" + std::to_string(++SessionCounter);
    s.Name = "tw";
    std::string tmux = "tmux -L " + s.Socket + " -f /dev/null ";
    std::string cmd = tmux + "new-session -d -s " + s.Name + " -x 80 -y " + std::to_string(rows) +
                      " -c " + ShellQuote(dir) + " " + ShellQuote(command) + " && " + tmux +
                      "set-option -t " + s.Name + " remain-on-exit on";
    std::system(cmd.c_str());
    return s;
}

void TmuxKeys(const TmuxSession& s, const std::string& keys, bool literal) {
    std::string cmd = "tmux -L " + s.Socket + " send-keys -t " + s.Name + (literal ? " -l " : " ") +
                      (literal ? ShellQuote(keys) : keys);
    std::system(cmd.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

std::string TmuxCapture(const TmuxSession& s, bool withEscapes) {
    return RunCaptured("tmux -L " + s.Socket + " capture-pane -p " + (withEscapes ? "-e " : "") +
                       "-t " + s.Name);
}

bool TmuxWaitFor(const TmuxSession& s, const std::string& text, int seconds) {
    for (int i = 0; i < seconds * 10; i++) {
        if (TmuxCapture(s).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void StopTmux(const TmuxSession& s) {
    std::system(("tmux -L " + s.Socket + " kill-server 2>/dev/null").c_str());
}
