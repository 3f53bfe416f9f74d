// --help and --version of the package's programs.
#include "platform/commandline.h"

#include <cstdio>
#include <cstring>

#ifndef TW_VERSION
#define TW_VERSION "unknown"
#endif

int AnswerStandardOptions(int argc, const char* const* argv, const char* name, const char* usage) {
    // Only the first word counts: "-h" or a later "--help" gives -1, while a bare "--" is refused
    // as unknown.
    if (argc < 2 || std::strncmp(argv[1], "--", 2) != 0) return -1;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        // Flushing here exposes a failed write, such as a full disk, while the status can still
        // become 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", name, TW_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "%s: unknown option %s\n", name, argv[1]);
    std::fputs(usage, stderr);
    return 2;
}
