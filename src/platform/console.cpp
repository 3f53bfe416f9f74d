// Program-wide console access: the installed console, key reads, hand-over and exit.
#include "platform/console.h"

#include <cstdlib>

#include "platform/terminal.h"

namespace {
Console* Installed = nullptr;
bool Finished = false;
} // namespace

void UseConsole(Console* console) { Installed = console; }

Console& CurrentConsole() {
    if (!Installed) Installed = MakeTerminalConsole();
    return *Installed;
}

void PresentScreen() { CurrentConsole().Present(Screen); }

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

void FlushKeys() { CurrentConsole().Flush(); }

void IdleWait(int ms) {
    PresentScreen();
    CurrentConsole().WaitForKey(ms);
}

void SuspendConsole() { CurrentConsole().Suspend(); }
void ResumeConsole() { CurrentConsole().Resume(); }

void HostExit(int status) {
    if (Installed && !Finished) {
        Finished = true;
        Installed->Finish(Screen);
    }
    std::exit(status);
}
