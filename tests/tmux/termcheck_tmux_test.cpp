// The terminal console in a real terminal: termcheck runs in a detached tmux session, keys are
// sent with send-keys and the screen is read back with capture-pane, colours included.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace {

// One cell of the captured pane: its UTF-8 text and the colours in ANSI numbers (0-15, -1 for
// the terminal default), bright shown as bold counted as the bright colour.
struct PaneCell {
    std::string Text;
    int Foreground;
    int Background;
    bool Blink;
};

using Pane = std::vector<std::vector<PaneCell>>;

// Reads capture-pane -e output: SGR sequences change the colours (which carry across lines),
// every other character fills the next cell.
Pane ParsePane(const std::string& captured) {
    Pane pane(1);
    int fg = -1, bg = -1;
    bool bold = false, blink = false;
    for (size_t i = 0; i < captured.size();) {
        unsigned char c = static_cast<unsigned char>(captured[i]);
        if (c == 0x1B && i + 1 < captured.size() && captured[i + 1] == '[') {
            size_t end = captured.find_first_of("ABCDEFGHJKSTfmhlsu", i + 2);
            if (end == std::string::npos) break;
            if (captured[end] == 'm') {
                std::vector<int> codes;
                std::string params = captured.substr(i + 2, end - i - 2);
                size_t start = 0;
                while (start <= params.size()) {
                    size_t semi = params.find(';', start);
                    if (semi == std::string::npos) semi = params.size();
                    codes.push_back(std::atoi(params.substr(start, semi - start).c_str()));
                    start = semi + 1;
                }
                for (size_t k = 0; k < codes.size(); k++) {
                    int code = codes[k];
                    if (code == 0)
                        fg = bg = -1, bold = blink = false;
                    else if (code == 1)
                        bold = true;
                    else if (code == 22)
                        bold = false;
                    else if (code == 5)
                        blink = true;
                    else if (code == 25)
                        blink = false;
                    else if (code >= 30 && code <= 37)
                        fg = code - 30;
                    else if (code == 39)
                        fg = -1;
                    else if (code >= 40 && code <= 47)
                        bg = code - 40;
                    else if (code == 49)
                        bg = -1;
                    else if (code >= 90 && code <= 97)
                        fg = code - 90 + 8;
                    else if ((code == 38 || code == 48) && k + 2 < codes.size() &&
                             codes[k + 1] == 5) {
                        (code == 38 ? fg : bg) = codes[k + 2];
                        k += 2;
                    }
                }
            }
            i = end + 1;
            continue;
        }
        if (c == '\n') {
            pane.emplace_back();
            i++;
            continue;
        }
        size_t length = c < 0x80 ? 1 : (c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : 2));
        int shownFg = fg;
        if (bold && fg >= 0 && fg < 8) shownFg = fg + 8;
        pane.back().push_back({captured.substr(i, length), shownFg, bg, blink});
        i += length;
    }
    return pane;
}

std::string RowText(const Pane& pane, int row) {
    std::string text;
    if (row < 1 || row > static_cast<int>(pane.size())) return text;
    for (const PaneCell& cell : pane[row - 1]) text += cell.Text;
    return text;
}

// A detached tmux server of its own (private socket) running termcheck in an 80 x 25 pane.
struct TmuxRun {
    std::string Socket;
    bool Started = false;

    std::string Tmux(const std::string& args) {
        return RunCaptured("tmux -S '" + Socket + "' " + args + " 2>&1");
    }

    std::string Dir;

    // Runs termcheck, then the shell reports its exit status and runs after (if any).
    void Start(const std::string& term, const std::string& after = "", int columns = 80,
               int rows = 25, const std::string& lang = "C.UTF-8",
               const std::string& arguments = "") {
        std::string program = std::string(TW_BIN_DIR) + "/termcheck";
        StartCommand("env TERM=" + term + " LANG=" + lang + " LC_ALL= '" + program + "' " +
                         arguments,
                     after, columns, rows);
    }

    // Runs a command line in the pane (inside double quotes for the shell that runs tmux:
    // \$ keeps $? for the pane's shell), then reports its exit status and runs after.
    void StartCommand(const std::string& line, const std::string& after, int columns, int rows) {
        if (Dir.empty()) Dir = MakeTempDir("tmux");
        Socket = Dir + "/socket";
        std::string command = line + "; echo EXIT=\\$?; " + after + "sleep 60";
        Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
             std::to_string(rows) + " -s check \"" + command + "\"");
        Started = true;
    }

    ~TmuxRun() {
        if (Started) Tmux("kill-server");
        if (!Dir.empty()) std::filesystem::remove_all(Dir);
    }

    // The process id of termcheck: the child of the pane's shell.
    int ProgramPid() {
        std::string shell = Tmux("display-message -p -t check '#{pane_pid}'");
        int pid = std::atoi(shell.c_str());
        std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                               "/children");
        int child = 0;
        children >> child;
        return child;
    }

    std::string Capture(bool colours) {
        return Tmux(std::string("capture-pane -p ") + (colours ? "-e " : "") + "-t check");
    }

    // Waits up to five seconds for text to appear in the pane; true when it did.
    bool WaitFor(const std::string& text) {
        for (int i = 0; i < 100; i++) {
            if (Capture(false).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Waits up to five seconds for text to leave the pane; true when it did.
    bool WaitGone(const std::string& text) {
        for (int i = 0; i < 100; i++) {
            if (Capture(false).find(text) == std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void Send(const std::string& keys) { Tmux("send-keys -t check " + keys); }
};

struct ExpectedCell {
    int X, Y;
    const char* Text;
    int Foreground, Background;
    bool Blink;
};

// What termcheck draws, in ANSI colour numbers: VGA blue is ANSI 4, VGA red ANSI 1, VGA
// brown/yellow ANSI 3, VGA cyan ANSI 6.
const ExpectedCell PictureCells[] = {
    {5, 2, "╔", 15, 4, false},   {76, 2, "╗", 15, 4, false}, {5, 14, "╚", 15, 4, false},
    {76, 14, "╝", 15, 4, false}, {6, 2, "═", 15, 4, false},  {5, 3, "║", 15, 4, false},
    {34, 2, "T", 11, 4, false},  {8, 4, "┌", 14, 4, false},  {30, 4, "┐", 14, 4, false},
    {8, 7, "└", 14, 4, false},   {30, 7, "┘", 14, 4, false}, {9, 4, "─", 14, 4, false},
    {8, 5, "│", 14, 4, false},   {34, 5, "╒", 15, 4, false}, {35, 5, "╕", 15, 4, false},
    {36, 5, "╘", 15, 4, false},  {37, 5, "╛", 15, 4, false}, {38, 5, "╓", 15, 4, false},
    {39, 5, "╖", 15, 4, false},  {40, 5, "╙", 15, 4, false}, {41, 5, "╜", 15, 4, false},
    {42, 5, "►", 15, 4, false},  {43, 5, "◄", 15, 4, false}, {44, 5, "↑", 15, 4, false},
    {45, 5, "↓", 15, 4, false},  {46, 5, "■", 15, 4, false}, {8, 9, "R", 9, 1, false},
    {13, 9, "G", 10, 2, false},  {20, 9, "M", 13, 5, false}, {29, 9, "B", 11, 0, true},
};

// Colour digits 0-F on black: VGA colour c as ANSI.
const int DigitColours[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// finalScreen: the screen left after the end, where light grey on black is written as the
// terminal's default colours.
void ExpectPicture(const Pane& pane, int rowOffset, bool finalScreen) {
    for (const ExpectedCell& e : PictureCells) {
        int y = e.Y + rowOffset;
        SCOPED_TRACE("cell " + std::to_string(e.X) + "," + std::to_string(y));
        ASSERT_LE(y, static_cast<int>(pane.size()));
        ASSERT_LE(e.X, static_cast<int>(pane[y - 1].size()));
        const PaneCell& cell = pane[y - 1][e.X - 1];
        EXPECT_EQ(cell.Text, e.Text);
        EXPECT_EQ(cell.Foreground, e.Foreground);
        EXPECT_EQ(cell.Background, e.Background);
        EXPECT_EQ(cell.Blink, e.Blink);
    }
    for (int c = 0; c < 16; c++) {
        int y = 11 + rowOffset;
        ASSERT_LE(8 + c, static_cast<int>(pane[y - 1].size()));
        const PaneCell& cell = pane[y - 1][7 + c];
        bool terminalDefault = finalScreen && c == 7;
        EXPECT_EQ(cell.Foreground, terminalDefault ? -1 : DigitColours[c]) << "digit " << c;
        EXPECT_EQ(cell.Background, terminalDefault ? -1 : 0) << "colour digit " << c;
    }
}

bool HaveTerminfo(const std::string& term) {
    return RunCaptured("infocmp '" + term + "' >/dev/null 2>&1 && echo yes").find("yes") == 0;
}

void RunTermcheck(const std::string& term) {
    if (RunCaptured("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    if (!HaveTerminfo(term)) GTEST_SKIP() << "no terminfo entry for " << term;
    TmuxRun run;
    run.Start(term);
    ASSERT_TRUE(run.WaitFor("Terminal Check")) << run.Capture(false);
    ExpectPicture(ParsePane(run.Capture(true)), 0, false);

    // Keys, each awaited before the next is sent; Esc comes alone after a pause.
    struct KeyStep {
        const char* Keys;
        const char* Echo;
    };
    const KeyStep steps[] = {
        {"Up", "Keys: 0 72"},
        {"M-f", "Keys: 0 72 0 33"},
        {"F2", "Keys: 0 72 0 33 0 60"},
        {"M-F2", "Keys: 0 72 0 33 0 60 0 105"},
        {"C-c", "Keys: 0 72 0 33 0 60 0 105 3"},
        {"Home", "Keys: 0 72 0 33 0 60 0 105 3 0 71"},
        {"DC", "Keys: 0 72 0 33 0 60 0 105 3 0 71 0 83"},
    };
    for (const KeyStep& step : steps) {
        run.Send(step.Keys);
        ASSERT_TRUE(run.WaitFor(step.Echo)) << step.Keys << "\n" << run.Capture(false);
    }

    // A child program with the terminal handed over; afterwards the picture is back.
    run.Send("x");
    ASSERT_TRUE(run.WaitFor("Child: 7")) << run.Capture(false);
    ExpectPicture(ParsePane(run.Capture(true)), 0, false);

    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    run.Send("Escape");
    ASSERT_TRUE(run.WaitFor("EXIT=0")) << run.Capture(false);

    // The final screen stays on the normal screen with its colours; the shell's next output
    // comes on the cursor row (24), right below the last line termcheck wrote.
    Pane final = ParsePane(run.Capture(true));
    int exitRow = 0, titleRow = 0;
    for (int y = 1; y <= static_cast<int>(final.size()); y++) {
        std::string text = RowText(final, y);
        if (text.find("EXIT=0") != std::string::npos) exitRow = y;
        if (text.find("Terminal Check") != std::string::npos && titleRow == 0) titleRow = y;
    }
    ASSERT_GT(exitRow, 0);
    ASSERT_GT(titleRow, 0);
    EXPECT_EQ(exitRow - titleRow, 22);
    EXPECT_EQ(RowText(final, exitRow - 1), "Done");
    ExpectPicture(final, titleRow - 2, true);
}

TEST(TermcheckInTmux, SixteenColourTerminal) {
    RunTermcheck("tmux-256color");
}

TEST(TermcheckInTmux, EightColourTerminalUsesBold) {
    RunTermcheck("screen");
}

// A fatal signal puts the terminal back (cooked mode, echo, normal screen) before the
// process dies of it.
TEST(TermcheckInTmux, FatalSignalsRestoreTheTerminal) {
    if (RunCaptured("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        int Signal;
        const char* Exit;
    };
    std::vector<Case> cases = {{SIGTERM, "EXIT=143"}, {SIGHUP, "EXIT=129"}};
#ifndef __SANITIZE_ADDRESS__
    cases.push_back({SIGSEGV, "EXIT=139"}); // AddressSanitizer keeps SIGSEGV for itself
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Exit);
        TmuxRun run;
        run.Start("tmux-256color", "stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo; ");
        ASSERT_TRUE(run.WaitFor("Terminal Check")) << run.Capture(false);
        int pid = run.ProgramPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, c.Signal), 0);
        ASSERT_TRUE(run.WaitFor(c.Exit)) << run.Capture(false);
        ASSERT_TRUE(run.WaitFor("echo")) << run.Capture(false);
        std::string screen = run.Capture(false);
        EXPECT_NE(screen.find("\nicanon\n"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("Terminal Check"), std::string::npos) << screen; // normal screen
    }
}

// Smaller than 80 x 24 the console asks for more room and shows the screen once the
// terminal has been resized. Keys typed at the message are dropped: an Up, an Esc followed
// after a pause by a y (which would read as Alt-Y) and the x that runs a child program.
TEST(TermcheckInTmux, SmallTerminalDropsKeysUntilResized) {
    if (RunCaptured("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    TmuxRun run;
    run.Start("tmux-256color", "", 80, 23);
    ASSERT_TRUE(run.WaitFor("Please enlarge the terminal to 80 x 25")) << run.Capture(false);
    EXPECT_NE(run.Capture(false).find("Ctrl-C quits"), std::string::npos);
    EXPECT_NE(run.Capture(false).find("(it is 80 x 23)"), std::string::npos);
    EXPECT_EQ(run.Capture(false).find("Terminal Check"), std::string::npos);
    run.Send("Up");
    run.Send("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the pause of the Esc
    run.Send("y x");
    // Another resize while still too small: the message is redrawn and the keys stay dropped.
    run.Tmux("resize-window -t check -x 79 -y 25");
    ASSERT_TRUE(run.WaitFor("(it is 79 x 25)")) << run.Capture(false);
    run.Tmux("resize-window -t check -x 80 -y 25");
    ASSERT_TRUE(run.WaitFor("Terminal Check")) << run.Capture(false);
    ASSERT_TRUE(run.WaitGone("Please enlarge")) << run.Capture(false);
    ExpectPicture(ParsePane(run.Capture(true)), 0, false);
    // The next key typed is the first one read.
    run.Send("Down");
    ASSERT_TRUE(run.WaitFor("Keys: 0 80")) << run.Capture(false);
    std::string screen = run.Capture(false);
    EXPECT_EQ(screen.find("Keys: 0 80 "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Child:"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("child running"), std::string::npos) << screen;
}

// Ctrl-C at the message ends the program as an interrupt does (status 130) and leaves the
// terminal usable.
TEST(TermcheckInTmux, CtrlCAtTheSizeMessageEndsTheProgram) {
    if (RunCaptured("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    TmuxRun run;
    run.Start("tmux-256color", "stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo; ", 80, 23);
    ASSERT_TRUE(run.WaitFor("Ctrl-C quits")) << run.Capture(false);
    run.Send("x C-c");
    ASSERT_TRUE(run.WaitFor("EXIT=130")) << run.Capture(false);
    ASSERT_TRUE(run.WaitFor("echo")) << run.Capture(false);
    std::string screen = run.Capture(false);
    EXPECT_NE(screen.find("\nicanon\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("child running"), std::string::npos) << screen;
}

// Rows whose right part is blue blanks are blue in every cell, whatever the terminal type
// claims about erasing with the background colour.
TEST(TermcheckInTmux, EveryCellOfFullWidthRowsIsDrawn) {
    if (RunCaptured("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    for (const char* term : {"xterm-256color", "linux"}) {
        SCOPED_TRACE(term);
        if (!HaveTerminfo(term)) continue;
        TmuxRun run;
        run.Start(term, "", 80, 25, "C.UTF-8", "bars");
        ASSERT_TRUE(run.WaitFor("F1 Help")) << run.Capture(false);
        Pane pane = ParsePane(run.Tmux("capture-pane -p -e -N -t check"));
        ASSERT_GE(pane.size(), 25u);
        for (int y : {1, 2, 25}) {
            ASSERT_EQ(pane[y - 1].size(), 80u) << "row " << y;
            for (int x = 1; x <= 80; x++)
                EXPECT_EQ(pane[y - 1][x - 1].Background, 4) << "row " << y << " column " << x;
        }
        EXPECT_EQ(RowText(pane, 1).substr(0, 8), " Bar One");
        run.Send("Escape");
        ASSERT_TRUE(run.WaitFor("EXIT=0")) << run.Capture(false);
    }
}

// With a locale whose character set is not UTF-8 the terminal gets no byte above 7F: the
// frames come from the terminal's alternate character set, the rest as plain substitutes.
TEST(TermcheckInTmux, NonUtf8LocaleWritesNoUtf8) {
    if (RunCaptured("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    if (RunCaptured("command -v script").empty()) GTEST_SKIP() << "script is not installed";
    for (const char* term : {"tmux-256color", "xterm-256color"}) {
        SCOPED_TRACE(term);
        if (!HaveTerminfo(term)) continue;
        TmuxRun run;
        run.Dir = MakeTempDir("tmux");
        std::string dir = run.Dir;
        std::string program = std::string(TW_BIN_DIR) + "/termcheck";
        // script gives termcheck a terminal of its own and keeps every byte it wrote.
        run.StartCommand(std::string("env TERM=") + term + " LANG=C LC_ALL= script -q -e -c '" +
                             program + "' '" + dir + "/raw'",
                         "", 80, 25);
        ASSERT_TRUE(run.WaitFor("Terminal Check")) << run.Capture(false);
        // Double and single frames both as the line characters of the alternate set (tmux
        // marks them with SO and SI in its capture).
        std::string shown = run.Capture(true);
        EXPECT_NE(shown.find("\x0elqqqq"), std::string::npos) << shown;
        EXPECT_NE(shown.find("\x0ex\x0f Single frame"), std::string::npos) << shown;
        run.Send("Up");
        ASSERT_TRUE(run.WaitFor("Keys: 0 72")) << run.Capture(false);
        run.Send("Escape");
        ASSERT_TRUE(run.WaitFor("EXIT=0")) << run.Capture(false);
        std::ifstream in(dir + "/raw", std::ios::binary);
        std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_NE(raw.find("Terminal Check"), std::string::npos);
        size_t high = 0;
        while (high < raw.size() && static_cast<unsigned char>(raw[high]) < 0x80) high++;
        EXPECT_EQ(high, raw.size()) << "byte " << high << " is above 7F";
    }
}

} // namespace
