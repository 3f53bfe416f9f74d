// ZIP archives made and read with Info-ZIP for the tests, and the fixture of the archive and
// saved-game tests: a game directory in DOOM mode with a WAD path and our own interpreter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/wadrecord.h"
#include "startup/startup.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "support/wadfixture.h"

// True when Info-ZIP zip and unzip are both installed.
bool HaveInfoZip();
// Makes the ZIP archive at hostArchive with Info-ZIP zip from members given by name and bytes.
void MakeInfoZip(const std::string& hostArchive, const std::map<std::string, std::string>& members);
// Upper-cased member names of the archive at hostArchive, sorted; empty when it does not exist
// or cannot be listed.
std::vector<std::string> InfoZipMemberNames(const std::string& hostArchive);
// The bytes of one member of the archive at hostArchive (member name compared without case);
// empty when it cannot be read.
std::string InfoZipMemberBytes(const std::string& hostArchive, const std::string& member);

// A game directory in DOOM mode with TW.DAT, the WAD path C:\WADS\ (and its SUB folder) and
// COMSPEC unset, so that PKZIP and PKUNZIP run as our own tools in-process; skipped without
// Info-ZIP.
class ArchiveTest : public GameDirTest {
  protected:
    void SetUp() override;
    // Puts a WAD record into slot with FileName name and Path path.
    static void AddWad(int slot, const std::string& name, const std::string& path);
    // Makes a ZIP archive (host path relative to the game directory) with Info-ZIP zip from
    // members given by name and bytes.
    void MakeZip(const std::string& archive,
                 const std::map<std::string, std::string>& members) const;
    // Upper-cased member names of an archive, sorted; empty when it does not exist.
    std::vector<std::string> ZipMembers(const std::string& archive) const;
    // The bytes of one member of an archive (member name compared without case).
    std::string ZipMember(const std::string& archive, const std::string& member) const;
    // A WAD that replaces the one level of the marker given.
    static std::string LevelWad(const std::string& marker);

    ScopedEnv NoComspec{"COMSPEC", nullptr}; // our own interpreter, in-process
};
