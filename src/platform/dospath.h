// The drives, the current directory and DOS paths resolved to host paths.
#pragma once

#include <string>
#include <string_view>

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
// Forgets the remembered working directory (after a chdir not made by DosChangeDir).
void DosForgetWorkingDir();
// The DOS form of a host path (Z: for paths outside the game directory).
std::string HostToDosPath(const std::string& hostPath);
// True when a host directory entry is visible to directory searches: a valid 8.3 name once
// upper-cased, without '%', not beginning with '-' and not named like a device ("nul.txt").
bool IsVisibleHostName(std::string_view hostName);
// The drive letter a DOS path lies on ('C', 'Z', or the bad letter given), using the
// current directory when it names none.
char DosDriveOf(const std::string& name);

// True when name (any path) names a DOS device: NUL, PRN, LPT1-LPT3 (any case, any
// extension, with or without a final colon).
bool IsDosDevice(const std::string& name);
