// Fuzz target: the archive extractor (twunzip, run in-process) over a damaged archive, with a
// member list of DOS wildcards, into an otherwise empty game directory.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fuzzfile.h"

// twunzip's main, compiled into this target under this name (see CMakeLists.txt).
int TwunzipMain(int argc, char** argv);

namespace fs = std::filesystem;

// Input: a flags byte (bit 0: -o), the member list (0-ended, words split at blanks), then the
// archive.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = false;
    if (!quiet) {
        // The tool reports every member on standard output.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
        quiet = true;
    }
    FuzzInput in{data, size};
    uint8_t flags = TakeByte(in);
    FuzzFreshProgram(1);
    std::vector<std::string> words = {"twunzip"};
    if (flags & 1) words.push_back("-o");
    words.push_back("FUZZ");
    std::string list = TakeText(in, 64);
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        if (end > at) words.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    WriteFuzzFile("FUZZ.ZIP", TakeRest(in));
    WriteFuzzFile("DOOM.WAD", "IWAD"); // an existing file, kept without -o
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    TwunzipMain(static_cast<int>(words.size()), argv.data());
    // Everything extracted lies directly in the current directory, and nothing else appeared.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path(), ec))
        if (e.is_directory() && e.path().filename() != "TW.DAT" && e.path().filename() != "tw.dat")
            abort();
    return 0;
}
