// The database file: loading the table, rewriting it whole and saving one record in place.
#include "core/databasefile.h"

#include <vector>

#include "core/datafiles.h"
#include "core/recordbytes.h"
#include "core/wadtable.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"

void LoadDatabase() {
    std::string name = DatabaseFileName();
    DosFile file;
    int rc = DosOpen(name, OpenRead, file);
    if (rc == DosFileNotFound || rc == DosPathNotFound) return; // no database yet
    CheckDos(rc, name);
    // Read a full table's worth of records at a time (one read for any sound file); the
    // reads are whole records until the end of the file.
    std::vector<uint8_t> block(static_cast<size_t>(MaxWads) * WadRecordSize);
    bool skipped = false;
    bool first = true;
    int slot = 1;
    uint32_t got = static_cast<uint32_t>(block.size());
    while (slot <= MaxWads && got == block.size()) {
        CheckDos(DosRead(file, block.data(), static_cast<uint32_t>(block.size()), got), name);
        // An incomplete record at the end of the file is not read.
        for (uint32_t at = 0; at + WadRecordSize <= got && slot <= MaxWads; at += WadRecordSize) {
            WadRecord record;
            DecodeWadRecord(block.data() + at, record);
            bool wasFirst = first;
            first = false;
            if (!HasValidFileName(record)) {
                // A damaged record ends nothing: it is left out and the later ones are kept.
                // Slot 1 always holds the game's own IWAD.
                skipped = true;
                if (wasFirst) SetIwadEntry(WadTable[slot++]);
                continue;
            }
            WadTable[slot++] = record;
        }
    }
    CheckDos(DosClose(file), name);
    for (int rest = slot > 1 ? slot : 2; rest <= MaxWads; rest++) ClearSlot(rest);
    // Single-record saves write by position: the file must match the table again at once.
    if (skipped) SaveDatabase(false);
}

// The new file is written beside the old one and takes its place on close, so a failure
// half-way leaves the old database intact instead of a truncated one. The records are
// encoded into one buffer and go out in a single write.
void SaveDatabase(bool skipDeleted) {
    std::string name = DatabaseFileName();
    uint16_t n = CountWads();
    std::vector<uint8_t> bytes(static_cast<size_t>(n) * WadRecordSize);
    size_t used = 0;
    for (uint16_t slot = 1; slot <= n; slot++) {
        if (skipDeleted && WadTable[slot].Deleted == 1) continue;
        EncodeWadRecord(WadTable[slot], bytes.data() + used);
        used += WadRecordSize;
    }
    DosFile file;
    CheckDos(DosCreateReplacing(name, file), name);
    CheckDos(DosWrite(file, bytes.data(), static_cast<uint32_t>(used)), name);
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
