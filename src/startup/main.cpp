// Entry point of the program.
#include <string>
#include <vector>

#include "platform/process.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    InstallShutdownSignals(EndOnSignal);
    TarnwickMain(std::vector<std::string>(argv + 1, argv + argc));
}
