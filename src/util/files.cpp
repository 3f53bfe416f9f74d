// File tests by name: existence, size, time, deletion and renaming.
#include "util/files.h"

#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"

// Answers questions about a file by name through the DOS file layer. The existence test asks by
// name alone, while the length, time and comparison functions first need the file to open for
// reading, so a file that is there but cannot be opened counts as empty, undated or different.
// Deleting hands its error code back to the caller; renaming passes it to CheckDos instead.
bool FileExists(const std::string& name) {
    return DosExists(name);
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
    // The open test comes first, so a name whose time could be read but which cannot be opened
    // still gives 0.
    if (!CanOpenFile(name)) return 0;
    int32_t stamp = 0;
    if (DosGetFileTime(name, stamp) != DosOk) return 0;
    return stamp;
}

bool SameFileBytes(const std::string& a, const std::string& b) {
    DosFile fa, fb;
    if (DosOpen(a, OpenRead, fa) != DosOk) return false;
    if (DosOpen(b, OpenRead, fb) != DosOk) {
        DosClose(fa);
        return false;
    }
    bool same = true;
    static char bufferA[32768], bufferB[32768];
    for (;;) {
        uint32_t gotA = 0, gotB = 0;
        if (DosRead(fa, bufferA, sizeof bufferA, gotA) != DosOk ||
            DosRead(fb, bufferB, sizeof bufferB, gotB) != DosOk || gotA != gotB) {
            same = false;
            break;
        }
        // Both reads gave 0 bytes, so the files ended together; two empty files count as the same.
        if (gotA == 0) break;
        for (uint32_t i = 0; i < gotA && same; i++) same = bufferA[i] == bufferB[i];
        if (!same) break;
    }
    DosClose(fa);
    DosClose(fb);
    return same;
}

int DeleteFile(const std::string& name) {
    if (!FileExists(name)) return DosOk;
    return DosDelete(name);
}

void RenameFile(const std::string& name, const std::string& newName) {
    CheckDos(DosRename(name, newName), name);
}
