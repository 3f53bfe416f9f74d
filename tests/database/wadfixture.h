// Helpers of the database tests: a fresh table, records with chosen fields, file bytes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/recordbytes.h"
#include "core/wadtable.h"
#include "support/recordfixture.h"
#include "support/testenv.h"

// A game directory with TW.DAT, DOOM mode, slot 1 "DOOM" and slots 2 to 750 cleared.
class WadTableTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        BaseName = "TW";
        Config = ConfigRecord();
        Config.SortFields = "GF ";
        std::filesystem::create_directory(Host("tw.dat"));
        ResetTable();
    }
    std::string DatabaseHost() const { return Host("tw.dat/waddata.tw"); }

  public:
    // Slot 1 "DOOM" as start-up leaves it, every other slot cleared.
    static void ResetTable() {
        for (int slot = 1; slot <= MaxWads; slot++) {
            WadTable[slot] = WadRecord();
            ClearSlot(slot);
        }
        WadTable[1] = MakeWadRecord("DOOM");
        WadTable[1].EpisodeMission.Set("MULT");
    }
    // Slots 2, 3, ... take the records; the slot after them, if any, is empty.
    static void FillTable(const std::vector<WadRecord>& records) {
        for (size_t k = 0; k < records.size(); k++) WadTable[k + 2] = records[k];
        int next = static_cast<int>(records.size()) + 2;
        if (next <= MaxWads) ClearSlot(next);
    }
    // File names of slots 1..CountWads.
    static std::vector<std::string> TableNames() {
        std::vector<std::string> names;
        for (uint16_t i = 1; i <= CountWads(); i++) names.push_back(WadTable[i].FileName.Get());
        return names;
    }
    // File names of the records of a database file image.
    static std::vector<std::string> FileNames(const std::string& bytes) {
        std::vector<std::string> names;
        for (size_t at = 0; at + WadRecordSize <= bytes.size(); at += WadRecordSize) {
            WadRecord r;
            DecodeWadRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at), r);
            names.push_back(r.FileName.Get());
        }
        return names;
    }
};
