// Program-wide console access: the installed console, key reads, hand-over and exit.
#include "platform/console.h"

#include <cstdlib>

#include "platform/pipeconsole.h"
#include "platform/terminal.h"

namespace {
Console* Installed = nullptr;
bool Finished = false;
} // namespace

void UseConsole(Console* console) {
    Installed = console;
}

bool ConsoleInstalled() {
    return Installed != nullptr;
}

Console& CurrentConsole() {
    if (!Installed) Installed = RunningOnTerminal() ? MakeTerminalConsole() : MakePipeConsole();
    return *Installed;
}

void PresentScreen() {
    CurrentConsole().Present(Screen);
}

bool KeyWaiting() {
    PresentScreen();
    return CurrentConsole().WaitForKey(0);
}

uint8_t ReadKeyByte() {
    PresentScreen();
    while (!CurrentConsole().WaitForKey(1000)) {
    }
    return CurrentConsole().TakeKey();
}

void FlushKeys() {
    CurrentConsole().Flush();
}

void IdleWait(int ms) {
    PresentScreen();
    CurrentConsole().WaitForKey(ms);
}

void SuspendConsole() {
    CurrentConsole().Suspend();
}
void ResumeConsole() {
    CurrentConsole().Resume();
}

void HostExit(int status) {
    // The final screen is shown even when nothing was presented before (a fatal message).
    Console& console = CurrentConsole();
    console.Exiting(status);
    if (!Finished) {
        Finished = true;
        console.Finish(Screen);
    }
    std::exit(status);
}

void FinishConsole() {
    if (Installed && !Finished) {
        Finished = true;
        Installed->Finish(Screen);
    }
}
