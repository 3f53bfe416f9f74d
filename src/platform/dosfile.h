// DOS file services over POSIX: DOS paths, DOS error numbers, DOS attributes and times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dosnames.h"
#include "platform/dostime.h"

// DOS error numbers (also the run-time error numbers that end the program).
enum DosError : int {
    DosOk = 0,
    DosFileNotFound = 2,
    DosPathNotFound = 3,
    DosTooManyFiles = 4,
    DosAccessDenied = 5,
    DosInvalidHandle = 6,
    DosInvalidDrive = 15,
    DosCurrentDirectory = 16, // attempt to remove the current directory
    DosNotSameDevice = 17,
    DosNoMoreFiles = 18,
    DosGeneralFailure = 31,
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
    std::string Name; // upper-case 8.3 name, e.g. "SCYTHE2.WAD"
    uint8_t Attr = 0;
    int32_t Time = 0; // DOS packed date and time
    uint32_t Size = 0;
};

// A directory search in progress (find first / find next).
struct DosSearch {
    std::vector<DosFindData> Entries;
    size_t Next = 0;
};

// --- The drives and the current directory ---

// Sets the host directory that drive C: stands for (default: the working directory at first
// use).
void SetGameDirectory(const std::string& hostDir);
// The host directory of drive C: (absolute, symbolic links resolved).
std::string GameDirectory();
// The current directory in DOS form: "C:\" or "C:\SUB\DIR" (no final backslash but at root),
// "Z:\..." outside the game directory.
std::string DosCurrentDir();
// Changes the current directory (a DOS path). Returns a DOS error.
int DosChangeDir(const std::string& name);

// --- Paths ---

// Canonical DOS form of a name: upper case, backslashes, "." and ".." folded, drive kept
// when given. Does not touch the disk.
std::string CanonicalDosPath(const std::string& name);
// Resolves a DOS path to a host path, component by component: an exact match first, else a
// case-insensitive one (of several that differ only in case: the upper-case spelling, else
// the lower-case one, else the byte-wise smallest).
// With forCreate the last component may be missing and is then given in lower case. Returns a
// DOS error (3 when a directory on the way is missing, 2 when the file is, 15 for a bad drive;
// a component with blanks or characters DOS forbids counts as missing). NUL gives /dev/null
// in any existing directory; the printers have no host path (5).
int DosToHostPath(const std::string& name, std::string& hostPath, bool forCreate = false);
// Drops every directory listing and the remembered working directory, so that the next
// lookups ask the file system (after every child program, and before every auto-sync poll).
void DosForgetListings();
// Drops the listing of the directory that holds hostPath (after we changed its entries).
void DosForgetListingOf(const std::string& hostPath);
// Starts a screen draw: until the matching DosEndDraw each directory's listing is checked
// against the file system once, at its first lookup, instead of at every lookup (our own
// changes and DosForgetListings still take effect at once). Calls may nest.
void DosBeginDraw();
// Ends the screen draw DosBeginDraw started: lookups check every listing again.
void DosEndDraw();
// Starts a command over many names (a wildcard DEL, COPY or REN, an archive's file list): as
// within a screen draw, each directory is listed at most once until DosEndCommand, and the
// command's own creations, deletions and renames update that listing instead of making the
// next lookup read the directory again. A name another program creates meanwhile is seen
// when its directory was listed after it appeared, else only after DosEndCommand. Calls nest
// with each other and with screen draws.
void DosBeginCommand();
void DosEndCommand();
// Our own change to one entry: the kept listing of its directory follows it (nothing
// happens when that directory has no kept listing).
void DosNoteEntryAdded(const std::string& hostPath, bool isDirectory);
void DosNoteEntryRemoved(const std::string& hostPath);
// Forgets the remembered working directory (after a chdir not made by DosChangeDir).
void DosForgetWorkingDir();
// The DOS form of a host path (Z: for paths outside the game directory).
std::string HostToDosPath(const std::string& hostPath);
// True when a host directory entry is visible to directory searches: a valid 8.3 name once
// upper-cased, without '%', not beginning with '-' and not named like a device ("nul.txt").
bool IsVisibleHostName(const std::string& hostName);
// True when the existing file of DOS path name is known by its alias: its host name is no
// 8.3 name (platform/dosaliases.h).
bool IsDosAlias(const std::string& name);
// The drive letter a DOS path lies on ('C', 'Z', or the bad letter given), using the
// current directory when it names none.
char DosDriveOf(const std::string& name);

// --- Files ---

// Opens an existing file: only a regular one (links followed), found without waiting, so that a
// FIFO, a host device or a directory gives 5 at once. NUL is /dev/null; a printer opens for
// writing only, into the host spooler.
int DosOpen(const std::string& name, DosOpenMode mode, DosFile& file);
// Creates a file or truncates an existing one (which keeps its host name); opened read-write. A
// host character device is written as it stands, as DOS writes to a device; a FIFO, socket,
// directory or block device gives 5.
int DosCreate(const std::string& name, DosFile& file);
// Creates a file that replaces name only when closed: written beside it, then renamed onto the
// existing host name (whatever its case), so the file on disk is always the old or the new one.
// Only a regular file or a name not there yet is replaced; a symbolic link stays a link and the
// file it names is replaced; a host character device is written as it stands (/dev/full gives
// 101 on the first write, /dev/null takes everything); a FIFO, socket, directory or block
// device gives 5 and nothing is renamed over it.
int DosCreateReplacing(const std::string& name, DosFile& file);
// Reads up to count bytes; got < count only at end of file.
int DosRead(DosFile& file, void* buffer, uint32_t count, uint32_t& got);
// Writes all count bytes (a full disk gives 101).
int DosWrite(DosFile& file, const void* buffer, uint32_t count);
// Moves the file position to an absolute offset.
int DosSeek(DosFile& file, uint32_t position);
// The current length of an open file.
int DosFileLength(DosFile& file, uint32_t& length);
// Closes the file; a replacing create is renamed onto its target here. 103 when not open.
int DosClose(DosFile& file);
// Closes a file without finishing it: a replacing create leaves its target as it was and its
// temporary file is removed, a printer job is dropped without reaching the spooler; a plain
// file is closed as it stands.
void DosAbandon(DosFile& file);
// Longest line DosReadLine keeps; the rest of a longer line is read and dropped.
constexpr size_t MaxDosLine = 1024 * 1024;
// Reads one text line (ended by CR LF, LF, a lone CR or end of file; a Ctrl-Z ends the file)
// without its line end. False at end of file. A read failure ends the program with the
// run-time error report, like every unchecked file operation.
bool DosReadLine(DosFile& file, std::string& line);
// Writes text followed by CR LF.
int DosWriteLine(DosFile& file, const std::string& text);

// --- Directory entries ---

// True when a file, directory or device of that name exists (no status read beyond what the
// name lookup needs).
bool DosExists(const std::string& name);
// The DOS attributes of a file or directory (AttrDirectory, AttrReadOnly); 0 for a device.
int DosGetAttributes(const std::string& name, uint8_t& attr);
// The modification time of a file as a DOS packed date and time.
int DosGetFileTime(const std::string& name, int32_t& stamp);
// Sets the modification time of a file from a DOS packed date and time.
int DosSetFileTime(const std::string& name, int32_t stamp);
// The size of a file (a directory gives 5).
int DosGetFileSize(const std::string& name, uint32_t& size);
// Deletes a file; a read-only one (not writable by this user) fails with 5 and stays.
int DosDelete(const std::string& name);
// Renames or moves within the drive; fails with 5 when the target exists (in any letter
// case), 17 for another drive. The new host name keeps the letter case style of the old one:
// an all upper-case host name gives an upper-case new name, any other a lower-case one.
int DosRename(const std::string& from, const std::string& to);
// Moves the host file hostPath (any host name, also one no DOS search shows) to the DOS name
// to, given a lower-case host name; fails with 5 when to exists (in any letter case).
int DosRenameHostFile(const std::string& hostPath, const std::string& to);
// The host paths of the regular files at any depth below the DOS directory dir whose host
// name matches one of the shell patterns ('?', '*', ignoring case), long names too, sorted;
// links are not followed. Empty when dir is missing.
std::vector<std::string> DosHostFilesBelow(const std::string& dir,
                                           const std::vector<std::string>& patterns);
// Creates a directory (lower-case host name); 5 when the name exists.
int DosMakeDir(const std::string& name);
// Removes an empty directory; 5 when not empty, 16 for the current directory.
int DosRemoveDir(const std::string& name);
// Find first: DOS wildcards ("*.*", "DOOMSAV?.DSG") over visible 8.3 names in name order.
// attr selects directories (AttrDirectory) besides plain files, as DOS does ("." and ".."
// too, below a drive's root). Returns 18 when nothing matches, 3 for a missing directory.
int DosFindFirst(const std::string& pattern, uint8_t attr, DosSearch& search, DosFindData& found);
// The next entry of a search; 18 when there is none.
int DosFindNext(DosSearch& search, DosFindData& found);

// --- Time stamps ---

// PackHostTime and UnpackToHostTime: platform/dostime.h.

// --- Environment ---

// The value of an environment variable ("" when unset); the name as given, else upper-cased.
std::string DosGetEnv(const std::string& name);
// Sets an environment variable (name upper-cased, as DOS SET does); an empty value removes it.
void DosSetEnv(const std::string& name, const std::string& value);

// --- Devices ---

// True when name (any path) names a DOS device: NUL, PRN, LPT1-LPT3 (any case, any
// extension, with or without a final colon).
bool IsDosDevice(const std::string& name);

// --- The run-time error report ---

// Text of a DOS error number ("File not found", ...).
std::string DosErrorText(int code);
// Ends the program: restores the terminal, writes one line naming the error and the file on
// standard error ("Run-time error 2 (File not found): TW.DAT\WADDATA.TW") and ends through
// HostExit with the error number as status (so the headless console throws ProgramExited).
[[noreturn]] void RunTimeError(int code, const std::string& name);
// Calls RunTimeError when code is not 0.
void CheckDos(int code, const std::string& name);
// The DOS error number for a host errno; ioError (100 or 101) stands for EIO.
int DosErrorFromErrno(int err, int ioError = DosGeneralFailure);
// Removes the temporary files of replacing creates not yet closed (before the program ends).
void DosRemovePendingFiles();
// Removes the temporary files a killed run left in a DOS directory: the replacing creates
// ".tw-XXXXXX" and the archive tool's ".twunzip-XXXXXX", when older than an hour (a younger one
// may belong to a run still going).
void DosRemoveStaleTemporaryFiles(const std::string& directory);
