// The console: presents the text screen and delivers PC key bytes. Terminal or headless.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"

// A console shows the text screen and reads the keyboard. The terminal console (ncursesw)
// and the headless console of the tests implement it.
struct Console {
    virtual ~Console() = default;
    // Rows the display can show (the 8x8 font mode picks 50, 43 or 25 from it).
    virtual int MaxRows() = 0;
    // Shows the grid; only changed cells need to be sent.
    virtual void Present(const TextScreen& screen) = 0;
    // Waits up to timeoutMs (0 = just poll) for a key byte; true when one is waiting.
    virtual bool WaitForKey(int timeoutMs) = 0;
    // Next waiting key byte (call only after WaitForKey returned true).
    virtual uint8_t TakeKey() = 0;
    // Drops every waiting key byte.
    virtual void Flush() = 0;
    // Hands the terminal to a child program and takes it back afterwards.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // Leaves the console for good, leaving the final grid visible.
    virtual void Finish(const TextScreen& screen) = 0;
    // Called first when the program ends with status; the headless console of the tests
    // throws here so that a test sees the end of a run in-process.
    virtual void Exiting(int status) { (void)status; }
};

// Installs the console used by the program (the terminal one when none is installed).
void UseConsole(Console* console);
Console& CurrentConsole();
// True once a console is in use.
bool ConsoleInstalled();

// Key-waiting test (the screen is presented first unless a key is already waiting: typed
// ahead keys are taken without showing the screens in between).
bool KeyWaiting();
// True when a key byte is waiting; the screen is not presented (a drawing that the next key
// would replace can be skipped).
bool KeyPending();
// Reads one key byte: a character, or 0 followed by a scan code on the next call. The screen
// is presented first when no key is waiting yet.
uint8_t ReadKeyByte();
// Discards the type-ahead.
void FlushKeys();
// Waits up to ms milliseconds or until a key is waiting (the headless console advances the
// test clock instead of sleeping).
void IdleWait(int ms);
// Presents the screen now.
void PresentScreen();

// Hands the terminal over around a child program.
void SuspendConsole();
void ResumeConsole();

// Ends the process with the given status after the console has been left; the final screen
// stays visible.
[[noreturn]] void HostExit(int status);
// Sets how the program ends on Ctrl-C typed while the terminal is too small to show the
// screen (as after an interrupt signal: status 130). Without one, SIGINT is raised.
void SetInterruptExit(void (*exit)());
// Ends the program as an interrupt does (the hook above, else SIGINT with its default action).
[[noreturn]] void InterruptExit();
// Leaves the console if one is installed and not yet left (the final screen stays visible).
void FinishConsole();
