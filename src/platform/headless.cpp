// The headless console: nothing is shown; keys come from a script; waiting moves the test clock.
#include "platform/headless.h"

#include <deque>

#include "platform/clock.h"

namespace {

struct HeadlessConsole : Console {
    int Rows = 50;
    std::deque<ScriptStep> Script;
    bool PauseArmed = false;
    LocalTime PauseEnd{};
    // Waited milliseconds not yet passed to the test clock, which is advanced in whole seconds.
    int PendingMs = 0;

    int MaxRows() override { return Rows; }
    void Present(const TextScreen&) override {}

    static long Seconds(const LocalTime& t) {
        // Monotonic enough for comparing two readings of the test clock.
        long days = t.Year * 372L + t.Month * 31L + t.Day;
        // Months count as 31 days, so the order is right but differences are not durations: 30
        // April and 1 May come out two days apart.
        return days * 86400L + t.Hour * 3600L + t.Minute * 60L + t.Second;
    }

    // Drops finished pauses from the front of the script; true when a key byte is first.
    bool Ready() {
        while (!Script.empty() && Script.front().Byte < 0) {
            if (!TestClockActive()) SetTestClock(ClockNow());
            // The end is worked out once per pause; doing it on each call would push it ahead of
            // the clock for ever.
            if (!PauseArmed) {
                SetTestClock(ClockNow());
                LocalTime now = ClockNow();
                // The clock itself is moved ahead, read and set back, so it does the carry into
                // minutes, hours and dates.
                AdvanceTestClock(Script.front().PauseSeconds);
                PauseEnd = ClockNow();
                SetTestClock(now);
                PauseArmed = true;
            }
            if (Seconds(ClockNow()) < Seconds(PauseEnd)) return false;
            Script.pop_front();
            PauseArmed = false;
        }
        return !Script.empty();
    }

    bool WaitForKey(int timeoutMs) override {
        if (Ready()) return true;
        if (timeoutMs <= 0) return false;
        // Only a real wait on an empty script throws; a poll with timeout 0 has already returned
        // false.
        if (Script.empty()) throw KeyScriptEnded();
        PendingMs += timeoutMs;
        // With waits of 400 ms, the third brings the sum to 1200: the clock moves one second and
        // 200 ms remain.
        if (PendingMs >= 1000) {
            AdvanceTestClock(PendingMs / 1000);
            PendingMs %= 1000;
        }
        return Ready();
    }

    uint8_t TakeKey() override {
        // An unfinished pause at the front also throws, since this method does not move the clock.
        if (!Ready()) throw KeyScriptEnded();
        uint8_t b = static_cast<uint8_t>(Script.front().Byte);
        Script.pop_front();
        return b;
    }

    // Stops at an unfinished pause, so the keys scripted after it survive.
    void Flush() override {
        while (Ready()) Script.pop_front();
    }
    void Suspend() override {}
    void Resume() override {}
    void Finish(const TextScreen&) override {}
    void Exiting(int status) override { throw ProgramExited{status}; }
};

HeadlessConsole* Headless = nullptr;

HeadlessConsole& H() {
    if (!Headless) UseHeadlessConsole();
    return *Headless;
}

} // namespace

void UseHeadlessConsole(int maxRows) {
    // The console is created once and reused; the lines below clear what an earlier use left
    // behind.
    if (!Headless) Headless = new HeadlessConsole();
    Headless->Rows = maxRows;
    Headless->Script.clear();
    Headless->PauseArmed = false;
    Headless->PendingMs = 0;
    UseConsole(Headless);
}

void SetKeyScript(const std::vector<ScriptStep>& steps) {
    H().Script.assign(steps.begin(), steps.end());
    // The armed end belonged to a pause of the old script.
    H().PauseArmed = false;
}

void ScriptText(const std::string& text) {
    // The unsigned type keeps bytes from 128 up positive; a negative Byte would be taken for a
    // pause.
    for (unsigned char c : text) H().Script.push_back({c, 0});
}
void ScriptKey(uint8_t byte) {
    H().Script.push_back({byte, 0});
}
void ScriptExtended(uint8_t scanCode) {
    H().Script.push_back({0, 0});
    H().Script.push_back({scanCode, 0});
}
void ScriptPause(int seconds) {
    H().Script.push_back({-1, seconds});
}
// An extended key counts as two steps and a pause as one.
int ScriptRemaining() {
    return static_cast<int>(H().Script.size());
}

std::string ScreenRowText(int y) {
    std::string row;
    for (int x = 1; x <= ScreenColumns; x++)
        row += static_cast<char>(Screen.Cells[CellOffset(x, y)]);
    return row;
}
uint8_t ScreenChar(int x, int y) {
    return Screen.Cells[CellOffset(x, y)];
}
uint8_t ScreenAttr(int x, int y) {
    // Each cell is a character byte followed by its attribute byte.
    return Screen.Cells[CellOffset(x, y) + 1];
}
