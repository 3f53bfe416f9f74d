// Test fixtures: temporary game directories and the headless console.
#include "support/testenv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/doserror.h"
#include "platform/dospath.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/programreset.h"

namespace fs = std::filesystem;

// mkdtemp overwrites the six X characters in place, so it gets a writable, NUL-terminated copy of
// the template. With tag "game" and /tmp as the temporary path, the result has the form
// /tmp/tw-game-XXXXXX with the X's replaced.
std::string MakeTempDir(const std::string& tag) {
    std::string templ = (fs::temp_directory_path() / ("tw-" + tag + "-XXXXXX")).string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return made;
}

void WriteHostFile(const std::string& hostPath, const std::string& bytes) {
    fs::path p(hostPath);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened yields "", the same as an empty file; HostFileExists tells the two
// apart.
std::string ReadHostFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HostFileExists(const std::string& hostPath) {
    return fs::exists(hostPath);
}

namespace {

// The game directory of a death test's child, which ends without TearDown.
std::string ChildGameDir;

void RemoveChildGameDir() {
    // This runs as an exit handler, where an escaping exception would end the process abnormally,
    // so removal errors go into ec.
    std::error_code ec;
    if (!ChildGameDir.empty()) fs::remove_all(ChildGameDir, ec);
}

} // namespace

void GameDirTest::SetUp() {
    SavedCwd = fs::current_path().string();
    GameDir = MakeTempDir("game");
    // A threadsafe death test's child runs SetUp again before its test sets that style.
    if (::testing::internal::InDeathTestChild() ||
        !GTEST_FLAG_GET(internal_run_death_test).empty()) {
        // The handler is registered only on the first SetUp in this process. It reads ChildGameDir
        // when it runs, so it removes the directory stored last.
        if (ChildGameDir.empty()) std::atexit(RemoveChildGameDir);
        ChildGameDir = GameDir;
    }
    fs::current_path(GameDir);
    SetGameDirectory(GameDir);
    UseHeadlessConsole(50);
    UseSystemClock();
    // The reset may call RestoreScreen for windows left open, so the headless console is chosen
    // before it.
    ResetProgramState();
    SetTextMode(false);
}

void GameDirTest::TearDown() {
    // The process leaves the game directory before that directory is removed, and later relative
    // paths do not depend on a deleted one.
    fs::current_path(SavedCwd);
    std::error_code ec;
    fs::remove_all(GameDir, ec);
}

std::string GameDirTest::Host(const std::string& relative) const {
    return GameDir + "/" + relative;
}

std::string ReadDosFile(const std::string& dosName) {
    std::string host;
    // A name that does not map to a host path gives "" as well, so an empty result does not prove
    // that the file exists.
    if (DosToHostPath(dosName, host) != DosOk) return "";
    return ReadHostFile(host);
}
