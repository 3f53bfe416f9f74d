// The blanking key wait and the any-key wait.
#pragma once

#include <cstdint>

// Returns the next key byte (0 starts an extended key); blanks the screen after ScreenBlank
// idle minutes and swallows the key that wakes it.
uint8_t WaitKey();
// Waits for one whole keystroke and discards it, through WaitKey when useBlanker.
void PressAnyKey(bool useBlanker);
