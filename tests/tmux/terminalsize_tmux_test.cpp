// The text mode follows the terminal: 24 or 25 rows, the tall mode from 43 up to 50 rows, the
// 80 columns centred in a wider terminal, and a terminal that cannot place the cursor refused.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/wadrecord.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"

namespace {

// A game directory whose list holds more WADs than the tallest screen has rows.
std::string SizeGameDir(int vgaMode) {
    std::string dir = MakeTempDir("termsize");
    WriteHostFile(dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(dir + "/DOOM.EXE", "#!/bin/sh\n");
    std::string records = WadRecordBytes(MakeWadRecord("DOOM", 0, "DOOM - The Original"));
    for (int i = 1; i <= 60; i++)
        records += WadRecordBytes(MakeWadRecord("ADDON" + std::to_string(i), 1, "Add-On"));
    WriteHostFile(dir + "/tw.dat/waddata.tw", records);
    WriteHostFile(dir + "/tw.dat/tw.cfg",
                  "Version=v1.01\r\nVgaMode=" + std::to_string(vgaMode) + "\r\n");
    return dir;
}

std::vector<std::string> Lines(const std::string& pane) {
    std::vector<std::string> lines;
    std::istringstream in(pane);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Index of the first line holding text from line from on; -1 when none.
int FindLine(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < lines.size(); i++)
        if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

TEST(TerminalSize, TheTextModeFollowsTheTerminal) {
    struct Case {
        int Rows, Columns, VgaMode;
        int ScreenRows; // rows the program draws
        int ListRows;   // rows of the main list between its frame lines
    } cases[] = {
        {24, 80, 0, 24, 19},  {25, 80, 0, 25, 20},  {30, 80, 0, 25, 20}, {24, 80, 1, 24, 19},
        {40, 80, 1, 25, 20},  {43, 80, 1, 43, 38},  {47, 80, 1, 47, 42}, {60, 80, 1, 50, 45},
        {25, 100, 0, 25, 20}, {47, 121, 1, 47, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Columns) + "x" + std::to_string(c.Rows) + " VgaMode " +
                     std::to_string(c.VgaMode));
        TmuxSession s = StartTmux(SizeGameDir(c.VgaMode),
                                  "env TWBAT=1 LANG=C.UTF-8 TERM=xterm-256color " TW_BIN_DIR
                                  "/tarnwick; echo EXIT=$?",
                                  c.Rows, true, c.Columns);
        ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
        std::vector<std::string> lines = Lines(TmuxCapture(s));
        int top = FindLine(lines, "\u2554");
        int bottom = FindLine(lines, "\u255A");
        ASSERT_EQ(top, 2);
        EXPECT_EQ(bottom - top - 1, c.ListRows);
        // The help line is the last row of the text mode; nothing is drawn below it.
        EXPECT_EQ(FindLine(lines, "<F1> Help"), c.ScreenRows - 1);
        for (size_t i = c.ScreenRows; i < lines.size(); i++) EXPECT_EQ(lines[i], "") << i;
        // The 80 columns in the middle: the frame starts after half the spare columns.
        std::string margin((c.Columns - 80) / 2, ' ');
        EXPECT_EQ(lines[top].rfind(margin + "\u2554", 0), 0u) << lines[top];
        EXPECT_TRUE(TmuxQuitTarnwick(s)) << TmuxCapture(s);
    }
}

// A terminal that can only print line by line, or one without a description, gets one line
// on standard error and a failing status, not a blank screen.
TEST(TerminalSize, ATerminalWithoutCursorAddressingIsRefused) {
    struct Case {
        const char* Term;
        const char* Message;
    } cases[] = {
        {"dumb", "tarnwick: cannot place the cursor on the terminal (TERM=dumb)\n"},
        {"no-such-terminal", "tarnwick: cannot use the terminal (TERM=no-such-terminal)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Term);
        std::string dir = SizeGameDir(0);
        TmuxSession s = StartTmux(dir,
                                  std::string("env TWBAT=1 TERM=") + c.Term +
                                      " " TW_BIN_DIR "/tarnwick 2>err.txt; echo $? >status.txt",
                                  24, true);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!HostFileExists(dir + "/status.txt") && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(ReadHostFile(dir + "/status.txt"), "1\n");
        EXPECT_EQ(ReadHostFile(dir + "/err.txt"), c.Message);
        EXPECT_EQ(TmuxCapture(s).find("Total WADs"), std::string::npos);
    }
}

} // namespace
