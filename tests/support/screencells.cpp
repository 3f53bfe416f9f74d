// Headless screen reading for the screen tests.
#include "support/screencells.h"

#include "platform/headless.h"

// Packs colours with the foreground in the low four bits (7 on 1 gives 0x17), reads screen rows
// and queues extended keys.
uint8_t Attr(int fg, int bg) {
    return static_cast<uint8_t>(fg | (bg << 4));
}

std::string Cells(int x, int y, int n) {
    // Columns count from 1, string positions from 0.
    return ScreenRowText(y).substr(x - 1, n);
}

bool Shows(int row, const std::string& text) {
    return ScreenRowText(row).find(text) != std::string::npos;
}

void Keys(const std::vector<uint8_t>& scans) {
    for (uint8_t k : scans) ScriptExtended(k);
}
