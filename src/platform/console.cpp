// Program-wide console access: the installed console, key reads, hand-over and exit.
#include "platform/console.h"

#include <csignal>
#include <cstdlib>

#include "platform/pipeconsole.h"
#include "platform/process.h"
#include "platform/terminal.h"

namespace {
Console* Installed = nullptr;
bool Finished = false;
void (*InterruptHook)() = nullptr;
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
    if (CurrentConsole().WaitForKey(0)) return true;
    PresentScreen();
    return CurrentConsole().WaitForKey(0);
}

bool KeyPending() {
    return CurrentConsole().WaitForKey(0);
}

uint8_t ReadKeyByte() {
    if (!CurrentConsole().WaitForKey(0)) PresentScreen();
    // A shutdown signal ends the wait (the program then ends in order).
    while (!CurrentConsole().WaitForKey(1000)) CheckShutdown();
    return CurrentConsole().TakeKey();
}

void FlushKeys() {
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
