// twcmd: the command interpreter as a program: "twcmd /C line", "twcmd /K line",
// "twcmd FILE.BAT args".
#include <limits.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"
#include "platform/dosfile.h"
#include "shell/shell.h"

namespace {

// The interpreter draws no screen of its own: the terminal stays as it is, and handing it
// to a child program needs nothing.
struct PassThroughConsole : Console {
    int MaxRows() override { return 25; }
    void Present(const TextScreen&) override {}
    bool WaitForKey(int) override { return false; }
    uint8_t TakeKey() override { return 0; }
    void Flush() override {}
    void Suspend() override {}
    void Resume() override {}
    void Finish(const TextScreen&) override {}
};

} // namespace

int main(int argc, char** argv) {
    static PassThroughConsole console;
    UseConsole(&console);
    // Drive C: is the directory the interpreter starts in.
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) SetGameDirectory(cwd);
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return ShellRunTail(tail) & 255;
}
