// Tests of the sort keys, the partition scheme and the rewrite after sorting.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "database/sorting.h"
#include "database/wadfixture.h"
#include "platform/headless.h"

namespace {

using Names = std::vector<std::string>;

// One WAD of a sort case: its name and the value of the field under test, as text.
struct Entry {
    std::string Name;
    std::string Value;
};

void SetField(WadRecord& r, char code, const std::string& v) {
    switch (code) {
    case 'F': break; // the name itself
    case 'D': r.Description.Set(v); break;
    case 'G': r.Group = static_cast<uint8_t>(std::stoi(v)); break;
    case 'R': r.Rating = std::stod(v); break;
    case 'L': r.LastPlay = static_cast<int32_t>(std::stoll(v)); break;
    case 'E': r.ElapsedTime = std::stoi(v); break;
    case 'T': r.TimesPlayed = static_cast<uint16_t>(std::stoi(v)); break;
    case 'S': r.Size = static_cast<uint16_t>(std::stoi(v)); break;
    case '1': r.Tagged = static_cast<uint8_t>(std::stoi(v)); break;
    case '2': r.Deleted = static_cast<uint8_t>(std::stoi(v)); break;
    case '3': r.EpisodeMission.Set(v); break;
    case '4': r.Path.Set(v); break;
    }
}

struct SortCase {
    std::string Fields;
    uint8_t Order;
    std::vector<Entry> Wads; // slots 2, 3, ...
    Names Expected;          // names of slots 2, 3, ... after sorting
};

// Every key here is distinct, so the order is the one the keys give.
TEST_F(WadTableTest, SortsByEveryFieldInBothOrders) {
    const int32_t may95 = (15 << 25) | (5 << 21) | (1 << 16),
                  june95 = (15 << 25) | (6 << 21) | (1 << 16);
    const SortCase cases[] = {
        {"F  ",
         0,
         {{"DELTA", ""}, {"ALPHA", ""}, {"charlie", ""}, {"BRAVO", ""}},
         {"ALPHA", "BRAVO", "DELTA", "charlie"}},
        {"F  ", 1, {{"DELTA", ""}, {"ALPHA", ""}, {"BRAVO", ""}}, {"DELTA", "BRAVO", "ALPHA"}},
        // Case-sensitive: lower case after every upper case.
        {"D  ", 0, {{"A", "apple"}, {"B", "Zebra"}, {"C", "Banana"}}, {"C", "B", "A"}},
        {"G  ", 0, {{"A", "255"}, {"B", "2"}, {"C", "10"}, {"D", "1"}}, {"D", "B", "C", "A"}},
        {"R  ", 1, {{"A", "9.5"}, {"B", "0.5"}, {"C", "10.0"}, {"D", "5.0"}}, {"C", "A", "D", "B"}},
        {"R  ", 0, {{"A", "9.5"}, {"B", "0.1"}, {"C", "10.0"}}, {"B", "A", "C"}},
        {"L  ",
         1,
         {{"NEVER", "0"}, {"MAY", std::to_string(may95)}, {"JUNE", std::to_string(june95)}},
         {"JUNE", "MAY", "NEVER"}},
        {"E  ", 0, {{"A", "100"}, {"B", "5"}, {"C", "20"}}, {"B", "C", "A"}},
        // A value longer than its width is used whole: 10000 plays after 999.
        {"T  ", 0, {{"A", "10000"}, {"B", "9"}, {"C", "999"}}, {"B", "C", "A"}},
        {"S  ", 1, {{"A", "12"}, {"B", "3000"}, {"C", "500"}}, {"B", "C", "A"}},
        {"1  ", 1, {{"A", "0"}, {"B", "1"}}, {"B", "A"}},
        {"2  ", 0, {{"A", "1"}, {"B", "0"}}, {"B", "A"}},
        {"3  ", 0, {{"A", "E2M1"}, {"B", "E1M9"}, {"C", "E1M1"}}, {"C", "B", "A"}},
        // Right-aligned paths: shorter paths first, whatever the letters.
        {"4  ", 0, {{"A", "ABC"}, {"B", "Z"}, {"C", ""}, {"D", "AB"}}, {"C", "B", "D", "A"}},
        // Codes without a key leave room for the next one.
        {" xF", 0, {{"B", ""}, {"A", ""}}, {"A", "B"}},
    };
    for (const SortCase& c : cases) {
        ResetTable();
        Config.SortFields = c.Fields;
        Config.SortOrder = c.Order;
        std::vector<WadRecord> wads;
        for (const Entry& e : c.Wads) {
            wads.push_back(MakeWadRecord(e.Name));
            SetField(wads.back(), c.Fields[0] == ' ' ? 'F' : c.Fields[0], e.Value);
        }
        FillTable(wads);
        SortWads(false);
        Names expected = c.Expected;
        expected.insert(expected.begin(), "DOOM");
        EXPECT_EQ(TableNames(), expected) << "fields '" << c.Fields << "' order " << int(c.Order);
    }
}

TEST_F(WadTableTest, GroupThenNameKeepsSlotOneFirst) {
    WadTable[1].Group = 255;
    Config.SortFields = "GF ";
    FillTable({MakeWadRecord("ZED", 2), MakeWadRecord("ABC", 255), MakeWadRecord("MID", 2),
               MakeWadRecord("ONE", 1), MakeWadRecord("AAA", 2)});
    SortWads(false);
    EXPECT_EQ(TableNames(), (Names{"DOOM", "ONE", "AAA", "MID", "ZED", "ABC"}));
    Config.SortOrder = 1;
    SortWads(false);
    EXPECT_EQ(TableNames(), (Names{"DOOM", "ABC", "ZED", "MID", "AAA", "ONE"}));
}

std::vector<WadRecord> Lettered(int count) {
    std::vector<WadRecord> wads;
    for (int k = 0; k < count; k++) wads.push_back(MakeWadRecord(std::string(1, char('A' + k))));
    return wads;
}

// With every key empty each partition step reverses its range. Slots 2..7 holding A..F:
// 2..7 reversed around pivot slot 4 gives F E D C B A with i = 5, j = 4; then 5..7 (C B A)
// becomes A B C and 2..4 (F E D) becomes D E F.
TEST_F(WadTableTest, AllBlankFieldsPermuteAsThePartitionSchemeDoes) {
    Config.SortFields = "   ";
    FillTable(Lettered(6));
    SortWads(false);
    EXPECT_EQ(TableNames(), (Names{"DOOM", "D", "E", "F", "A", "B", "C"}));
    // Five: 2..6 reversed to E D C B A (i = 5, j = 3); 5..6 gives A B, 2..3 gives D E.
    ResetTable();
    FillTable(Lettered(5));
    SortWads(false);
    EXPECT_EQ(TableNames(), (Names{"DOOM", "D", "E", "C", "A", "B"}));
    // The file follows the table.
    EXPECT_EQ(FileNames(ReadHostFile(DatabaseHost())), TableNames());
}

// Groups P2 Q1 R1 S2 T1 in slots 2..6, pivot R1 (slot 4): P and T swap, then Q and R, leaving
// i = 4, j = 3. Range 2..3 (T1 R1) swaps to R T. Range 4..6 (Q1 S2 P2), pivot S2: S and P swap,
// then range 4..5 (Q1 P2) stays. Equal groups keep the order this produces.
TEST_F(WadTableTest, EqualKeysEndWhereTheSchemePutsThem) {
    Config.SortFields = "G  ";
    FillTable({MakeWadRecord("P", 2), MakeWadRecord("Q", 1), MakeWadRecord("R", 1),
               MakeWadRecord("S", 2), MakeWadRecord("T", 1)});
    SortWads(false);
    EXPECT_EQ(TableNames(), (Names{"DOOM", "R", "T", "Q", "P", "S"}));
}

// The partition scheme over records compared one pair at a time, as a model of where equal
// keys must end up.
void ModelSort(std::vector<WadRecord>& t, int lo, int hi) {
    const WadRecord pivot = t[(lo + hi) / 2];
    int i = lo, j = hi;
    do {
        while (CompareWads(pivot, t[i]) == 1) i++;
        while (CompareWads(t[j], pivot) == 1) j--;
        if (i <= j) std::swap(t[i++], t[j--]);
    } while (i <= j);
    if (j - lo < hi - i) {
        if (lo < j) ModelSort(t, lo, j);
        if (i < hi) ModelSort(t, i, hi);
    } else {
        if (i < hi) ModelSort(t, i, hi);
        if (lo < j) ModelSort(t, lo, j);
    }
}

// A full table with few distinct keys (tags, groups, ratings) in both orders: every WAD ends
// in the slot the pairwise scheme gives it, and the file holds the table.
TEST_F(WadTableTest, FullTableWithManyEqualKeysMatchesThePairwiseScheme) {
    const char* fields[] = {"1GF", "1  ", "RG ", "G 1"};
    for (const char* f : fields) {
        for (uint8_t order = 0; order <= 1; order++) {
            SCOPED_TRACE(std::string(f) + " order " + std::to_string(order));
            ResetTable();
            Config.SortFields = f;
            Config.SortOrder = order;
            std::vector<WadRecord> wads;
            for (int k = 0; k < MaxWads - 1; k++) {
                char name[9];
                std::snprintf(name, sizeof name, "W%05d", (k * 7919) % 100000);
                WadRecord r = MakeWadRecord(name, static_cast<uint8_t>(k * 13 % 5));
                r.Tagged = static_cast<uint8_t>(k % 3 == 0);
                r.Rating = (k * 31 % 4) * 2.5;
                wads.push_back(r);
            }
            FillTable(wads);
            std::vector<WadRecord> model(WadTable, WadTable + MaxWads + 1);
            ModelSort(model, 2, MaxWads);
            SortWads(false);
            Names expected;
            for (int slot = 1; slot <= MaxWads; slot++)
                expected.push_back(model[slot].FileName.Get());
            EXPECT_EQ(TableNames(), expected);
            EXPECT_EQ(FileNames(ReadHostFile(DatabaseHost())), expected);
        }
    }
}

TEST_F(WadTableTest, FewerThanThreeWadsMoveNothingButRewriteTheFile) {
    Config.SortFields = "F  ";
    FillTable({MakeWadRecord("ZED")});
    SortWads(false);
    EXPECT_EQ(FileNames(ReadHostFile(DatabaseHost())), (Names{"DOOM", "ZED"}));
}

TEST_F(WadTableTest, CompareWadsResults) {
    Config.SortFields = "G  ";
    WadRecord low = MakeWadRecord("LOW", 1), high = MakeWadRecord("HIGH", 2),
              same = MakeWadRecord("SAME", 1);
    EXPECT_EQ(CompareWads(high, low), 1);
    EXPECT_EQ(CompareWads(low, high), 2);
    EXPECT_EQ(CompareWads(low, same), 0);
    Config.SortOrder = 1;
    EXPECT_EQ(CompareWads(high, low), 2);
    EXPECT_EQ(CompareWads(low, high), 1);
    EXPECT_EQ(CompareWads(low, same), 0);
}

TEST_F(WadTableTest, SortWithBoxShowsTheStatusAndSaves) {
    Config.SortFields = "F  ";
    FillTable({MakeWadRecord("C"), MakeWadRecord("B"), MakeWadRecord("A")});
    SortWads(true);
    bool shown = false;
    for (int y = 1; y <= 25; y++)
        if (ScreenRowText(y).find("Sorting WADs") != std::string::npos) shown = true;
    EXPECT_TRUE(shown);
    EXPECT_EQ(FileNames(ReadHostFile(DatabaseHost())), (Names{"DOOM", "A", "B", "C"}));
}

} // namespace
