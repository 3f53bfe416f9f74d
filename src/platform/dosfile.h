// DOS file services over POSIX: DOS paths, DOS error numbers, DOS attributes and times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// DOS error numbers (also the run-time error numbers that end the program).
enum DosError : int {
    DosOk = 0,
    DosFileNotFound = 2,
    DosPathNotFound = 3,
    DosTooManyFiles = 4,
    DosAccessDenied = 5,
    DosInvalidHandle = 6,
    DosInvalidDrive = 15,
    DosNoMoreFiles = 18,
    DosDiskReadError = 100,
    DosDiskWriteError = 101,
    DosFileNotOpen = 103,
};

// DOS attribute bits.
enum DosAttribute : uint8_t {
    AttrReadOnly = 0x01, // the user may not write it
    AttrHidden = 0x02,
    AttrSystem = 0x04,
    AttrVolume = 0x08,
    AttrDirectory = 0x10,
    AttrArchive = 0x20,
    AttrAnyFile = 0x3F,
};

// Open modes.
enum DosOpenMode : int { OpenRead = 0, OpenWrite = 1, OpenReadWrite = 2 };

// An open file. Plain record; the buffer serves DosReadLine.
struct DosFile {
    int Handle = -1;
    std::string Name;        // the DOS name it was opened by (for error reports)
    std::string HostPath;    // where the data goes now
    std::string ReplaceHost; // atomic create: the host file renamed over on close ("" = none)
    std::string LineBuffer;  // read-ahead of DosReadLine
    size_t LinePos = 0;
    bool AtEnd = false;
};

// One directory entry found by a search.
struct DosFindData {
    std::string Name;  // upper-case 8.3 name, e.g. "SCYTHE2.WAD"
    uint8_t Attr = 0;
    int32_t Time = 0;  // DOS packed date and time
    uint32_t Size = 0;
};

// A directory search in progress (find first / find next).
struct DosSearch {
    std::vector<DosFindData> Entries;
    size_t Next = 0;
};

// --- The drives and the current directory ---

// Sets the host directory that drive C: stands for (default: the working directory at start).
void SetGameDirectory(const std::string& hostDir);
std::string GameDirectory();
// The current directory in DOS form: "C:\" or "C:\SUB\DIR" (no final backslash but at root).
std::string DosCurrentDir();
// Changes the current directory (a DOS path). Returns a DOS error.
int DosChangeDir(const std::string& name);

// --- Paths ---

// Canonical DOS form of a name: upper case, backslashes, "." and ".." folded, drive kept
// when given. Does not touch the disk.
std::string CanonicalDosPath(const std::string& name);
// Resolves a DOS path to a host path, component by component, case-insensitively. With
// forCreate the last component may be missing and is then given in lower case. Returns a
// DOS error (3 when a directory on the way is missing, 2 when the file is, 15 for a bad drive).
int DosToHostPath(const std::string& name, std::string& hostPath, bool forCreate = false);
// The DOS form of a host path (Z: for paths outside the game directory).
std::string HostToDosPath(const std::string& hostPath);
// True when name is a valid DOS 8.3 file name (one component, upper-cased already or not).
bool IsDosFileName(const std::string& name);

// --- Files ---

int DosOpen(const std::string& name, DosOpenMode mode, DosFile& file);
// Creates a file or truncates an existing one (which keeps its host name).
int DosCreate(const std::string& name, DosFile& file);
// Creates a file that replaces name only when closed: written beside it, then renamed onto the
// existing host name (whatever its case), so the file on disk is always the old or the new one.
int DosCreateReplacing(const std::string& name, DosFile& file);
int DosRead(DosFile& file, void* buffer, uint32_t count, uint32_t& got);
int DosWrite(DosFile& file, const void* buffer, uint32_t count);
int DosSeek(DosFile& file, uint32_t position);
int DosFileLength(DosFile& file, uint32_t& length);
int DosClose(DosFile& file);
// Reads one text line (ended by CR LF, LF or end of file; a Ctrl-Z ends the file) without
// its line end. False at end of file.
bool DosReadLine(DosFile& file, std::string& line);
// Writes text followed by CR LF.
int DosWriteLine(DosFile& file, const std::string& text);

// --- Directory entries ---

int DosGetAttributes(const std::string& name, uint8_t& attr);
int DosGetFileTime(const std::string& name, int32_t& stamp);
int DosSetFileTime(const std::string& name, int32_t stamp);
int DosGetFileSize(const std::string& name, uint32_t& size);
// Deletes a file; a read-only one (not writable by this user) fails with 5 and stays.
int DosDelete(const std::string& name);
// Renames or moves within the drive; fails with 5 when the target exists. The new name keeps
// the letter case of the old host name when only the extension or case differs in DOS terms.
int DosRename(const std::string& from, const std::string& to);
int DosMakeDir(const std::string& name);
int DosRemoveDir(const std::string& name);
// Find first: DOS wildcards ("*.*", "DOOMSAV?.DSG") over valid 8.3 names in name order.
// attr selects directories (AttrDirectory) besides plain files, as DOS does. Returns 18 when
// nothing matches.
int DosFindFirst(const std::string& pattern, uint8_t attr, DosSearch& search, DosFindData& found);
int DosFindNext(DosSearch& search, DosFindData& found);
// DOS wildcard match of an 8.3 name against a pattern ("*.WAD" matches "README" only when
// the pattern's extension part accepts an empty one).
bool DosWildcardMatch(const std::string& pattern, const std::string& name);

// --- Time stamps ---

// Packs a host time (seconds since the epoch) as a DOS date and time in local time.
int32_t PackHostTime(int64_t hostSeconds);
int64_t UnpackToHostTime(int32_t stamp);

// --- Environment ---

std::string DosGetEnv(const std::string& name);
void DosSetEnv(const std::string& name, const std::string& value);

// --- Devices ---

// True when name (any path) names a DOS device: NUL, PRN, LPT1-LPT3.
bool IsDosDevice(const std::string& name);

// --- The run-time error report ---

// Text of a DOS error number ("File not found", ...).
std::string DosErrorText(int code);
// Ends the program: restores the terminal, writes one line naming the error and the file on
// standard error and exits with the error number as status.
[[noreturn]] void RunTimeError(int code, const std::string& name);
// Calls RunTimeError when code is not 0.
void CheckDos(int code, const std::string& name);
