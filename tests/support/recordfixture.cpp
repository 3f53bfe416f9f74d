// Test WAD records: an add-on's record with the fields the tests set, and its bytes on file.
#include "support/recordfixture.h"

#include "core/recordbytes.h"

WadRecord MakeWadRecord(const std::string& name, uint8_t group, const std::string& description) {
    WadRecord r;
    r.FileName.Set(name);
    r.Description.Set(description);
    r.Group = group;
    r.Flags.Set("S---");
    r.EpisodeMission.Set("E1M1");
    return r;
}

std::string WadRecordBytes(const WadRecord& r) {
    uint8_t bytes[WadRecordSize];
    EncodeWadRecord(r, bytes);
    return std::string(reinterpret_cast<char*>(bytes), WadRecordSize);
}
