// Running host programs and our own interpreter, and writing their output as DOS does.
#include "core/runprogram.h"

#include <cstring>
#include <vector>

#include "platform/asciicase.h"
#include "platform/console.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "shell/shell.h"

namespace {

// True when the host path names our own command interpreter.
bool IsOwnInterpreter(const std::string& hostPath) {
    std::string base = AsciiUpper(HostBaseName(hostPath));
    size_t dot = base.find('.');
    if (dot != std::string::npos) base.resize(dot);
    return base == "TWCMD";
}

// The command line split into words at blanks.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The most of a child's captured output that is written into the grid (its last bytes):
// more than a full 50-row screen.
constexpr size_t CapturedOutputLimit = 8192;

} // namespace

void WriteDosOutput(const std::string& text) {
    int& x = Screen.CursorX;
    int& y = Screen.CursorY;
    // One line down; at the bottom row the screen scrolls up and the new row is blank.
    auto lineFeed = [&]() {
        if (y < Screen.Rows) {
            y++;
            return;
        }
        uint8_t attr = Screen.Cells[CellOffset(ScreenColumns, Screen.Rows) + 1];
        std::memmove(Screen.Cells, Screen.Cells + ScreenRowBytes,
                     static_cast<size_t>((Screen.Rows - 1) * ScreenRowBytes));
        for (int col = 1; col <= ScreenColumns; col++) {
            Screen.Cells[CellOffset(col, Screen.Rows)] = ' ';
            Screen.Cells[CellOffset(col, Screen.Rows) + 1] = attr;
        }
    };
    if (x < 1 || x > ScreenColumns) x = 1;
    if (y < 1 || y > Screen.Rows) y = Screen.Rows;
    for (char ch : text) {
        uint8_t c = static_cast<uint8_t>(ch);
        if (c == '\n') {
            x = 1; // host programs end lines with LF alone
            lineFeed();
        } else if (c == '\r') {
            x = 1;
        } else if (c == '\b') {
            if (x > 1) x--;
        } else if (c == '\t') {
            do WriteDosOutput(" ");
            while ((x - 1) % 8 != 0);
        } else if (c != '\a') {
            // As the BIOS teletype: the character goes into the cell, its colour stays.
            Screen.Cells[CellOffset(x, y)] = c;
            if (++x > ScreenColumns) {
                x = 1;
                lineFeed();
            }
        }
    }
}

int RunProgram(const std::string& path, const std::string& commandLine, ChildScreen screen) {
    std::string hostPath;
    uint8_t attr = 0;
    bool hostProgram = !path.empty() && DosToHostPath(path, hostPath) == DosOk &&
                       DosGetAttributes(path, attr) == DosOk && (attr & AttrDirectory) == 0 &&
                       !IsOwnInterpreter(hostPath);
    bool capture = false;
    if (screen == ChildScreen::HandOver) {
        // The terminal belongs to the child (or our in-process interpreter) while it runs.
        SuspendConsole();
    } else {
        // The cell screen stays (a status box shows while the child works); what the child
        // writes is kept and then written into the grid as DOS would have shown it.
        PresentScreen();
        capture = BeginOutputCapture();
    }
    BeginChildRun();
    int status = 0;
    if (hostProgram) {
        std::vector<std::string> argv = SplitWords(commandLine);
        argv.insert(argv.begin(), hostPath);
        status = RunHostProgram(argv);
    } else {
        status = ShellRunTail(commandLine);
    }
    EndChildRun();
    if (screen == ChildScreen::HandOver) {
        ResumeConsole();
    } else if (capture) {
        std::string output = EndOutputCapture(CapturedOutputLimit);
        if (!output.empty()) {
            WriteDosOutput(output);
            PresentScreen();
        }
    }
    return status;
}
