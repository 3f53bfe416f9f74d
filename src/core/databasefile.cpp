// The database file: loading the table, rewriting it whole and saving one record in place.
#include "core/recordbytes.h"
#include "core/wadtable.h"
#include "platform/dosfile.h"

void LoadDatabase() {
    std::string name = DatabaseFileName();
    DosFile file;
    int rc = DosOpen(name, OpenRead, file);
    if (rc == DosFileNotFound || rc == DosPathNotFound) return; // no database yet
    CheckDos(rc, name);
    uint8_t bytes[WadRecordSize];
    for (int slot = 1; slot <= MaxWads; slot++) {
        uint32_t got = 0;
        CheckDos(DosRead(file, bytes, WadRecordSize, got), name);
        if (got < WadRecordSize) break; // end of file; an incomplete record is not read
        DecodeWadRecord(bytes, WadTable[slot]);
    }
    CheckDos(DosClose(file), name);
}

// The new file is written beside the old one and takes its place on close, so a failure
// half-way leaves the old database intact instead of a truncated one.
void SaveDatabase(bool skipDeleted) {
    std::string name = DatabaseFileName();
    DosFile file;
    CheckDos(DosCreateReplacing(name, file), name);
    uint16_t n = CountWads();
    uint8_t bytes[WadRecordSize];
    for (uint16_t slot = 1; slot <= n; slot++) {
        if (skipDeleted && WadTable[slot].Deleted == 1) continue;
        EncodeWadRecord(WadTable[slot], bytes);
        CheckDos(DosWrite(file, bytes, WadRecordSize), name);
    }
    CheckDos(DosClose(file), name);
}

void SaveRecord(int slot) {
    std::string name = DatabaseFileName();
    DosFile file;
    int rc = DosOpen(name, OpenReadWrite, file);
    if (rc == DosFileNotFound) rc = DosCreate(name, file);
    CheckDos(rc, name);
    uint8_t bytes[WadRecordSize];
    EncodeWadRecord(WadTable[slot], bytes);
    CheckDos(DosSeek(file, static_cast<uint32_t>(slot - 1) * WadRecordSize), name);
    CheckDos(DosWrite(file, bytes, WadRecordSize), name);
    CheckDos(DosClose(file), name);
}
