// Test fixtures: temporary game directories and the headless console.
#include "support/testenv.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/dosfile.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/programreset.h"

namespace fs = std::filesystem;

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

std::string ReadHostFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HostFileExists(const std::string& hostPath) {
    return fs::exists(hostPath);
}

void GameDirTest::SetUp() {
    SavedCwd = fs::current_path().string();
    GameDir = MakeTempDir("game");
    fs::current_path(GameDir);
    SetGameDirectory(GameDir);
    UseHeadlessConsole(50);
    UseSystemClock();
    ResetProgramState();
    SetTextMode(false);
}

void GameDirTest::TearDown() {
    fs::current_path(SavedCwd);
    std::error_code ec;
    fs::remove_all(GameDir, ec);
}

std::string GameDirTest::Host(const std::string& relative) const {
    return GameDir + "/" + relative;
}
