// Recognising the saved-game header layouts of the engines and reading their level.
#include "savegames/slotlevel.h"

#include <cstring>

namespace {

uint8_t ByteAt(const uint8_t* bytes, size_t size, size_t at) {
    return at < size ? bytes[at] : 0;
}

// woof: its name and version where the game keeps "version 109".
bool IsWoofHeader(const uint8_t* bytes, size_t size) {
    static const char Name[] = "Woof ";
    return size >= 45 && std::memcmp(bytes + 24, Name, sizeof Name - 1) == 0;
}

// dsda-doom: a version word 1, a checksum, then a NUL-ended list of LF-ended printable paths.
// Gives the offset just after the NUL, or 0 when the bytes are not of that layout.
size_t DsdaLevelOffset(const uint8_t* bytes, size_t size) {
    if (size < 41 || bytes[24] != 1 || bytes[25] != 0 || bytes[26] != 0 || bytes[27] != 0) return 0;
    size_t at = 36;
    bool lineStart = true;
    for (; at < size && bytes[at] != 0; at++) {
        uint8_t c = bytes[at];
        if (c == '\n') {
            if (lineStart) return 0; // an empty line is no path
            lineStart = true;
        } else if (c < 0x20 || c == 0x7F) {
            return 0;
        } else {
            lineStart = false;
        }
    }
    // At least one path, the last one ended by its LF, and the four values after the NUL.
    if (at == 36 || at >= size || !lineStart || at + 4 >= size) return 0;
    return at + 1;
}

} // namespace

void SlotLevel(const uint8_t* bytes, size_t size, uint8_t& episode, uint8_t& map) {
    size_t at = 41;
    if (IsWoofHeader(bytes, size)) {
        at = 43;
    } else if (size_t dsda = DsdaLevelOffset(bytes, size); dsda != 0) {
        at = dsda + 2; // after compatibility level and skill
    }
    episode = ByteAt(bytes, size, at);
    map = ByteAt(bytes, size, at + 1);
}
