// The blanking key wait and the any-key wait.
#pragma once

#include <cstdint>

// The idle minutes before WaitKey blanks the screen, 0 for never. The setting belongs to the
// configuration above the toolkit, so start-up sets this; while it is unset nothing blanks.
extern int (*ScreenBlankMinutes)();

// Returns the next key byte (0 starts an extended key); blanks the screen after
// ScreenBlankMinutes idle minutes and swallows the key that wakes it.
uint8_t WaitKey();
// Waits for one whole keystroke and discards it, through WaitKey when useBlanker.
void PressAnyKey(bool useBlanker);
