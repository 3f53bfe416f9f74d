// The mouse in a real terminal: SGR reports written into tmux under xterm-256color reach the
// list, a question box and a pick list; the setting turns reporting off.
#include <gtest/gtest.h>

#include <string>

#include "core/wadrecord.h"
#include "support/hosthelpers.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"

namespace {

std::string MouseGameDir(int mouseReport) {
    std::string dir = MakeTempDir("mouse");
    WriteHostFile(dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(dir + "/DOOM.EXE", "#!/bin/sh\n");
    std::string records = WadRecordBytes(MakeWadRecord("DOOM", 0, "DOOM - The Original"));
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"})
        records += WadRecordBytes(MakeWadRecord(name, 1, "Add-On"));
    WriteHostFile(dir + "/tw.dat/waddata.tw", records);
    WriteHostFile(dir + "/tw.dat/tw.cfg",
                  "Version=v1.01\r\nMouseReport=" + std::to_string(mouseReport) + "\r\n");
    return dir;
}

TmuxSession StartMouseSession(int mouseReport) {
    return StartTmux(MouseGameDir(mouseReport),
                     "env TWBAT=1 LANG=C.UTF-8 TERM=xterm-256color " TW_BIN_DIR
                     "/tarnwick; echo EXIT=$?",
                     24, true);
}

// Writes an SGR 1006 report of button at cell (x, y): a press, and a release unless it is a
// wheel notch.
void Click(const TmuxSession& s, int button, int x, int y) {
    std::string at = std::to_string(button) + ";" + std::to_string(x) + ";" + std::to_string(y);
    std::string report = "\x1b[<" + at + "M";
    if (button < 64) report += "\x1b[<" + at + "m";
    TmuxKeys(s, report, true);
}

// Whether the program has asked the terminal to report the mouse.
std::string MouseFlag(const TmuxSession& s) {
    return RunCaptured("tmux -L " + s.Socket + " display-message -p -t " + s.Name +
                       " '#{mouse_any_flag}'");
}

TEST(MouseInTerminal, ListQuestionBoxAndPickList) {
    TmuxSession s = StartMouseSession(1);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    EXPECT_EQ(MouseFlag(s), "1\n");
    // A click on a row puts the cursor there; the wheel moves three rows a notch.
    Click(s, 0, 30, 7); // row 7: the fourth WAD, CHARLIE
    ASSERT_TRUE(TmuxWaitFor(s, "\u25BA CHARLIE")) << TmuxCapture(s);
    Click(s, 65, 30, 7);
    ASSERT_TRUE(TmuxWaitFor(s, "\u25BA FOXTROT")) << TmuxCapture(s);
    Click(s, 64, 30, 7);
    ASSERT_TRUE(TmuxWaitFor(s, "\u25BA CHARLIE")) << TmuxCapture(s);
    // A click below the last WAD moves nothing.
    Click(s, 0, 30, 15);
    Click(s, 0, 30, 5); // ALPHA
    ASSERT_TRUE(TmuxWaitFor(s, "\u25BA ALPHA")) << TmuxCapture(s);

    // The right button is Esc: the exit question; a click on its "N" answers no.
    Click(s, 2, 30, 10);
    ASSERT_TRUE(TmuxWaitFor(s, "[ [Y] or N ]")) << TmuxCapture(s);
    std::string pane = TmuxCapture(s);
    std::string footerLine = pane.substr(pane.rfind('\n', pane.find("[ [Y] or N ]")) + 1);
    // Columns counted in characters: the frame's box-drawing characters are 3 bytes each.
    int column = 0;
    for (size_t i = 0; i < footerLine.size() && footerLine.compare(i, 3, "N ]") != 0; i++)
        if ((static_cast<unsigned char>(footerLine[i]) & 0xC0) != 0x80) column++;
    Click(s, 0, column + 1, 14);
    ASSERT_TRUE(TmuxWaitGone(s, "Exit Tarnwick")) << TmuxCapture(s);
    EXPECT_TRUE(TmuxWaitFor(s, "\u25BA ALPHA")) << TmuxCapture(s);

    // A double click plays BRAVO (whose file this directory lacks, so it says so); the right
    // button is the key that box waits for.
    Click(s, 0, 30, 6);
    Click(s, 0, 30, 6);
    ASSERT_TRUE(TmuxWaitFor(s, "BRAVO.WAD Not Found")) << TmuxCapture(s);
    Click(s, 2, 40, 10);
    ASSERT_TRUE(TmuxWaitGone(s, "BRAVO.WAD Not Found")) << TmuxCapture(s);

    // A pick list: a click on a choice of the configuration menu opens it.
    TmuxKeys(s, "M-c");
    ASSERT_TRUE(TmuxWaitFor(s, "[ Configuration ]")) << TmuxCapture(s);
    pane = TmuxCapture(s);
    int row = 1;
    for (size_t at = pane.find('\n'); at < pane.find("Programs/Paths");
         at = pane.find('\n', at + 1))
        row++;
    Click(s, 0, 40, row);
    ASSERT_TRUE(TmuxWaitFor(s, "Programs/Paths ]")) << TmuxCapture(s);
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitGone(s, "Programs/Paths ]")) << TmuxCapture(s);
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitGone(s, "[ Configuration ]")) << TmuxCapture(s);
    EXPECT_TRUE(TmuxQuitTarnwick(s)) << TmuxCapture(s);
}

// With the setting off the terminal is never asked, so its own selection works; a report that
// arrives anyway changes nothing.
TEST(MouseInTerminal, TheSettingTurnsReportingOff) {
    TmuxSession s = StartMouseSession(0);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    EXPECT_EQ(MouseFlag(s), "0\n");
    Click(s, 0, 30, 7);
    TmuxKeys(s, "Down");
    ASSERT_TRUE(TmuxWaitFor(s, "\u25BA ALPHA")) << TmuxCapture(s);
    EXPECT_TRUE(TmuxQuitTarnwick(s)) << TmuxCapture(s);
}

} // namespace
