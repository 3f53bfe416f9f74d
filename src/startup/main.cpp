// Entry point of the program.
#include <string>
#include <vector>

#include "startup/startup.h"

int main(int argc, char** argv) {
    TarnwickMain(std::vector<std::string>(argv + 1, argv + argc));
}
