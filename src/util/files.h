// File tests by name: existence, size, time, deletion and renaming.
#pragma once

#include <cstdint>
#include <string>

// True when the system reports attributes for name (any file or directory).
bool FileExists(const std::string& name);
// True when name can be opened for reading (it is closed again at once).
bool CanOpenFile(const std::string& name);
// Length of the file in bytes; 0 when it cannot be opened.
uint32_t FileSize(const std::string& name);
// Last-modification time stamp of the file; 0 when it cannot be opened.
int32_t FileTime(const std::string& name);
// True when both files can be read whole and hold the same bytes.
bool SameFileBytes(const std::string& a, const std::string& b);
// Deletes name when it exists and returns the DOS error code (0 = deleted or not there).
int DeleteFile(const std::string& name);
// Renames or moves name within its drive; a failure ends the program with the run-time error.
void RenameFile(const std::string& name, const std::string& newName);
