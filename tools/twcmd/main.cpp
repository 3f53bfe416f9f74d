// twcmd: the command interpreter as a program: "twcmd /C line", "twcmd /K line",
// "twcmd FILE.BAT args".
#include <limits.h>
#include <unistd.h>

#include <string>

#include "platform/commandline.h"
#include "platform/console.h"
#include "platform/dospath.h"
#include "shell/shell.h"

namespace {

const char Usage[] =
    "usage: twcmd /C LINE | twcmd /K LINE | twcmd FILE.BAT [ARGUMENT...] | twcmd\n"
    "The Tarnwick command interpreter: DOS command lines and batch files, drive C: being the\n"
    "current directory.\n"
    "  /C LINE    runs LINE and ends (status 1 when its command was not found)\n"
    "  /K LINE    runs LINE and goes on reading commands\n"
    "  FILE.BAT   runs the batch file with its arguments\n"
    "  --help     this text\n"
    "  --version  the program's name and version\n";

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
    int answered = AnswerStandardOptions(argc, argv, "twcmd", Usage);
    if (answered >= 0) return answered;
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
    bool notFound = false;
    int status = ShellRunTail(tail, &notFound) & 255;
    // "twcmd /C NOSUCH" fails like any program that cannot be found; a batch's ERRORLEVEL
    // is the interpreter's own business and stays as it was.
    return notFound && status == 0 ? 1 : status;
}
