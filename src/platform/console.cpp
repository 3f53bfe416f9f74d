// Program-wide console access: the installed console, key reads, hand-over and exit.
#include "platform/console.h"

#include <csignal>
#include <cstdlib>
#include <deque>

#include "platform/mouse.h"
#include "platform/pipeconsole.h"
#include "platform/process.h"
#include "platform/terminal.h"

namespace {
Console* Installed = nullptr;
bool Finished = false;
void (*InterruptHook)() = nullptr;
// Key bytes a mouse event was turned into, and the scan code after a 0 already read.
std::deque<uint8_t> Translated;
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
    CheckShutdown();
    if (!Translated.empty() || CurrentConsole().WaitForKey(0)) return true;
    PresentScreen();
    return CurrentConsole().WaitForKey(0);
}

bool KeyPending() {
    return !Translated.empty() || CurrentConsole().WaitForKey(0);
}

namespace {

uint8_t ReadConsoleByte() {
    if (!CurrentConsole().WaitForKey(0)) PresentScreen();
    // A shutdown signal ends the wait (the program then ends in order).
    while (!CurrentConsole().WaitForKey(1000)) CheckShutdown();
    return CurrentConsole().TakeKey();
}

} // namespace

uint8_t ReadKeyByte() {
    for (;;) {
        if (!Translated.empty()) {
            uint8_t b = Translated.front();
            Translated.pop_front();
            return b;
        }
        uint8_t b = ReadConsoleByte();
        if (b != 0) return b;
        uint8_t scan = ReadConsoleByte();
        if (scan != ScanMouse) {
            Translated.push_back(scan);
            return 0;
        }
        // A mouse event becomes the keys of the screen showing, or nothing.
        MouseEvent event;
        if (TakeMouseEvent(event))
            for (char k : TranslateMouseEvent(event)) Translated.push_back(static_cast<uint8_t>(k));
    }
}

void FlushKeys() {
    Translated.clear();
    CurrentConsole().Flush();
}

void IdleWait(int ms) {
    PresentScreen();
    CurrentConsole().WaitForKey(ms);
    CheckShutdown();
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

void SetInterruptExit(void (*exit)()) {
    InterruptHook = exit;
}

void InterruptExit() {
    if (InterruptHook) InterruptHook();
    std::raise(SIGINT);
    // A handler that only noted the signal returned: end as the default action would.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    std::_Exit(130);
}

void FinishConsole() {
    if (Installed && !Finished) {
        Finished = true;
        Installed->Finish(Screen);
    }
}
