// Fixture of the archive and saved-game tests: a game directory in DOOM mode with a WAD path,
// our archive tools behind PKZIP/PKUNZIP and ZIPs made and read with Info-ZIP.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/configfile.h"
#include "config/configrecord.h"
#include "database/wadrecord.h"
#include "platform/dosfile.h"
#include "startup/startup.h"
#include "support/testenv.h"
#include "support/wadfixture.h"

class ArchiveTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        if (std::system("command -v zip > /dev/null && command -v unzip > /dev/null") != 0)
            GTEST_SKIP() << "Info-ZIP zip and unzip are needed";
        const char* comspec = std::getenv("COMSPEC");
        HadComspec = comspec != nullptr;
        if (HadComspec) SavedComspec = comspec;
        unsetenv("COMSPEC"); // our own interpreter, in-process
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        SetUpMode(1);
        SetConfigDefaults();
        Config.WADPath = "C:\\WADS\\";
        std::filesystem::create_directories(Host("wads/sub"));
    }
    void TearDown() override {
        if (HadComspec) setenv("COMSPEC", SavedComspec.c_str(), 1);
        GameDirTest::TearDown();
    }
    // Puts a WAD record into slot with FileName name and Path path.
    void AddWad(int slot, const std::string& name, const std::string& path) {
        WadTable[slot].FileName.Set(name);
        WadTable[slot].Path.Set(path);
        WadTable[slot].EpisodeMission.Set("   ");
    }
    // Makes a ZIP archive (host path relative to the game directory) with Info-ZIP zip from
    // members given by name and bytes.
    void MakeZip(const std::string& archive, const std::map<std::string, std::string>& members) {
        std::string staging = GameDir + "-zip";
        std::filesystem::remove_all(staging);
        std::filesystem::create_directories(staging);
        std::string line = "cd " + Quote(staging) + " && zip -q -j " + Quote(Host(archive));
        for (const auto& [name, bytes] : members) {
            WriteHostFile(staging + "/" + name, bytes);
            line += " " + Quote(name);
        }
        std::filesystem::create_directories(std::filesystem::path(Host(archive)).parent_path());
        int rc = std::system(line.c_str());
        std::filesystem::remove_all(staging);
        ASSERT_EQ(rc, 0) << line;
    }
    // Upper-cased member names of an archive, sorted; empty when it does not exist.
    std::vector<std::string> ZipMembers(const std::string& archive) {
        std::vector<std::string> names;
        if (!std::filesystem::exists(Host(archive))) return names;
        std::string list = GameDir + "-members.txt";
        std::string line =
            "unzip -Z1 " + Quote(Host(archive)) + " > " + Quote(list) + " 2>/dev/null";
        int rc = std::system(line.c_str());
        std::istringstream in(ReadHostFile(list));
        std::filesystem::remove(list);
        if (rc != 0) return names;
        for (std::string name; std::getline(in, name);) {
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The bytes of one member of an archive (member name compared without case).
    std::string ZipMember(const std::string& archive, const std::string& member) {
        std::string out = GameDir + "-member.bin";
        std::string line = "unzip -p -C " + Quote(Host(archive)) + " " + Quote(member) + " > " +
                           Quote(out) + " 2>/dev/null";
        int rc = std::system(line.c_str());
        std::string bytes = ReadHostFile(out);
        std::filesystem::remove(out);
        return rc == 0 ? bytes : std::string();
    }
    // A WAD that replaces the one level of the marker given.
    static std::string LevelWad(const std::string& marker) {
        return BuildWad({{marker, ""}, {"THINGS", std::string(10, '\0')}});
    }
    static std::string Quote(const std::string& s) { return "'" + s + "'"; }

    bool HadComspec = false;
    std::string SavedComspec;
};
