// Tests of the table queries, loading and saving the database file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "core/databasefile.h"
#include "database/wadfixture.h"
#include "platform/doserror.h"
#include "support/exitstatus.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(WadTableTest, QueriesCountOnlyTheSlotsInUse) {
    WadRecord a = MakeWadRecord("ALPHA", 3), b = MakeWadRecord("BRAVO", 3),
              c = MakeWadRecord("CHARLIE", 5);
    b.Tagged = 1;
    FillTable({a, b, c});
    WadTable[6] = MakeWadRecord("BEYOND", 3); // behind the empty slot 5: not in use
    WadTable[6].Tagged = 1;
    EXPECT_EQ(CountWads(), 4);
    EXPECT_TRUE(WadExists("BRAVO"));
    EXPECT_FALSE(WadExists("bravo"));
    EXPECT_FALSE(WadExists("BEYOND"));
    EXPECT_EQ(CountInGroup(3), 2);
    EXPECT_EQ(CountInGroup(5), 1);
    EXPECT_EQ(CountTagged(), 2); // counts every slot of the table
    EXPECT_TRUE(AnyTagged());
    WadTable[3].Tagged = 0;
    EXPECT_FALSE(AnyTagged());
    WadTable[1].Tagged = 1; // slot 1 does not count as a tagged WAD
    EXPECT_FALSE(AnyTagged());
}

TEST_F(WadTableTest, CountWadsStopsAt750) {
    for (int slot = 2; slot <= MaxWads; slot++)
        WadTable[slot] = MakeWadRecord("W" + std::to_string(slot));
    EXPECT_EQ(CountWads(), 750);
}

TEST_F(WadTableTest, ClearSlotKeepsOnlySize) {
    WadRecord r = MakeWadRecord("SCYTHE", 9);
    r.Description.Set("A megawad");
    r.LastPlay = 12345;
    r.Rating = 8.5;
    r.Deleted = r.Tagged = 1;
    r.TimesPlayed = 4;
    r.ElapsedTime = 999;
    r.Size = 321;
    r.Path.Set("MEGA");
    WadTable[2] = r;
    ClearSlot(2);
    const WadRecord& c = WadTable[2];
    EXPECT_TRUE(IsEmptySlot(c));
    EXPECT_EQ(c.Description.Get(), "");
    EXPECT_EQ(c.Group, 0);
    EXPECT_EQ(c.Flags.Get(), "----");
    EXPECT_EQ(c.LastPlay, 0);
    EXPECT_EQ(WadRecordBytes(c).substr(50, 6), std::string(6, '\0'));
    EXPECT_EQ(c.Deleted + c.Tagged + c.TimesPlayed + c.ElapsedTime, 0);
    EXPECT_EQ(c.EpisodeMission.Get(), "   ");
    EXPECT_EQ(c.Path.Get(), "");
    EXPECT_EQ(c.Size, 321);
    EXPECT_EQ(CountWads(), 1);
}

TEST_F(WadTableTest, NoFileLeavesTheTableAndSaveRecordCreatesIt) {
    LoadDatabase();
    EXPECT_EQ(TableNames(), Names{"DOOM"});
    WadTable[1].TimesPlayed = 3;
    SaveRecord(1);
    EXPECT_EQ(ReadHostFile(DatabaseHost()), WadRecordBytes(WadTable[1]));
}

struct FileCase {
    int Records;
    int ExtraBytes; // a cut record at the end
    int ExpectedCount;
};

TEST_F(WadTableTest, LoadReadsWholeRecordsUpTo750) {
    const FileCase cases[] = {{0, 0, 1}, {3, 0, 3}, {3, 40, 3}, {0, 79, 1}, {751, 0, 750}};
    for (const FileCase& c : cases) {
        ResetTable();
        std::string file;
        for (int k = 0; k < c.Records; k++) {
            WadRecord r = MakeWadRecord(k == 0 ? "DOOM" : "F" + std::to_string(k), 2);
            r.TimesPlayed = static_cast<uint16_t>(k);
            file += WadRecordBytes(r);
        }
        file += std::string(static_cast<size_t>(c.ExtraBytes), 'x');
        WriteHostFile(DatabaseHost(), file);
        LoadDatabase();
        EXPECT_EQ(CountWads(), c.ExpectedCount) << c.Records << "+" << c.ExtraBytes;
        for (int slot = 2; slot <= c.ExpectedCount; slot++)
            EXPECT_EQ(WadTable[slot].FileName.Get(), "F" + std::to_string(slot - 1));
        if (c.ExpectedCount < MaxWads) {
            EXPECT_TRUE(IsEmptySlot(WadTable[c.ExpectedCount + 1]));
        }
        if (c.Records == 0) {
            EXPECT_EQ(WadTable[1].Group, 1); // slot 1 of start-up stays
        }
    }
}

TEST_F(WadTableTest, LoadAndSaveKeepEveryByte) {
    // Slack after the strings, a flag length of 3: a full rewrite gives the same file back.
    std::string file;
    for (int k = 0; k < 4; k++) {
        WadRecord r;
        std::memset(r.Description.Text, 'a' + k, sizeof r.Description.Text);
        std::memset(r.Path.Text, 0xF0 + k, sizeof r.Path.Text);
        r.Description.Set("Desc");
        r.FileName.Set("WAD" + std::to_string(k));
        r.Flags.Set("SCDT");
        r.Flags.Length = 3;
        r.Rating = k * 2.5;
        r.Path.Set("P");
        file += WadRecordBytes(r);
    }
    WriteHostFile(DatabaseHost(), file);
    LoadDatabase();
    EXPECT_EQ(CountWads(), 4);
    std::filesystem::remove(DatabaseHost());
    SaveDatabase(false);
    EXPECT_EQ(ReadHostFile(DatabaseHost()), file);
}

TEST_F(WadTableTest, SaveDatabaseSkipsDeletedOnlyWhenAsked) {
    FillTable({MakeWadRecord("TWO"), MakeWadRecord("THREE"), MakeWadRecord("FOUR"),
               MakeWadRecord("FIVE")});
    WadTable[2].Deleted = 1;
    WadTable[4].Deleted = 1;
    SaveDatabase(true);
    EXPECT_EQ(FileNames(ReadHostFile(DatabaseHost())), (Names{"DOOM", "THREE", "FIVE"}));
    EXPECT_EQ(TableNames(), (Names{"DOOM", "TWO", "THREE", "FOUR", "FIVE"}));
    SaveDatabase(false);
    EXPECT_EQ(FileNames(ReadHostFile(DatabaseHost())), TableNames());
}

TEST_F(WadTableTest, SaveDatabaseReplacesALongerFileWhole) {
    FillTable({MakeWadRecord("A"), MakeWadRecord("B"), MakeWadRecord("C")});
    SaveDatabase(false);
    ClearSlot(3);
    SaveDatabase(false);
    EXPECT_EQ(FileNames(ReadHostFile(DatabaseHost())), (Names{"DOOM", "A"}));
    // Only the database itself is left in the data directory, under its own name.
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(Host("tw.dat")))
        entries.push_back(e.path().filename().string());
    EXPECT_EQ(entries, Names{"waddata.tw"});
}

TEST_F(WadTableTest, SaveDatabaseKeepsTheExistingHostName) {
    WriteHostFile(Host("tw.dat/WADDATA.TW"), WadRecordBytes(WadTable[1]));
    FillTable({MakeWadRecord("A")});
    SaveDatabase(false);
    EXPECT_EQ(FileNames(ReadHostFile(Host("tw.dat/WADDATA.TW"))), (Names{"DOOM", "A"}));
    EXPECT_FALSE(HostFileExists(Host("tw.dat/waddata.tw")));
}

TEST_F(WadTableTest, SaveRecordWritesOneRecordInPlace) {
    FillTable({MakeWadRecord("A"), MakeWadRecord("B")});
    SaveDatabase(false);
    std::string before = ReadHostFile(DatabaseHost());
    WadTable[2].TimesPlayed = 42;
    WadTable[3].TimesPlayed = 7; // changed in memory only: not written
    SaveRecord(2);
    std::string after = ReadHostFile(DatabaseHost());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 80), before.substr(0, 80));
    EXPECT_EQ(after.substr(80, 80), WadRecordBytes(WadTable[2]));
    EXPECT_EQ(after.substr(160, 80), before.substr(160, 80));
}

TEST_F(WadTableTest, LoadClampsDamagedLengthBytes) {
    std::string rec = WadRecordBytes(MakeWadRecord("DAMAGED8"));
    rec[31] = static_cast<char>(200);
    rec[71] = static_cast<char>(255);
    WriteHostFile(DatabaseHost(), WadRecordBytes(WadTable[1]) + rec);
    LoadDatabase();
    ASSERT_EQ(CountWads(), 2);
    EXPECT_EQ(WadTable[2].FileName.Length, 8);
    EXPECT_EQ(WadTable[2].Path.Length, 8);
    EXPECT_EQ(WadTable[2].FileName.Get(), "DAMAGED8");
}

// A FileName a crash or a hand edit may leave: the empty-slot marker, nothing, a drive or a
// path, a dot, a wildcard, a NUL filling.
const std::string DamagedNames[] = {"\xFE", "",    "Z:\\MNT\\A",          "A.B",
                                    "DOO?", "A B", std::string("AB\0", 3)};

TEST_F(WadTableTest, DamagedFirstRecordGivesWayToTheIwadEntry) {
    for (const std::string& damaged : DamagedNames) {
        ResetTable();
        WadTable[1] = WadRecord(); // whatever slot 1 held before does not matter
        WadRecord first = MakeWadRecord("X");
        first.FileName.Set(damaged);
        WriteHostFile(DatabaseHost(), WadRecordBytes(first) +
                                          WadRecordBytes(MakeWadRecord("SECOND")) +
                                          WadRecordBytes(MakeWadRecord("THIRD")));
        LoadDatabase();
        EXPECT_EQ(TableNames(), (Names{"DOOM", "SECOND", "THIRD"})) << damaged;
        EXPECT_EQ(WadTable[1].Description.Get(), "DOOM - The Original");
        EXPECT_EQ(FlagChars(WadTable[1]), "SCD-");
        // Rewritten at once: the file holds what the table holds.
        EXPECT_EQ(FileNames(ReadHostFile(DatabaseHost())), TableNames()) << damaged;
    }
}

TEST_F(WadTableTest, DamagedRecordIsSkippedAndLaterTagsLandOnTheRightWad) {
    for (const std::string& damaged : DamagedNames) {
        ResetTable();
        std::string file = WadRecordBytes(WadTable[1]);
        for (const char* name : {"TWO", "", "FOUR", "FIVE", "SIX"}) {
            WadRecord r = MakeWadRecord("X");
            r.FileName.Set(*name ? std::string(name) : damaged);
            file += WadRecordBytes(r);
        }
        WriteHostFile(DatabaseHost(), file);
        LoadDatabase();
        ASSERT_EQ(TableNames(), (Names{"DOOM", "TWO", "FOUR", "FIVE", "SIX"})) << damaged;
        WadTable[5].Tagged = 1; // the sixth record of the file, now slot 5
        SaveRecord(5);
        ResetTable();
        LoadDatabase();
        EXPECT_EQ(TableNames(), (Names{"DOOM", "TWO", "FOUR", "FIVE", "SIX"})) << damaged;
        for (int slot = 1; slot <= 5; slot++)
            EXPECT_EQ(WadTable[slot].Tagged, slot == 5 ? 1 : 0) << damaged << " slot " << slot;
        EXPECT_EQ(ReadHostFile(DatabaseHost()).size(), 5u * WadRecordSize);
    }
}

// Damaged records before a full table's worth of sound ones: the table still fills up to
// 750 from the records after them, and a cut record at the end is never read.
TEST_F(WadTableTest, SkippedRecordsLetLaterOnesFillTheTable) {
    const struct {
        int Damaged; // damaged records after slot 1's
        int Sound;   // sound records after them
        int Extra;   // bytes of a cut record at the end
        int Expected;
        const char* Last; // FileName of the last slot filled
    } cases[] = {
        {20, 760, 0, 750, "F749"},
        {20, 740, 33, 741, "F740"},
        {749, 2, 79, 3, "F2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Damaged) + " damaged, " + std::to_string(c.Sound));
        ResetTable();
        std::string file = WadRecordBytes(WadTable[1]);
        WadRecord damaged = MakeWadRecord("X");
        damaged.FileName.Set("A.B");
        for (int k = 0; k < c.Damaged; k++) file += WadRecordBytes(damaged);
        for (int k = 1; k <= c.Sound; k++)
            file += WadRecordBytes(MakeWadRecord("F" + std::to_string(k)));
        file += std::string(static_cast<size_t>(c.Extra), 'x');
        WriteHostFile(DatabaseHost(), file);
        LoadDatabase();
        EXPECT_EQ(CountWads(), c.Expected);
        EXPECT_EQ(WadTable[2].FileName.Get(), "F1");
        EXPECT_EQ(WadTable[c.Expected].FileName.Get(), c.Last);
        // Rewritten at once without the damaged records.
        EXPECT_EQ(ReadHostFile(DatabaseHost()).size(),
                  static_cast<size_t>(c.Expected) * WadRecordSize);
    }
}

TEST_F(WadTableTest, RecordNamesValidForFileOperations) {
    struct NameCase {
        const char* FileName;
        const char* Path;
        bool Valid;
    } cases[] = {
        {"SCYTHE2", "", true},     {"SCYTHE2", "MEGA", true}, {"SCYTHE2", "OLD.WAD", true},
        {"Z:\\MNT\\A", "", false}, {"A", "..", false},        {"A", "X\\Y", false},
        {"A", "C:", false},        {"A", "*", false},         {"A", "NUL", false},
        {"..", "", false},         {"A*", "", false},         {"\xFE", "", false},
    };
    for (const NameCase& c : cases) {
        WadRecord r = MakeWadRecord(c.FileName);
        r.Path.Set(c.Path);
        EXPECT_EQ(HasValidNames(r), c.Valid) << c.FileName << " / " << c.Path;
    }
}

// A FIFO in the database's place ends the start-up with the run-time error report instead of
// waiting for a writer for ever.
TEST_F(WadTableTest, FifoAsTheDatabaseIsARunTimeError) {
    ASSERT_EQ(mkfifo(DatabaseHost().c_str(), 0666), 0);
    EXPECT_EQ(ExitStatusOf([] { LoadDatabase(); }), DosAccessDenied);
    EXPECT_EQ(ExitStatusOf([] { SaveRecord(1); }), DosAccessDenied);
}

TEST_F(WadTableTest, FileErrorsEndTheProgramWithTheDosError) {
    std::filesystem::remove(Host("tw.dat"));
    EXPECT_EQ(ExitStatusOf([] { SaveRecord(1); }), DosPathNotFound);
    EXPECT_EQ(ExitStatusOf([] { SaveDatabase(false); }), DosPathNotFound);
    // A directory in the database file's place cannot be read as the file.
    std::filesystem::create_directories(Host("tw.dat/waddata.tw"));
    EXPECT_NE(ExitStatusOf([] { LoadDatabase(); }), -1);
}

} // namespace
