// Genuine DOS programs through the command interpreter in DOSBox under Xvfb: a .COM built
// here from bytes prints its command tail into a redirected file and its status comes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

// A .COM program that writes its command tail (PSP offset 80h: length, text at 81h) to
// standard output with INT 21h function 40h, then ends with the given status (function 4Ch).
std::string TailProgram(int status) {
    const unsigned char code[] = {
        0x8A, 0x0E,
        0x80, 0x00, // mov cl,[80h]
        0x30, 0xED, // xor ch,ch
        0xBA, 0x81,
        0x00, // mov dx,81h
        0xBB, 0x01,
        0x00,       // mov bx,1
        0xB4, 0x40, // mov ah,40h
        0xCD, 0x21, // int 21h
        0xB8, static_cast<unsigned char>(status),
        0x4C,       // mov ax,4Cxxh
        0xCD, 0x21, // int 21h
    };
    return std::string(reinterpret_cast<const char*>(code), sizeof code);
}

struct RunResult {
    int Status = -1;
    std::string Output;
};

class DosBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveProgram("dosbox") || !HaveProgram("Xvfb"))
            GTEST_SKIP() << "needs dosbox and Xvfb (apt-get install dosbox xvfb)";
        Root = MakeTempDir("dosbox");
        Dir = Root + "/game";
        fs::create_directories(Dir + "/sub");
    }
    void TearDown() override {
        std::error_code ec;
        if (!Root.empty()) fs::remove_all(Root, ec);
        if (!Outside.empty()) fs::remove_all(Outside, ec);
    }
    // Runs the batch text as T.BAT through twcmd under a private X display.
    RunResult RunBatch(const std::string& text) {
        WriteHostFile(Dir + "/T.BAT", text);
        std::string out = Root + "/twcmd.out";
        std::string line = "cd " + ShellQuote(Dir) +
                           " && SDL_AUDIODRIVER=dummy timeout 120 " TW_SOURCE_DIR
                           "/tests/support/with-xvfb.sh " TW_BIN_DIR "/twcmd T.BAT >" +
                           ShellQuote(out) + " 2>&1 </dev/null";
        int raw = std::system(line.c_str());
        RunResult r;
        r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.Output = ReadHostFile(out);
        return r;
    }
    std::string Root, Dir, Outside;
};

// Output into a new file, appended to one, and from a subdirectory; the status of each run
// is the ERRORLEVEL the batch sees next.
TEST_F(DosBoxTest, RedirectedOutputAndTheStatusComeBack) {
    struct Case {
        int status;
        const char* batch;
        const char* file;     // the file the output went to, relative to the game directory
        const char* expected; // its contents afterwards
    };
    const Case cases[] = {
        {7, "@ECHO OFF\r\nTAIL.COM one two > OUT.TXT\r\n", "out.txt", " one two"},
        {0, "@ECHO OFF\r\nECHO first> LOG.TXT\r\nTAIL.COM @RESP.TXT >> LOG.TXT\r\n", "log.txt",
         "first\n @RESP.TXT"},
        {200, "@ECHO OFF\r\nCD SUB\r\n..\\TAIL.COM 100%% > HERE.TXT\r\n", "sub/here.txt", " 100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.batch);
        WriteHostFile(Dir + "/TAIL.COM", TailProgram(c.status));
        std::string batch = std::string(c.batch) + "IF ERRORLEVEL " + std::to_string(c.status) +
                            " ECHO at least\r\nIF NOT ERRORLEVEL " + std::to_string(c.status + 1) +
                            " ECHO at most\r\n";
        RunResult r = RunBatch(batch);
        EXPECT_EQ(r.Status, c.status) << r.Output;
        EXPECT_NE(r.Output.find("at least\nat most\n"), std::string::npos) << r.Output;
        EXPECT_EQ(ReadHostFile(Dir + "/" + c.file), c.expected);
        fs::remove(Dir + "/" + c.file);
    }
    // Nothing of DOSBox's own is left in the game directory.
    for (const auto& e : fs::directory_iterator(Dir)) {
        std::string name = e.path().filename();
        EXPECT_TRUE(name == "sub" || name == "T.BAT" || name == "TAIL.COM") << name;
    }
}

// A program on Z: (outside the game directory) runs from another drive letter, its Z:
// arguments rewritten to match; a Z: path DOS cannot name is refused with a message.
TEST_F(DosBoxTest, PathsOnDriveZAreMovedOrRefused) {
    std::vector<char> templ = {'/', 't', 'm', 'p', '/', 't', 'z', 'X', 'X', 'X', 'X', 'X', 'X', 0};
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    Outside = templ.data();
    std::string dos = "Z:" + Outside;
    for (char& c : dos) c = c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    WriteHostFile(Outside + "/TAIL.COM", TailProgram(3));
    RunResult r = RunBatch("@ECHO OFF\r\n" + dos + "\\TAIL.COM " + dos + "\\X.TXT > OUT.TXT\r\n");
    EXPECT_EQ(r.Status, 3) << r.Output;
    std::string moved = dos;
    moved[0] = 'Y';
    EXPECT_EQ(ReadHostFile(Dir + "/out.txt"), " " + moved + "\\X.TXT");

    fs::create_directories(Outside + "/a-long-name");
    WriteHostFile(Outside + "/a-long-name/TAIL.COM", TailProgram(0));
    r = RunBatch("@ECHO OFF\r\n" + dos + "\\A-LONG-NAME\\TAIL.COM\r\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Output.find("TAIL.COM: a path outside the game directory"), std::string::npos)
        << r.Output;
}

} // namespace
