// The phone and address books: the 18 records of 58 bytes, the window, selecting, Alt-E, Del,
// Esc and the file written on every closing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/configfile.h"
#include "launch/phonebook.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/headless.h"
#include "startup/startup.h"
#include "support/exitstatus.h"
#include "support/screencells.h"
#include "support/testenv.h"

namespace {

constexpr uint8_t Up = 72, Down = 80, AltE = 18, Del = 83;

// One record: description and number with their length bytes; the bytes beyond them filled
// with fill (they are undefined and must survive a round trip untouched).
std::string Record(const std::string& description, const std::string& number, char fill = '\0') {
    std::string r(58, fill);
    r[0] = static_cast<char>(description.size());
    r.replace(1, description.size(), description);
    r[37] = static_cast<char>(number.size());
    r.replace(38, number.size(), number);
    return r;
}

std::string Book(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    while (bytes.size() < 18 * 58) bytes += Record("", "");
    return bytes;
}

class BookTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        SetConfigDefaults();
        SetUpMode(1);
    }
    std::string File() { return ReadHostFile(Host("tw.dat/addrbook.tw")); }
    std::string PhoneFile() { return ReadHostFile(Host("tw.dat/fonebook.tw")); }
};

TEST_F(BookTest, EscWritesTheFileBackByteForByte) {
    std::string bytes = Book({Record("HOME SERVER", "10.0.0.1", 'x'), Record("", "", '\x7f'),
                              Record("LAPTOP", "laptop.lan:2400", '\xff')});
    WriteHostFile(Host("tw.dat/addrbook.tw"), bytes);
    ScriptKey(27);
    EXPECT_EQ(AddressBook("KEPT"), "KEPT");
    EXPECT_EQ(File(), bytes);
}

TEST_F(BookTest, WindowRowsAndTheStartingRow) {
    WriteHostFile(Host("tw.dat/addrbook.tw"),
                  Book({Record("HOME SERVER", "10.0.0.1"), Record("", "x"), Record("LAPTOP", "")}));
    EXPECT_THROW(AddressBook("x"), KeyScriptEnded);
    EXPECT_TRUE(Shows(2, "[ Address Book ]"));
    EXPECT_TRUE(
        Shows(23, "[ <\x18\x19> Move, <ALT-E> Edit, <DEL> Delete, <ENTER> Select, <ESC> Quit ]"));
    EXPECT_EQ(ScreenRowText(4).substr(8, 62),
              "HOME SERVER                          .... 10.0.0.1            ");
    EXPECT_EQ(ScreenRowText(5).substr(8, 62),
              "<NO DESCRIPTION ENTERED>             .... x                   ");
    EXPECT_EQ(ScreenRowText(6).substr(8, 62),
              "LAPTOP                               .... <NO ADDRESS ENTERED>");
    EXPECT_EQ(ScreenAttr(9, 4), 0x50); // black on magenta
    EXPECT_EQ(ScreenAttr(7, 5), 0x70); // the bar on the entry whose number is current
    EXPECT_EQ(ScreenAttr(73, 5), 0x70);
    EXPECT_EQ(ScreenAttr(74, 5), 0x5D); // right of the bar: the window's colours
    EXPECT_FALSE(ScreenAttr(7, 4) == 0x70);
}

TEST_F(BookTest, SelectingMovingAndTheEmptyEntry) {
    WriteHostFile(Host("tw.dat/fonebook.tw"), Book({Record("A", "111"), Record("B", "")}));
    // Down to the empty entry: Enter does nothing; Up wraps from entry 1 to 18 and back down.
    ScriptExtended(Down);
    ScriptKey(13);
    ScriptExtended(Up);
    ScriptExtended(Up);
    ScriptExtended(Down);
    ScriptKey(13);
    EXPECT_EQ(PhoneBook(""), "111");
}

TEST_F(BookTest, DelClearsWithoutAQuestionAndEscKeepsTheEdits) {
    WriteHostFile(Host("tw.dat/fonebook.tw"), Book({Record("A", "111"), Record("B", "222")}));
    ScriptExtended(Del);
    ScriptExtended(Down);
    ScriptExtended(AltE);
    ScriptText("ob"); // appended to "B"
    ScriptKey(13);
    ScriptKey(8);     // backspace over "2"
    ScriptText("9x"); // the phone book upper-cases
    ScriptKey(13);
    ScriptExtended(Down);
    ScriptExtended(AltE);
    ScriptKey(27); // description aborted: kept
    ScriptText("5");
    ScriptKey(13);
    ScriptKey(27);
    EXPECT_EQ(PhoneBook("111"), "111");
    EXPECT_EQ(PhoneFile(), Book({Record("", ""), Record("Bob", "229X"), Record("", "5")}));
}

TEST_F(BookTest, TheAddressBookKeepsTheCaseOfAddresses) {
    ScriptExtended(AltE);
    ScriptText("Box");
    ScriptKey(13);
    ScriptText("gamebox.lan");
    ScriptKey(13);
    ScriptKey(13);
    EXPECT_EQ(AddressBook(""), "gamebox.lan");
    EXPECT_EQ(File(), Book({Record("Box", "gamebox.lan")}));
}

TEST_F(BookTest, DamagedFilesAreReadWithinTheirRecords) {
    // Length bytes above their fields, and a file that ends inside its second record.
    std::string first = Record("", "");
    first[0] = static_cast<char>(200);
    for (int i = 1; i <= 36; i++) first[i] = 'D';
    first[37] = static_cast<char>(99);
    for (int i = 38; i < 58; i++) first[i] = '7';
    WriteHostFile(Host("tw.dat/fonebook.tw"), first + Record("B", "222").substr(0, 30));
    EXPECT_THROW(PhoneBook(""), KeyScriptEnded);
    EXPECT_EQ(ScreenRowText(4).substr(8, 62),
              std::string(36, 'D') + " .... " + std::string(20, '7'));
    EXPECT_TRUE(Shows(5, "<NO DESCRIPTION ENTERED>"));
    ScriptKey(13);
    EXPECT_EQ(PhoneBook(""), std::string(20, '7'));
    std::string clamped = first;
    clamped[0] = 36;
    clamped[37] = 20;
    EXPECT_EQ(PhoneFile(), Book({clamped}));
}

// Either book is opened only as a regular file: a FIFO in its place (which would wait for a
// writer for ever) or a link to an endless device ends with the run-time error report.
TEST_F(BookTest, BooksThatAreNoRegularFilesAreRunTimeErrors) {
    struct Case {
        const char* What;
        const char* HostName;
        bool Fifo; // else a link to /dev/zero
        std::string (*Open)(const std::string&);
    };
    const Case cases[] = {
        {"phone book, FIFO", "tw.dat/fonebook.tw", true, PhoneBook},
        {"phone book, /dev/zero", "tw.dat/fonebook.tw", false, PhoneBook},
        {"address book, FIFO", "tw.dat/addrbook.tw", true, AddressBook},
        {"address book, /dev/zero", "tw.dat/addrbook.tw", false, AddressBook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string host = Host(c.HostName);
        if (c.Fifo)
            ASSERT_EQ(mkfifo(host.c_str(), 0666), 0);
        else
            std::filesystem::create_symlink("/dev/zero", host);
        ScriptKey(27);
        auto open = c.Open;
        EXPECT_EQ(ExitStatusOf([open] { open("KEPT"); }), DosAccessDenied);
        std::filesystem::remove(host);
    }
}

} // namespace
