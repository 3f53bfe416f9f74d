// Fuzz support: a private game directory, a fresh program per run and the input cut into parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless.h"

// Creates the temporary game directory once and makes it drive C: and the working directory.
void FuzzGameDirectory();

// Starts a run as a new program would: the game directory emptied and made current again, the
// headless console, the default settings of the mode (1 or 2), slot 1 the IWAD entry and the
// data directory present.
void FuzzFreshProgram(int mode);

// Writes the bytes as FUZZ.WAD in the game directory and returns its DOS name.
std::string WriteFuzzWad(const uint8_t* data, size_t size);

// Writes the bytes to the file of that DOS name in the game directory (created or replaced).
void WriteFuzzFile(const std::string& dosName, const std::string& bytes);
// The bytes of the file of that DOS name ("" when it cannot be opened).
std::string ReadFuzzFile(const std::string& dosName);

// Runs one step of the program under the headless console: the end of the key script and an
// ordinary end of the program (HostExit, a run-time error report) end it quietly.
template <typename Step> void RunHeadless(Step step) {
    try {
        step();
    } catch (const KeyScriptEnded&) {
    } catch (const ProgramExited&) {
    }
}

// The fuzz input read from the front: single bytes, then byte strings, then the rest.
struct FuzzInput {
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;
};

// The next byte (0 past the end).
uint8_t TakeByte(FuzzInput& in);
// The next bytes up to a 0 byte or the end, at most limit of them (the 0 is consumed).
std::string TakeText(FuzzInput& in, size_t limit);
// Everything not yet taken.
std::string TakeRest(FuzzInput& in);

// Appends count keys to the key script, each chosen by an input byte from keys, a table of
// key bytes where an entry of 256 + scan code stands for an extended key.
void ScriptKeysFrom(FuzzInput& in, size_t count, const int* keys, size_t keyCount);
