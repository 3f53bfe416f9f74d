// The pipe console: a run whose standard input or output is not a terminal (scripts, tests).
#include "platform/pipeconsole.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <deque>

#include "platform/terminalstyle.h"

namespace {

struct PipeConsole : Console {
    std::deque<uint8_t> Pending;
    bool InputEnded = false;

    int MaxRows() override { return 50; }
    void Present(const TextScreen&) override {}

    // Reads what standard input has within timeoutMs; at its end the program ends as if the
    // terminal had hung up, since no key can come any more.
    void Fill(int timeoutMs) {
        if (InputEnded) {
            if (timeoutMs > 0) HostExit(129);
            return;
        }
        pollfd p = {0, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return;
        uint8_t buf[256];
        ssize_t n = read(0, buf, sizeof buf);
        if (n <= 0) {
            InputEnded = true;
            return;
        }
        Pending.insert(Pending.end(), buf, buf + n);
    }

    bool WaitForKey(int timeoutMs) override {
        if (Pending.empty()) Fill(timeoutMs);
        return !Pending.empty();
    }
    uint8_t TakeKey() override {
        uint8_t b = Pending.front();
        Pending.pop_front();
        return b;
    }
    void Flush() override { Pending.clear(); }
    void Suspend() override { std::fflush(stdout); }
    void Resume() override {}
    void Finish(const TextScreen& screen) override {
        std::string text = FinalScreenText(screen);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
};

} // namespace

Console* MakePipeConsole() {
    return new PipeConsole();
}

bool RunningOnTerminal() {
    return isatty(0) && isatty(1);
}
