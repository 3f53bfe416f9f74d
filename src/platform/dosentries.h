// DOS directory entries: attributes, times, sizes, delete, rename, make and remove directories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
