// Fuzz target: DOS name validity and wildcard matching, the program's and the archive tools'.
#include <cstdlib>

#include "fuzzfile.h"
#include "platform/asciicase.h"
#include "platform/dosnames.h"
#include "ziptool.h"

const char* ToolName = "fuzz";

// Input: a pattern (0-ended), then a name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    std::string pattern = TakeText(in, 64);
    std::string name = TakeRest(in);
    bool match = DosWildcardMatch(pattern, name);
    if (match != DosWildcardMatch(AsciiLower(pattern), AsciiUpper(name))) abort();
    if (IsDosBaseName(name) && !IsDosFileName(name)) abort();
    if (IsDosFileName(name)) {
        if (!DosWildcardMatch("*.*", name) || !DosWildcardMatch("????????.???", name)) abort();
        if (!HasDosWildcard(name) && !DosWildcardMatch(name, AsciiLower(name))) abort();
        if (DosMatch(pattern, name) != match) abort();
    }
    if (!DosMatch("*.*", name)) abort();
    return 0;
}
