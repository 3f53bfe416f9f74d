// The saved game editor by key scripts: the description written in place, the other subjects
// answering "Coming Soon!", and the slot put back into the WAD's saved-game archive.
#include "platform/doslistings.h"
#include "savegames/savededitor.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "support/archivefixture.h"

namespace {

using namespace std::string_literals;

// A slot file of length bytes: a description, zero bytes to 23, then the byte 0x7E onwards.
std::string SlotBytes(const std::string& description, size_t length) {
    std::string bytes = description;
    bytes.resize(23, '\0');
    bytes.resize(length, '\x7E');
    return bytes;
}

class SavedEditorTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        if (IsSkipped()) return;
        AddWad(2, "SCYTHE", "SUB");
        Config.ScreenBlank = 0;
    }
    void PutSlot(int slot, const std::string& bytes) {
        WriteHostFile(Host("doomsav" + std::to_string(slot) + ".dsg"), bytes);
        DosForgetListings();
    }
    std::string Slot(int slot) const {
        return ReadHostFile(Host("doomsav" + std::to_string(slot) + ".dsg"));
    }
    static void Run(int slot, const std::string& keys) {
        for (unsigned char c : keys) ScriptKey(c);
        SavedGameEditor(2, slot);
        EXPECT_EQ(ScriptRemaining(), 0);
    }
};

TEST_F(SavedEditorTest, ANewDescriptionIsWrittenInPlaceAndArchived) {
    PutSlot(3, SlotBytes("OLD SAVED GAME NAME", 100));
    // Enter on Description, a lower-case text, Esc, Save Changes: Enter is yes.
    Run(3, "\rnew one\r\x1B\r");
    std::string expected = SlotBytes("NEW ONE", 100);
    EXPECT_EQ(Slot(3), expected); // zero bytes to 22, byte 23 on untouched, length kept
    EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"), std::vector<std::string>{"DOOMSAV3.DSG"});
    EXPECT_EQ(ZipMember("tw.dat/scythe.sav", "DOOMSAV3.DSG"), expected);
}

TEST_F(SavedEditorTest, NoAbortAndEmptyTextChangeNothing) {
    const std::string original = SlotBytes("KEEP", 300);
    PutSlot(0, original);
    struct Case {
        const char* What;
        std::string Keys;
    } cases[] = {
        {"answer no", "\rother\r\x1B"
                      "N"},
        {"aborted field", "\rother\x1B\x1B"},
        {"empty text", "\r\r\x1B"},
        {"other subjects", "\0P\r \0P\0P\0P\0P\r \x1B"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Run(0, c.Keys);
        EXPECT_EQ(Slot(0), original);
        EXPECT_FALSE(HostFileExists(Host("tw.dat/scythe.sav")));
    }
}

TEST_F(SavedEditorTest, ComingSoonForTheOtherSubjects) {
    PutSlot(1, SlotBytes("X", 50));
    for (unsigned char c : "\0P\0P\r"s) ScriptKey(c);
    EXPECT_THROW(SavedGameEditor(2, 1), KeyScriptEnded);
    bool shown = false;
    for (int y = 1; y <= 25; y++)
        shown |= ScreenRowText(y).find("Coming Soon!") != std::string::npos;
    EXPECT_TRUE(shown);
}

TEST_F(SavedEditorTest, AShortSlotFileIsNotLengthened) {
    PutSlot(5, "SHORT");
    Run(5, "\rlonger text\r\x1B"
           "Y");
    EXPECT_EQ(Slot(5), "LONGE");
}

TEST_F(SavedEditorTest, NoSlotFileOrNoSlotDoesNothing) {
    for (int slot : {2, 6, -1}) {
        SCOPED_TRACE(slot);
        Run(slot, "");
        EXPECT_FALSE(HostFileExists(Host("doomsav2.dsg")));
    }
}

} // namespace
