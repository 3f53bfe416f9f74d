// Open DOS files: open, create, replacing create, read, write, seek, close, text lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// Removes the temporary files of replacing creates not yet closed (before the program ends).
void DosRemovePendingFiles();
// Removes the temporary files a killed run left in a DOS directory: the replacing creates
// ".tw-XXXXXX" and the archive tool's ".twunzip-XXXXXX", when older than an hour (a younger one
// may belong to a run still going).
void DosRemoveStaleTemporaryFiles(const std::string& directory);
