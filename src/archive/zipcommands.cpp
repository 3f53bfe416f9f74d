// The archive command lines for PKZIP and PKUNZIP, and the names of a WAD's archives.
#include "archive/zipcommands.h"

#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/datafiles.h"
#include "core/programstate.h"
#include "core/runexternal.h"
#include "core/wadrecord.h"
#include "platform/dospath.h"

namespace {

std::string FileNameOf(int index) {
    return WadTable[index].FileName.Get();
}

// BaseName.DAT\ + FileName + ".SAV" without any check.
std::string SaveArchive(int index) {
    return SavedGameArchiveFor(FileNameOf(index));
}

// Path is not checked here because the saved-game archive's name is built from FileName alone.
bool SafeSaveRecord(int index) {
    return IsCommandSafeName(FileNameOf(index) + ".SAV");
}

// WadArchiveName joins WADPath, Path and FileName, so all three have to pass before it goes into a
// command.
bool SafeArchiveRecord(int index) {
    return IsCommandSafeRecord(index) && IsCommandSafePath(Config.WADPath);
}

std::string SlotFile(int slot) {
    // Gives a single digit, so slot must be 0-9: 3 gives DOOMSAV3.DSG, while 10 would give ':' in
    // its place. The callers keep to 0-5.
    return "DOOMSAV" + std::string(1, static_cast<char>('0' + slot)) + ".DSG";
}

} // namespace

std::string WadArchiveName(int index) {
    const WadRecord& r = WadTable[index];
    return Config.WADPath + r.Path.Get() + "\\" + r.FileName.Get() + ".ZIP";
}

std::string LooseWadName(int index) {
    const WadRecord& r = WadTable[index];
    // The "\" follows only a Path that is not empty. WADPath is joined without a separator and so
    // has to end in its own.
    std::string dir = r.Path.Get().empty() ? Config.WADPath : Config.WADPath + r.Path.Get() + "\\";
    return dir + r.FileName.Get() + ".WAD";
}

std::string SavedGameArchiveName(int index) {
    return SaveArchive(index);
}

std::string NotesFileName(int index) {
    return NotesFileFor(FileNameOf(index));
}

bool IsCommandSafeName(const std::string& name) {
    // The names a directory search shows: 8.3, no '%', no leading '-', no device names.
    return IsVisibleHostName(name);
}

bool IsCommandSafePath(const std::string& path) {
    // True at the start of the text and after each '\' or ':', so "C:-X" and "A\-X" are refused
    // but "A-B" passes. An empty path passes too.
    bool componentStart = true;
    for (char ch : path) {
        unsigned char c = static_cast<unsigned char>(ch);
        // The comparison is made on the unsigned value, so that characters from 0x80 up are not
        // taken for control characters.
        if (c <= 0x20 || c == 0x7F) return false;
        for (const char* p = "\"<>|%/;,=+"; *p; ++p)
            if (ch == *p) return false;
        if (componentStart && ch == '-') return false;
        componentStart = ch == '\\' || ch == ':';
    }
    return true;
}

bool IsCommandSafeRecord(int index) {
    const WadRecord& r = WadTable[index];
    if (!IsCommandSafeName(r.FileName.Get() + ".WAD")) return false;
    std::string path = r.Path.Get();
    // An empty Path means that the WAD lies directly in the WAD path, so there is no component to
    // check.
    if (path.empty()) return true;
    // The subdirectory below the WAD path: one or more 8.3 components.
    size_t start = 0;
    // Checks one component per turn: "GAMES\MAPS" gives "GAMES", then "MAPS". The last one has no
    // '\' after it and ends the loop.
    for (;;) {
        size_t cut = path.find('\\', start);
        std::string part =
            path.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (!IsCommandSafeName(part)) return false;
        if (cut == std::string::npos) return true;
        start = cut + 1;
    }
}

std::string UnzipWadCommand(int index) {
    // The empty string is the refusal that RunZipCommand ignores, so a caller may pass the result
    // on without checking it. The other builders follow the same rule.
    if (!SafeArchiveRecord(index)) return "";
    return Config.PkunzipCmdLine + " " + WadArchiveName(index) + " " + FileNameOf(index) +
           ".WAD > NUL";
}

std::string UnzipPatchCommand(int index) {
    if (!SafeArchiveRecord(index)) return "";
    return Config.PkunzipCmdLine + " " + WadArchiveName(index) + " " + FileNameOf(index) + ".DEH " +
           FileNameOf(index) + ".BEX > NUL";
}

std::string UnzipTextCommand(int index) {
    if (!SafeArchiveRecord(index)) return "";
    // The -o makes PKUNZIP overwrite without asking; a question would be invisible with the output
    // sent to NUL. ViewWadText therefore calls this only when no such file is there.
    return Config.PkunzipCmdLine + " -o " + WadArchiveName(index) + " " + FileNameOf(index) +
           ".TXT > NUL";
}

std::string RestoreSavedGamesCommand(int index) {
    if (!SafeSaveRecord(index)) return "";
    // Only the six saved games come out: a crafted archive cannot replace any other file.
    std::string members;
    // Each name brings its own leading blank, so members can be joined directly to the archive
    // name.
    for (int slot = 0; slot <= 5; slot++) members += " " + SlotFile(slot);
    return Config.PkunzipCmdLine + " -o " + SaveArchive(index) + members + " > NUL";
}

std::string PackSavedGamesCommand(int index) {
    if (!SafeSaveRecord(index)) return "";
    // With -u the slot files stay in the game directory after packing; the -mu of the next command
    // moves them into the archive.
    return Config.PkzipCmdLine + " -ex -u " + SaveArchive(index) + " DOOMSAV?.DSG > NUL";
}

std::string PackAndMoveSavedGamesCommand(int index) {
    if (!SafeSaveRecord(index)) return "";
    return Config.PkzipCmdLine + " -ex -mu " + SaveArchive(index) + " DOOMSAV?.DSG > NUL";
}

std::string MoveSavedGamesCommand() {
    if (!SafeSaveRecord(1)) return "";
    return Config.PkzipCmdLine + " -ex -mu " + SaveArchive(1) + " DOOMSAV?.DSG > NUL";
}

std::string ReplaceSavedGameCommand(int index, int slot) {
    // The range test also protects SlotFile, which can only write one digit.
    if (!SafeSaveRecord(index) || slot < 0 || slot > 5) return "";
    return Config.PkzipCmdLine + " -ex -u " + SaveArchive(index) + " " + SlotFile(slot) + " > NUL";
}

std::string RemoveSavedGameCommand(int index, int slot) {
    if (!SafeSaveRecord(index) || slot < 0 || slot > 5) return "";
    return Config.PkzipCmdLine + " -d " + SaveArchive(index) + " " + SlotFile(slot) + " > NUL";
}

std::string UpdateWadArchiveCommand(int index) {
    if (!SafeArchiveRecord(index)) return "";
    // The WAD is named without a directory, so the copy in the current directory is the one that
    // goes into the archive.
    return Config.PkzipCmdLine + " -ex -u " + WadArchiveName(index) + " " + FileNameOf(index) +
           ".WAD > NUL";
}

std::string UnzipNewWadCommand(const std::string& directory, const std::string& name) {
    // One check with ".ZIP" serves the other extensions as well, since they have the same length
    // and share the base name. The directory needs its final '\', because name is appended
    // directly.
    if (!IsCommandSafePath(directory) || !IsCommandSafeName(name + ".ZIP")) return "";
    return Config.PkunzipCmdLine + " -o " + directory + name + ".ZIP " + name + ".WAD " + name +
           ".TXT > NUL";
}

std::string PackNewWadCommand(const std::string& directory, const std::string& name) {
    if (!IsCommandSafePath(directory) || !IsCommandSafeName(name + ".ZIP")) return "";
    std::string files;
    // The files are named with their directory, because they are packed from where they lie and
    // not from the game directory.
    for (const char* ext : {".WAD", ".TXT", ".DEH", ".BEX"}) files += " " + directory + name + ext;
    return Config.PkzipCmdLine + " -ex -mu " + directory + name + ".ZIP" + files + " > NUL";
}

// No result comes back, so a caller learns the outcome from the files themselves, as ViewWadText
// does with FileExists.
void RunZipCommand(const std::string& commandLine) {
    // The status box naming the work stays up while the archive tool runs.
    if (!commandLine.empty()) RunExternal(commandLine, ChildScreen::KeepCells);
}
