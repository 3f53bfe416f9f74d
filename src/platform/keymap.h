// Terminal key sequences translated to PC key bytes (a character, or 0 and a scan code).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A mouse report of the terminal (xterm's X10 encoding or SGR 1006), as it came.
struct MouseReport {
    int Button = 0;      // 0 left, 1 middle, 2 right, 3 released (X10), 64 wheel up, 65 down
    bool Press = false;  // a press (or a wheel notch); false for a release
    bool Motion = false; // moved with a button held
    int X = 0, Y = 0;    // terminal column and row, 1-based
};

// What the front of a buffer of terminal input bytes stands for.
struct KeyMatch {
    int Consumed;         // input bytes used; 0 when they begin a longer sequence (wait for more)
    int Count;            // PC key bytes produced: 0 (ignored input), 1 or 2 (0 and a scan code)
    uint8_t Bytes[2];     // the PC key bytes
    bool Mouse = false;   // the bytes were a mouse report (Count is 0)
    MouseReport Report{}; // that report
};

// Matches the first key at the front of input. When complete is false a buffer that could
// still grow into a longer sequence (a lone Esc, ESC [ 1 ;) yields Consumed 0; when the Esc
// delay has passed the caller sets complete and gets the best reading of what is there.
KeyMatch MatchTerminalKeys(const uint8_t* input, int length, bool complete);
// Translates a whole buffer of terminal input at once, as if the Esc delay followed it.
std::vector<uint8_t> TranslateTerminalKeys(const std::string& input);
