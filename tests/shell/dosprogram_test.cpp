// Which programs the interpreter hands to DOSBox, and what it says when it cannot.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

using DosProgramTest = GameDirTest;

// Runs twcmd with T.BAT in the game directory, DOSBox being the program TW_DOSBOX names.
std::string RunBatch(const std::string& dir, const std::string& dosbox, int& status) {
    std::string out = dir + "/../" + fs::path(dir).filename().string() + ".out";
    status = RunHostProgram(
        {"/bin/sh", "-c", "TW_DOSBOX=\"$1\" exec " TW_BIN_DIR "/twcmd T.BAT 2>&1", "sh", dosbox},
        "/dev/null", out);
    std::string text = ReadHostFile(out);
    fs::remove(out);
    return text;
}

TEST_F(DosProgramTest, DosExecutablesNeedDosBoxAndStandInsRunOnTheHost) {
    WriteHostFile(Host("GAME.EXE"), std::string("MZ\x90\x00", 4) + std::string(60, '\0'));
    WriteHostFile(Host("tool.com"), std::string("\xB4\x4C\xCD\x21", 4));
    WriteHostFile(Host("IPXSETUP.EXE"), std::string("MZ", 2) + std::string(62, '\0'));
    WriteHostFile(Host("STANDIN.COM"), "#!/bin/sh\necho stand-in ran\nexit 4\n");
    fs::permissions(Host("STANDIN.COM"), fs::perms::owner_all);
    struct Case {
        const char* command;
        int status;
        const char* said; // on standard error (the interpreter's run has it on standard output)
    };
    const Case cases[] = {
        {"GAME -nomonsters", 1,
         "GAME.EXE is a DOS program: it runs in DOSBox, which is not installed"},
        {"TOOL", 1, "TOOL.COM is a DOS program"},
        {"IPXSETUP -nodes 2", 1, "DOS IPX games are not available"},
        {"STANDIN", 4, "stand-in ran"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        WriteHostFile(Host("T.BAT"), std::string("@ECHO OFF\r\n") + c.command + "\r\n");
        int status = -1;
        std::string out = RunBatch(GameDir, GameDir + "/no-such-dosbox", status);
        EXPECT_EQ(status, c.status) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
    }
}

} // namespace
