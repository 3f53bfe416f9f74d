// ZIP archives made and read with Info-ZIP, and the fixture of the archive and saved-game tests.
#include "support/archivefixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/dosentries.h"
#include "platform/doserror.h"

namespace fs = std::filesystem;

// Builds and reads ZIP archives by running zip and unzip through the shell, using a temporary
// directory per call that is removed before the result is checked. The ArchiveTest methods turn a
// path inside the game directory into a host path and pass it to the free functions. SetUp comes
// first: it skips the test when a tool is missing, then sets up the mode and configuration.
bool HaveInfoZip() {
    return HaveProgram("zip") && HaveProgram("unzip");
}

void MakeInfoZip(const std::string& hostArchive,
                 const std::map<std::string, std::string>& members) {
    // The command changes into staging, so hostArchive must be absolute; a relative one would be
    // written there and deleted with it.
    std::string staging = MakeTempDir("zip");
    std::string line = "cd " + ShellQuote(staging) + " && zip -q -j " + ShellQuote(hostArchive);
    for (const auto& [name, bytes] : members) {
        WriteHostFile(staging + "/" + name, bytes);
        line += " " + ShellQuote(name);
    }
    fs::create_directories(fs::path(hostArchive).parent_path());
    int rc = std::system(line.c_str());
    fs::remove_all(staging);
    // A failed assertion returns from this function only, so the caller runs on with the test
    // already marked as failed.
    ASSERT_EQ(rc, 0) << line;
}

std::vector<std::string> InfoZipMemberNames(const std::string& hostArchive) {
    std::vector<std::string> names;
    if (!fs::exists(hostArchive)) return names;
    std::string scratch = MakeTempDir("members");
    std::string list = scratch + "/members.txt";
    std::string line =
        "unzip -Z1 " + ShellQuote(hostArchive) + " > " + ShellQuote(list) + " 2>/dev/null";
    int rc = std::system(line.c_str());
    std::istringstream in(HostFileExists(list) ? ReadHostFile(list) : "");
    fs::remove_all(scratch);
    // A failed listing gives no names, even if unzip wrote some before it stopped.
    if (rc != 0) return names;
    for (std::string name; std::getline(in, name);) {
        // The cast matters for bytes above 127, since toupper is undefined for negative values.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string InfoZipMemberBytes(const std::string& hostArchive, const std::string& member) {
    std::string scratch = MakeTempDir("member");
    std::string out = scratch + "/member.bin";
    // unzip reads the member as a pattern, so *, ? or [ in a name act as wildcards.
    std::string line = "unzip -p -C " + ShellQuote(hostArchive) + " " + ShellQuote(member) + " > " +
                       ShellQuote(out) + " 2>/dev/null";
    int rc = std::system(line.c_str());
    std::string bytes = ReadHostFile(out);
    fs::remove_all(scratch);
    // A member of zero bytes gives the same empty string as a failure.
    return rc == 0 ? bytes : std::string();
}

void ArchiveTest::SetUp() {
    GameDirTest::SetUp();
    // The skip returns from SetUp, so nothing below it runs.
    if (!HaveInfoZip()) GTEST_SKIP() << "Info-ZIP zip and unzip are needed";
    ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
    SetUpMode(1);
    SetConfigDefaults();
    Config.WADPath = "C:\\WADS\\";
    fs::create_directories(Host("wads/sub"));
}

void ArchiveTest::AddWad(int slot, const std::string& name, const std::string& path) {
    WadTable[slot].FileName.Set(name);
    WadTable[slot].Path.Set(path);
    WadTable[slot].EpisodeMission.Set("   ");
}

void ArchiveTest::MakeZip(const std::string& archive,
                          const std::map<std::string, std::string>& members) const {
    MakeInfoZip(Host(archive), members);
}

std::vector<std::string> ArchiveTest::ZipMembers(const std::string& archive) const {
    return InfoZipMemberNames(Host(archive));
}

std::string ArchiveTest::ZipMember(const std::string& archive, const std::string& member) const {
    return InfoZipMemberBytes(Host(archive), member);
}

std::string ArchiveTest::LevelWad(const std::string& marker) {
    // In a DOOM WAD the lumps of a level follow its marker, so the order here matters.
    return BuildWad({{marker, ""}, {"THINGS", std::string(10, '\0')}});
}
