// Writing and reading the return record of a launch.
#include "core/returnrecord.h"

#include "core/datafiles.h"
#include "platform/byteorder.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "util/files.h"

// Carries a launch's start stamp through a small file and collects it afterwards. The writer fills
// a zeroed buffer, so a short name is followed by zeros; the reader takes only the stamp, at
// offset 9 behind the length byte and eight name bytes. Both readers delete their file once they
// have looked into it.
void WriteReturnRecord(const std::string& fileName, int32_t stamp) {
    uint8_t record[ReturnRecordSize] = {};
    std::string name = fileName.substr(0, 8);
    record[0] = static_cast<uint8_t>(name.size());
    for (size_t i = 0; i < name.size(); i++) record[1 + i] = static_cast<uint8_t>(name[i]);
    PutLE32(record + 9, stamp);
    std::string file = ReturnFileName();
    DosFile f;
    CheckDos(DosCreate(file, f), file);
    CheckDos(DosWrite(f, record, sizeof record), file);
    CheckDos(DosClose(f), file);
}

bool TakeNoPlayReason(std::string& reason) {
    std::string name = NoPlayFileName();
    if (!FileExists(name)) return false;
    // Cleared first, so a file that cannot be opened gives true with an empty reason.
    reason.clear();
    DosFile file;
    // A file that cannot be read as a regular file still says the game did not start.
    if (DosOpen(name, OpenRead, file) == DosOk) {
        DosReadLine(file, reason);
        CheckDos(DosClose(file), name);
    }
    DeleteFile(name);
    return true;
}

bool TakeReturnRecord(int32_t& stamp) {
    std::string name = ReturnFileName();
    if (!FileExists(name)) return false;
    uint8_t record[ReturnRecordSize] = {};
    uint32_t got = 0;
    DosFile file;
    CheckDos(DosOpen(name, OpenRead, file), name);
    CheckDos(DosRead(file, record, ReturnRecordSize, got), name);
    CheckDos(DosClose(file), name);
    // Deleted before the length test, so a cut-short record is gone too; stamp then keeps the
    // caller's value.
    CheckDos(DeleteFile(name), name);
    if (got < ReturnRecordSize) return false;
    stamp = GetLE32(record + 9);
    return true;
}
