// Shared set-up of the database command tests: DOOM mode, defaults, a stored table, key scripts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/configfile.h"
#include "core/databasefile.h"
#include "core/programstate.h"
#include "core/recordbytes.h"
#include "core/wadtable.h"
#include "platform/dosentries.h"
#include "platform/headless.h"
#include "startup/startup.h"
#include "support/recordfixture.h"
#include "support/testenv.h"

class DbCommandTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        SetUpMode(1);
        DosMakeDir("TW.DAT");
        SetConfigDefaults();
        Config.WADPath = "C:\\";
        Config.ScreenBlank = 0;
        BottomRow = 24;
    }

    // A WAD as the tests need it; the other fields keep their cleared values.
    static WadRecord Wad(const std::string& name, uint8_t group = 1,
                         const std::string& description = "") {
        WadRecord r = MakeWadRecord(name, group, description);
        r.Size = 1234;
        return r;
    }
    // Slots 2, 3, ... take the WADs, the slot after them is cleared, and the file is written.
    static void Store(const std::vector<WadRecord>& wads) {
        for (size_t k = 0; k < wads.size(); k++) WadTable[k + 2] = wads[k];
        ClearSlot(static_cast<int>(wads.size()) + 2);
        SaveDatabase(false);
    }
    std::string DatabaseHost() const { return Host("tw.dat/waddata.tw"); }
    // Removes the database file, so that any later write of it shows.
    void RemoveDatabase() const { std::filesystem::remove(DatabaseHost()); }
    bool DatabaseWritten() const { return HostFileExists(DatabaseHost()); }
    // The records of the database file.
    std::vector<WadRecord> FileRecords() const {
        std::string bytes = ReadHostFile(DatabaseHost());
        std::vector<WadRecord> records;
        for (size_t at = 0; at + WadRecordSize <= bytes.size(); at += WadRecordSize) {
            records.emplace_back();
            DecodeWadRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at), records.back());
        }
        return records;
    }
    // The file's record of the WAD named name (an empty-named record when there is none).
    WadRecord FileRecord(const std::string& name) const {
        for (const WadRecord& r : FileRecords())
            if (r.FileName.Get() == name) return r;
        return WadRecord();
    }
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const WadRecord& r : FileRecords()) names.push_back(r.FileName.Get());
        return names;
    }
    static std::vector<std::string> TableNames() {
        std::vector<std::string> names;
        for (uint16_t i = 1; i <= CountWads(); i++) names.push_back(WadTable[i].FileName.Get());
        return names;
    }

    // Script helpers: text as key bytes, and extended keys.
    static void Keys(const std::string& bytes) {
        for (unsigned char c : bytes) ScriptKey(c);
    }
    static constexpr uint8_t Up = 72, Down = 80;

    // True when some screen row holds text.
    static bool ScreenShows(const std::string& text) {
        for (int y = 1; y <= 25; y++)
            if (ScreenRowText(y).find(text) != std::string::npos) return true;
        return false;
    }
};
