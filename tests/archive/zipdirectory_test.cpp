// Reading a ZIP archive's member list without extracting: sound, damaged and missing archives,
// and whether an archive holds a file's bytes.
#include "archive/zipdirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/archivefixture.h"

namespace {

// Checks how the member list of a ZIP archive is read and how a member is compared with a file on
// disk. The fixture adds nothing to its base; the tests write small archives through host paths
// and then open them by their DOS names. One test sorts whole archives into readable, damaged and
// missing, the other asks whether an archive holds exactly a file's bytes.
class ZipDirectoryTest : public ArchiveTest {};

TEST_F(ZipDirectoryTest, ArchivesAreJudgedByTheirStructure) {
    MakeZip("good.zip", {{"DOOMSAV1.DSG", "one"}, {"DOOMSAV4.DSG", std::string(5000, 'x')}});
    std::string good = ReadHostFile(Host("good.zip"));
    WriteHostFile(Host("garbage.zip"), std::string("PK\x03\x04garbage"));
    // The record that ends a ZIP file is needed to find the directory. Ten bytes less break it, so
    // no member is listed although the data in front is whole.
    WriteHostFile(Host("cut.zip"), good.substr(0, good.size() - 10));
    // The directory says the first member lies elsewhere than it does.
    std::string shifted = good;
    // The data moves by four bytes while the offsets stored in the directory keep their old
    // values.
    shifted.insert(0, "XXXX");
    WriteHostFile(Host("shifted.zip"), shifted);
    WriteHostFile(Host("empty.zip"), "");
    struct Case {
        const char* Name;
        ZipState State;
        size_t Members;
    };
    const Case cases[] = {
        {"GOOD.ZIP", ZipState::Readable, 2}, {"GARBAGE.ZIP", ZipState::Damaged, 0},
        {"CUT.ZIP", ZipState::Damaged, 0},   {"SHIFTED.ZIP", ZipState::Damaged, 0},
        {"EMPTY.ZIP", ZipState::Damaged, 0}, {"NONE.ZIP", ZipState::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new vector for each case, so a count of 0 shows that a failed read left no members
        // behind.
        std::vector<::ZipMember> members;
        EXPECT_EQ(ReadZipMembers(c.Name, members), c.State);
        EXPECT_EQ(members.size(), c.Members);
    }
    std::vector<::ZipMember> members;
    ReadZipMembers("GOOD.ZIP", members);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1].Size, 5000u);
}

TEST_F(ZipDirectoryTest, HoldsOnlyTheSameBytesUnderTheSameName) {
    MakeZip("tw.dat/scythe.sav", {{"DOOMSAV1.DSG", "one"}, {"DOOMSAV2.DSG", ""}});
    struct Case {
        const char* Member;
        const char* File;
        const char* Bytes;
        bool Held;
    };
    const Case cases[] = {
        {"DOOMSAV1.DSG", "DOOMSAV1.DSG", "one", true},
        {"doomsav1.dsg", "DOOMSAV1.DSG", "one", true},
        {"DOOMSAV1.DSG", "DOOMSAV1.DSG", "onf", false}, // same size, other bytes
        {"DOOMSAV1.DSG", "DOOMSAV1.DSG", "one!", false},
        {"DOOMSAV3.DSG", "DOOMSAV1.DSG", "one", false}, // no such member
        {"DOOMSAV2.DSG", "DOOMSAV2.DSG", "", true},
        {"DOOMSAV1.DSG", "MISSING.DSG", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Member) + " " + (c.Bytes ? c.Bytes : "(none)"));
        // Files of the previous case would spoil the next one. Removing a file that does not exist
        // is no error, so the first pass works as well.
        std::filesystem::remove(Host("doomsav1.dsg"));
        std::filesystem::remove(Host("doomsav2.dsg"));
        if (c.Bytes) WriteHostFile(Host(c.File), c.Bytes);
        EXPECT_EQ(ArchiveHoldsFile("TW.DAT\\SCYTHE.SAV", c.Member, c.File), c.Held);
    }
    // The file is put back so that only the missing archive can make the answer false.
    WriteHostFile(Host("doomsav1.dsg"), "one");
    EXPECT_FALSE(ArchiveHoldsFile("TW.DAT\\NONE.SAV", "DOOMSAV1.DSG", "DOOMSAV1.DSG"));
}

} // namespace
