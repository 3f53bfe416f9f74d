// The headless console of the tests: an invisible screen and a scripted keyboard.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

// Thrown when a program reads a key after the script has run out: the test ends there.
struct KeyScriptEnded : std::runtime_error {
    KeyScriptEnded() : std::runtime_error("key script ended") {}
};

// Thrown by HostExit under the headless console: the program ended with Status.
struct ProgramExited {
    int Status;
};

// One step of a key script: a key byte, or a pause of some seconds (no key is waiting until
// the test clock has moved on by that much).
struct ScriptStep {
    int Byte; // 0-255, or -1 for a pause
    int PauseSeconds;
};

// Installs a headless console with the given number of displayable rows (default 50).
void UseHeadlessConsole(int maxRows = 50);
// Replaces the key script.
void SetKeyScript(const std::vector<ScriptStep>& steps);
// Appends keys: each char of text as a byte.
void ScriptText(const std::string& text);
// Appends one key byte / an extended key (0 then scan code) / a pause.
void ScriptKey(uint8_t byte);
void ScriptExtended(uint8_t scanCode);
void ScriptPause(int seconds);
// Number of script steps not yet consumed.
int ScriptRemaining();
// Text of row y (1-based), characters only, 80 columns.
std::string ScreenRowText(int y);
// Character and attribute of cell (x, y).
uint8_t ScreenChar(int x, int y);
uint8_t ScreenAttr(int x, int y);
