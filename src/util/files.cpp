// File tests by name: existence, size, time, deletion and renaming.
#include "util/files.h"

#include "platform/dosfile.h"

bool FileExists(const std::string& name) {
    uint8_t attr = 0;
    return DosGetAttributes(name, attr) == DosOk;
}

bool CanOpenFile(const std::string& name) {
    DosFile file;
    if (DosOpen(name, OpenRead, file) != DosOk) return false;
    DosClose(file);
    return true;
}

uint32_t FileSize(const std::string& name) {
    DosFile file;
    if (DosOpen(name, OpenRead, file) != DosOk) return 0;
    uint32_t length = 0;
    if (DosFileLength(file, length) != DosOk) length = 0;
    DosClose(file);
    return length;
}

int32_t FileTime(const std::string& name) {
    if (!CanOpenFile(name)) return 0;
    int32_t stamp = 0;
    if (DosGetFileTime(name, stamp) != DosOk) return 0;
    return stamp;
}

int DeleteFile(const std::string& name) {
    if (!FileExists(name)) return DosOk;
    return DosDelete(name);
}

void RenameFile(const std::string& name, const std::string& newName) {
    CheckDos(DosRename(name, newName), name);
}
