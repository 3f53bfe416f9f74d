// Entry point of the program.
#include <string>
#include <vector>

#include "platform/commandline.h"
#include "platform/process.h"
#include "startup/startup.h"

namespace {

// Answers the standard options first, then installs the signal handler and hands the arguments to
// TarnwickMain, which never returns.
const char Usage[] =
    "usage: tarnwick [/2] [/RETURN]\n"
    "The Tarnwick front end; started by the batch loop TW.BAT, which the command tw runs.\n"
    "  /2         DOOM II mode (the TW2 data directory and settings)\n"
    "  /RETURN    the batch loop's return from a game: its results are read\n"
    "  --help     this text\n"
    "  --version  the program's name and version\n";

} // namespace

int main(int argc, char** argv) {
    int answered = AnswerStandardOptions(argc, argv, "tarnwick", Usage);
    // Zero or more is an exit status; a negative value lets the run go on.
    if (answered >= 0) return answered;
    InstallShutdownSignals(EndOnSignal);
    // argv + 1 leaves out the program name.
    TarnwickMain(std::vector<std::string>(argv + 1, argv + argc));
}
