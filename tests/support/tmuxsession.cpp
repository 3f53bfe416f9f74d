// tmux sessions for the real-terminal tests.
#include "support/tmuxsession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include <unistd.h>

#include "support/hosthelpers.h"

namespace {

// Counts the sessions of this process; StartTmux joins it to the process id, so process 4321 names
// its first socket twtest4321_1.
int SessionCounter = 0;

// Polls the pane until present(text found) equals want, for up to seconds.
bool WaitForState(const TmuxSession& s, const std::string& text, bool want, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        // The pane is read before the clock is checked, so even seconds = 0 looks once. An empty
        // capture counts as text being gone.
        bool present = TmuxCapture(s).find(text) != std::string::npos;
        if (present == want) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

// Exchange leaves the source with an empty Socket and OwnedDir, so its destructor stops and
// removes nothing. A plain move would not promise empty strings. StopTmux never reads Name, so
// that one may keep any value.
TmuxSession::TmuxSession(TmuxSession&& other) noexcept
    : Socket(std::exchange(other.Socket, "")), Name(std::move(other.Name)),
      OwnedDir(std::exchange(other.OwnedDir, "")) {}

TmuxSession& TmuxSession::operator=(TmuxSession&& other) noexcept {
    if (this != &other) {
        // The server and directory held so far are released before their names are overwritten.
        // Without the self-assignment test this would end the very session being kept.
        StopTmux(*this);
        Socket = std::exchange(other.Socket, "");
        Name = std::move(other.Name);
        OwnedDir = std::exchange(other.OwnedDir, "");
    }
    return *this;
}

TmuxSession::~TmuxSession() {
    StopTmux(*this);
}

TmuxSession StartTmux(const std::string& dir, const std::string& command, int rows, bool ownDir,
                      int columns) {
    TmuxSession s;
    s.Socket = "twtest" + std::to_string(getpid()) + "_" + std::to_string(++SessionCounter);
    s.Name = "tw";
    if (ownDir) s.OwnedDir = dir;
    std::string tmux = "tmux -L " + s.Socket + " -f /dev/null ";
    // ShellQuote carries command through the shell of std::system as one argument; tmux hands it
    // to a shell in the pane, so a trailing "; echo EXIT=$?" runs there. The -f /dev/null keeps
    // the user's tmux settings out.
    std::string cmd = tmux + "new-session -d -s " + s.Name + " -x " + std::to_string(columns) +
                      " -y " + std::to_string(rows) + " -c " + ShellQuote(dir) + " " +
                      ShellQuote(command) + " && " + tmux + "set-option -t " + s.Name +
                      " remain-on-exit on";
    std::system(cmd.c_str());
    return s;
}

void TmuxKeys(const TmuxSession& s, const std::string& keys, bool literal) {
    // Key names go unquoted, so "Up Enter" reaches tmux as two keys; anything with characters
    // special to the shell needs literal = true.
    std::string cmd = "tmux -L " + s.Socket + " send-keys -t " + s.Name + (literal ? " -l " : " ") +
                      (literal ? ShellQuote(keys) : keys);
    std::system(cmd.c_str());
    // The program tells a lone Esc from an Alt prefix by a short delay after it.
    if (!literal && keys.find("Escape") != std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

std::string TmuxCapture(const TmuxSession& s, bool withEscapes) {
    return RunCaptured("tmux -L " + s.Socket + " capture-pane -p " + (withEscapes ? "-e " : "") +
                       "-t " + s.Name);
}

bool TmuxWaitFor(const TmuxSession& s, const std::string& text, int seconds) {
    return WaitForState(s, text, true, seconds);
}

bool TmuxWaitGone(const TmuxSession& s, const std::string& text, int seconds) {
    return WaitForState(s, text, false, seconds);
}

void StopTmux(TmuxSession& s) {
    // With an empty Socket, tmux would take kill-server as the socket name. The server goes before
    // the directory, since the program in the pane was started there.
    if (!s.Socket.empty())
        std::system(("tmux -L " + s.Socket + " kill-server 2>/dev/null").c_str());
    s.Socket.clear();
    if (!s.OwnedDir.empty()) {
        // The destructor and the noexcept move assignment both come through here, so a failed
        // removal must not throw.
        std::error_code ec;
        std::filesystem::remove_all(s.OwnedDir, ec);
        s.OwnedDir.clear();
    }
}
