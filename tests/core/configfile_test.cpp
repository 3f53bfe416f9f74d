// Tests of the configuration defaults, the reader's key matching and the written file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "core/configfile.h"
#include "core/datafiles.h"
#include "core/itemhighlight.h"
#include "core/listcursor.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/doserror.h"
#include "platform/dospath.h"
#include "platform/headless.h"
#include "support/testenv.h"

namespace {

// The default configuration of DOOM mode in a game directory at C:\, as WriteConfig puts it.
const char* const DefaultFile = "Version=v1.01\r\n"
                                "LastWad=\r\n"
                                "GameType=0\r\n"
                                "SkillLevel=4\r\n"
                                "Monsters=1\r\n"
                                "Sound=1\r\n"
                                "Music=1\r\n"
                                "MaxDemo=0\r\n"
                                "Timer=0\r\n"
                                "Turbo=0\r\n"
                                "FastMonsters=0\r\n"
                                "PlayType=1\r\n"
                                "NumPlayers=2\r\n"
                                "IPXSocket=0\r\n"
                                "ComPort=1\r\n"
                                "CallType=0\r\n"
                                "PhoneNum=1-800-555-1212\r\n"
                                "TCPNodeNum=1\r\n"
                                "TCPPlayer1=\r\n"
                                "TCPPlayer2=\r\n"
                                "TCPPlayer3=\r\n"
                                "TCPPlayer4=\r\n"
                                "PkzipCmdLine=PKZIP.EXE\r\n"
                                "PkunzipCmdLine=PKUNZIP.EXE\r\n"
                                "ModemDriver=SERSETUP.EXE\r\n"
                                "SerialDriver=SERSETUP.EXE\r\n"
                                "IPXDriver=IPXSETUP.EXE\r\n"
                                "TCPDriver=TCPSETUP.EXE\r\n"
                                "ViewerName=EDIT.COM\r\n"
                                "EditorName=EDIT.COM\r\n"
                                "CommonPath=\r\n"
                                "WADPath=C:\\\r\n"
                                "INOUTPath=C:\\\r\n"
                                "NewGroup=1\r\n"
                                "HighLightedGroup=0\r\n"
                                "HighlightedFlag=-\r\n"
                                "SortFields=GF \r\n"
                                "SortOrder=0\r\n"
                                "VgaMode=0\r\n"
                                "StickyCursor=1\r\n"
                                "DevParm=0\r\n"
                                "AutoLoad=1\r\n"
                                "ScreenBlank=1\r\n"
                                "DialPrefix=\r\n"
                                "CleanType=1\r\n"
                                "AutoLoadSG=0\r\n"
                                "DateFormat=0\r\n"
                                "TimeFormat=0\r\n"
                                "DateSep=/\r\n"
                                "TimeSep=:\r\n"
                                "DoomParam=\r\n"
                                "IPXParam=\r\n"
                                "ModParam=\r\n"
                                "SerParam=\r\n"
                                "TCPParam=\r\n"
                                "OutPutName=LPT1\r\n"
                                "ZipNewWads=1\r\n"
                                "MouseReport=1\r\n";

// Fixture for the configuration tests. Most tests compare the text of a written file rather than
// records, so a setting that went wrong shows up as a differing line. Config and BaseName are
// globals; SetUp gives them known values before each test, and the data directory made there is
// what WriteConfig needs to succeed.
class ConfigTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        // ConfigFileName builds both the directory and the file name from BaseName, so it has to
        // agree with the tw.dat directory made below.
        BaseName = "TW";
        // A fresh record, so that no setting of an earlier test is left in the global.
        Config = ConfigRecord();
        std::filesystem::create_directory(Host("tw.dat"));
    }
    std::string ConfigHost() const { return Host("tw.dat/tw.cfg"); }
    // The file WriteConfig makes of a record: every setting in readable form.
    std::string Render(const ConfigRecord& record) {
        // WriteConfig takes no argument and writes the global Config, so the record is put there
        // for the time of the call. The copy is taken first because callers also pass Config
        // itself as the record.
        ConfigRecord saved = Config;
        Config = record;
        WriteConfig();
        // Putting the global back lets a test render a record in the middle of its work and go on
        // with the settings it had. The file on disk does stay behind, holding the rendered
        // record.
        Config = saved;
        return ReadHostFile(ConfigHost());
    }
    // Defaults as a first run in C:\ leaves them.
    static ConfigRecord StartValues() {
        // This resets the global Config, and the run values with it, as a side effect; a caller
        // that still needs its settings must copy them before.
        SetConfigDefaults();
        ConfigRecord r = Config;
        // The defaults leave both paths empty and it is ReadConfig that fills them in. They are
        // set by hand here, so the expected values do not depend on the reader under test.
        r.WADPath = r.INOUTPath = "C:\\";
        return r;
    }
    // Reads a file of the given text and renders what was read.
    std::string ReadFile(const std::string& text) {
        WriteHostFile(ConfigHost(), text);
        // The defaults must be set before the read: the reader changes the settings its lines
        // name, and any other value would be left over from the case before.
        SetConfigDefaults();
        ReadConfig();
        // Rendering writes over the input file, so the text returned is that of WriteConfig and
        // not the text passed in.
        return Render(Config);
    }
};

TEST_F(ConfigTest, DefaultsWrittenGiveTheExpectedFile) {
    SetConfigDefaults();
    ReadConfig(); // no file yet: the paths become the current directory
    WriteConfig();
    EXPECT_EQ(ReadHostFile(ConfigHost()), DefaultFile);
}

TEST_F(ConfigTest, DefaultsAlsoSetTheRunValuesAndEmptyTheTable) {
    // These values all differ from the ones expected below, so the checks can only pass if
    // SetConfigDefaults really sets them.
    DemoMode = 2;
    LoadGameSlot = 3;
    DisplayMode = 1;
    HighlightedItemType = 2001;
    HighlightedItemName = "Shotgun";
    for (int slot = 1; slot <= MaxWads; slot++)
        WadTable[slot].FileName.Set("X" + std::to_string(slot));
    // Slot 1 is the exception among the filled slots: it must still read DOOM afterwards, while
    // the others are emptied.
    WadTable[1].FileName.Set("DOOM");
    SetConfigDefaults();
    EXPECT_EQ(DemoMode, 0);
    // Not zero like the other run values: the default slot is 6.
    EXPECT_EQ(LoadGameSlot, 6);
    EXPECT_EQ(DisplayMode, 0);
    EXPECT_EQ(HighlightedItemType, 0);
    EXPECT_EQ(HighlightedItemName, "<NONE>");
    EXPECT_EQ(WadTable[1].FileName.Get(), "DOOM");
    EXPECT_EQ(CountWads(), 1);
    // The last slot is checked on its own, so that clearing which stops short of the table's end
    // is noticed even if the count does not reach that far.
    EXPECT_TRUE(IsEmptySlot(WadTable[MaxWads]));
    // At this stage empty paths are right. They are the sign for ReadConfig to take the current
    // directory.
    EXPECT_TRUE(Config.WADPath.empty());
    EXPECT_TRUE(Config.INOUTPath.empty());
}

TEST_F(ConfigTest, OnlyTheVersionLineGivesDefaultsWithCurrentDirectoryPaths) {
    EXPECT_EQ(ReadFile("Version=v1.01\r\n"), Render(StartValues()));
}

// One line of a configuration file and its effect. An Expect that does nothing means the line must
// leave every written setting at its start value.
struct LineCase {
    std::string Line;
    std::function<void(ConfigRecord&)> Expect; // changes from the start values
};

TEST_F(ConfigTest, LinesAreMatchedReadAndStoredAsTheFileFormatSays) {
    // The width cuts the text before it is converted, and the number is then cut to its field: 300
    // - 256 = 44, 70000 - 65536 = 4464, and -1 becomes 255 in a byte. Text is cut to its field
    // too, LastWad to 8 and a TCP player to 20 characters. The digit of TCPPlayer runs from 1 to 4
    // and is one above the array index. In the long DoomParam line the key takes 10 characters and
    // the x's 70, which makes exactly 80. An empty value clears PhoneNum but leaves DateSep as it
    // was.
    const LineCase cases[] = {
        {"SkillLevel=45", [](ConfigRecord& r) { r.SkillLevel = 4; }}, // read width 1
        {"Timer=1234", [](ConfigRecord& r) { r.Timer = 123; }},       // read width 3
        {"IPXSocket=$1F", [](ConfigRecord& r) { r.IPXSocket = 31; }},
        {"NewGroup=300", [](ConfigRecord& r) { r.NewGroup = 44; }}, // low 8 bits
        {"Turbo=-1", [](ConfigRecord& r) { r.Turbo = 255; }},
        {"MaxDemo=70000", [](ConfigRecord& r) { r.MaxDemo = 4464; }}, // low 16 bits
        {"Monsters=2x", [](ConfigRecord& r) { r.Monsters = 2; }},
        {"Sound=x", [](ConfigRecord& r) { r.Sound = 0; }}, // no digits: 0
        // "Sound=" is tried before "DoomParam=" and found in the line.
        {"DoomParam=-warp 1 Sound=0", [](ConfigRecord& r) { r.Sound = 0; }},
        // "FastMonsters=" is tried before "Monsters=", which it contains.
        {"FastMonsters=2", [](ConfigRecord& r) { r.FastMonsters = 2; }},
        {"  MySound=0", [](ConfigRecord& r) { r.Sound = 0; }}, // found anywhere
        {"skilllevel=2", [](ConfigRecord&) {}},                // case-sensitive
        {"Sound = 0", [](ConfigRecord&) {}},
        {"TCPPlayer3=10.0.0.3", [](ConfigRecord& r) { r.TCPPlayer[2] = "10.0.0.3"; }},
        {"TCPPlayer1=123456789012345678901234",
         [](ConfigRecord& r) { r.TCPPlayer[0] = "12345678901234567890"; }},
        {"TCPPlayer9=x", [](ConfigRecord&) {}},
        {"TCPPlayer0=x", [](ConfigRecord&) {}},
        {"TCPPlayer=x", [](ConfigRecord&) {}},
        {"TCPPlayer2", [](ConfigRecord&) {}},
        {"WADPath=C:\\GAMES", [](ConfigRecord& r) { r.WADPath = "C:\\GAMES"; }},
        {"INOUTPath=", [](ConfigRecord&) {}}, // empty: current dir
        {"LastWad=SCYTHE2X9", [](ConfigRecord& r) { r.LastWad = "SCYTHE2X"; }},
        {"PhoneNum=555-1234", [](ConfigRecord& r) { r.PhoneNum = "555-1234"; }},
        {"PhoneNum=", [](ConfigRecord& r) { r.PhoneNum = ""; }},
        {"SortFields=RD", [](ConfigRecord& r) { r.SortFields = "RD"; }},
        {"HighlightedFlag=TX", [](ConfigRecord& r) { r.HighlightedFlag = 'T'; }},
        {"DateSep=", [](ConfigRecord&) {}}, // nothing after "=": kept
        {"TimeSep=.", [](ConfigRecord& r) { r.TimeSep = '.'; }},
        {"OutPutName=REPORT.TXT", [](ConfigRecord& r) { r.OutPutName = "REPORT.TXT"; }},
        {"ZipNewWads=0", [](ConfigRecord& r) { r.ZipNewWads = 0; }},
        // Only the first 80 characters of a line are read: the "Sound=" behind them is not.
        {"DoomParam=" + std::string(70, 'x') + " Sound=0",
         [](ConfigRecord& r) { r.DoomParam = std::string(30, 'x'); }},
        {"Version=v1.01", [](ConfigRecord&) {}},
    };
    for (const LineCase& c : cases) {
        ConfigRecord expected = StartValues();
        c.Expect(expected);
        // Both arguments write the same file, but each returns its text as a string and ReadFile
        // sets up its own input, so the order in which they are evaluated does not matter.
        EXPECT_EQ(ReadFile("Version=v1.01\r\n" + c.Line + "\r\n"), Render(expected)) << c.Line;
    }
}

TEST_F(ConfigTest, EveryChangedSettingSurvivesAWriteAndARead) {
    SetConfigDefaults();
    // A reference and not a copy: the assignments below change the global that WriteConfig writes.
    ConfigRecord& c = Config;
    c.LastWad = "SCYTHE2";
    c.GameType = 4, c.SkillLevel = 5, c.Monsters = 2, c.Sound = 0, c.Music = 0;
    // The numbers go up to the limits: 65535 is the largest value of the 16-bit MaxDemo, and 999
    // the largest that fits the three characters read for Timer.
    c.MaxDemo = 65535, c.Timer = 999, c.Turbo = 250, c.FastMonsters = 1, c.PlayType = 2;
    c.NumPlayers = 4, c.IPXSocket = 9999, c.ComPort = 4, c.CallType = 2;
    c.PhoneNum = "9,555-0100", c.TCPNodeNum = 3;
    c.TCPPlayer[0] = "10.0.0.1", c.TCPPlayer[1] = "10.0.0.2", c.TCPPlayer[2] = "host3";
    c.TCPPlayer[3] = "host4.example";
    c.PkzipCmdLine = "ZIP.EXE", c.PkunzipCmdLine = "UNZIP.EXE", c.ModemDriver = "M.EXE";
    c.SerialDriver = "S.EXE", c.IPXDriver = "I.EXE", c.TCPDriver = "T.EXE";
    c.ViewerName = "LIST.COM", c.EditorName = "Q.EXE", c.CommonPath = "Z:\\NET\\";
    c.WADPath = "C:\\WADS\\", c.INOUTPath = "C:\\HOOKS\\", c.NewGroup = 250;
    c.HighLightedGroup = 7, c.HighlightedFlag = 'T', c.SortFields = "RDF", c.SortOrder = 1;
    c.VgaMode = 1, c.StickyCursor = 0, c.DevParm = 1, c.AutoLoad = 0, c.ScreenBlank = 250;
    c.DialPrefix = "ATDT", c.CleanType = 2, c.AutoLoadSG = 1, c.DateFormat = 2;
    c.TimeFormat = 1, c.DateSep = '-', c.TimeSep = '.';
    c.DoomParam = "-nomonsters", c.IPXParam = "-nodes 3", c.ModParam = "-dial";
    c.SerParam = "-com2", c.TCPParam = "-port 666", c.OutPutName = "PRN", c.ZipNewWads = 0;
    ConfigRecord written = Config;
    // Besides returning the text, this leaves the file on disk for the ReadConfig below.
    std::string file = Render(written);
    // Guards the comparison that follows: if the changes never reached the file, defaults would be
    // compared with defaults and the test would pass for nothing.
    EXPECT_NE(file, DefaultFile);
    // Wipes the changed values from memory, so that they can only come back from the file.
    SetConfigDefaults();
    ReadConfig();
    EXPECT_EQ(Render(Config), file);
    // Two settings are looked at directly, because comparing two written texts cannot show a value
    // that the writer cuts or drops both times.
    EXPECT_EQ(Config.TCPPlayer[3], "host4.example");
    EXPECT_EQ(Config.SortFields, "RDF");
}

TEST_F(ConfigTest, StringsLongerThanTheirFieldAreWrittenCut) {
    SetConfigDefaults();
    // Ten characters for a field of 8, and below twenty for a field of 12.
    Config.LastWad = "ABCDEFGHIJ";
    Config.OutPutName = std::string(20, 'O');
    std::string file = Render(Config);
    // The line ends on both sides tie the match to a whole line, so a value cut too late or a key
    // with something before it is not found.
    EXPECT_NE(file.find("\r\nLastWad=ABCDEFGH\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nOutPutName=OOOOOOOOOOOO\r\n"), std::string::npos);
}

TEST_F(ConfigTest, EmptyPathsTakeTheCurrentDirectoryCutTo30) {
    // Two directory names of full 8.3 length bring the path past the limit. With the drive, the
    // first 30 characters are 3 + 12 + 1 + 12 + 1 + 1 and end at the W of the last name.
    std::string deep = "ABCDEFGH.IJK/LMNOPQRS.TUV/WXYZ";
    // The configuration file name is relative, so the new current directory gets a data directory
    // of its own, with no file in it.
    std::filesystem::create_directories(Host(deep + "/tw.dat"));
    ASSERT_EQ(DosChangeDir("ABCDEFGH.IJK\\LMNOPQRS.TUV\\WXYZ"), 0);
    SetConfigDefaults();
    ReadConfig();
    // C:\ABCDEFGH.IJK\LMNOPQRS.TUV\WXYZ\ is 35 characters.
    EXPECT_EQ(Config.WADPath, "C:\\ABCDEFGH.IJK\\LMNOPQRS.TUV\\W");
    EXPECT_EQ(Config.INOUTPath, Config.WADPath);
    // Leaves the current directory as the test found it.
    ASSERT_EQ(DosChangeDir("C:\\"), 0);
}

TEST_F(ConfigTest, WriteReplacesTheFileUnderItsOwnName) {
    // The host name is in capitals here, unlike the one ConfigHost gives. The reader has to find
    // the file in either case.
    WriteHostFile(Host("tw.dat/TW.CFG"), "Version=v1.01\r\nSkillLevel=2\r\n");
    SetConfigDefaults();
    ReadConfig();
    EXPECT_EQ(Config.SkillLevel, 2);
    Config.SkillLevel = 3;
    WriteConfig();
    // On a host that tells case apart, a writer using a fixed spelling would leave a second file
    // beside the first, and which of them is read next would be uncertain.
    EXPECT_FALSE(HostFileExists(ConfigHost()));
    EXPECT_NE(ReadHostFile(Host("tw.dat/TW.CFG")).find("\r\nSkillLevel=3\r\n"), std::string::npos);
}

// The inode of a host file (0 when there is none): an atomic replace gives a new one.
ino_t InodeOf(const std::string& hostPath) {
    struct stat st {};
    // No file gives 0, so in the FileRemoved case a newly made file counts as replaced.
    return stat(hostPath.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The file is replaced only when its bytes would change, and then holds what a write into an
// empty data directory gives.
TEST_F(ConfigTest, WrittenOnlyWhenTheBytesWouldDiffer) {
    // Before changes either the settings in memory or the bytes on disk, since a difference on
    // either side must lead to a new file.
    const struct {
        const char* Name;
        std::function<void(const std::string&)> Before; // done to the file after the first write
        bool Replaced;
    } cases[] = {
        {"NothingChanged", [](const std::string&) {}, false},
        {"OneSettingChanged", [](const std::string&) { Config.SkillLevel = 2; }, true},
        {"LastWadMoved", [](const std::string&) { Config.LastWad = "SCYTHE"; }, true},
        {"FileCutShort",
         [](const std::string& file) {
             std::string text = ReadHostFile(file);
             // Takes off the last two characters, the final carriage return and line feed; all
             // settings can still be read, yet the bytes differ.
             WriteHostFile(file, text.substr(0, text.size() - 2));
         },
         true},
        {"FileWithLineFeedsOnly",
         [](const std::string& file) {
             std::string text = ReadHostFile(file), lf;
             for (char c : text)
                 if (c != '\r') lf += c;
             WriteHostFile(file, lf);
         },
         true},
        {"SameLengthOneByteOther",
         [](const std::string& file) {
             std::string text = ReadHostFile(file);
             // The length stays the same, so comparing sizes alone would miss this change.
             text[text.find("Sound=1")] = 's';
             WriteHostFile(file, text);
         },
         true},
        {"FileRemoved", [](const std::string& file) { std::filesystem::remove(file); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts without a file, so the damage done by the case before is not read back
        // in.
        std::filesystem::remove(ConfigHost());
        SetConfigDefaults();
        ReadConfig();
        WriteConfig();
        c.Before(ConfigHost());
        // Taken after Before has run, so that only the second WriteConfig can account for a new
        // inode.
        ino_t before = InodeOf(ConfigHost());
        WriteConfig();
        EXPECT_EQ(InodeOf(ConfigHost()) != before, c.Replaced);
        std::string written = ReadHostFile(ConfigHost());
        // With the old file gone, the next write has nothing to compare with and must produce the
        // whole file from the same settings.
        std::filesystem::remove(ConfigHost());
        WriteConfig();
        EXPECT_EQ(written, ReadHostFile(ConfigHost()));
    }
}

TEST_F(ConfigTest, AWriteErrorEndsTheProgramWithTheDosError) {
    // This form of remove deletes a directory only when it is empty, which tw.dat still is after
    // SetUp. WriteConfig then has no place for its file.
    std::filesystem::remove(Host("tw.dat"));
    SetConfigDefaults();
    // Stays -1 if WriteConfig returns normally, so a missing exit fails the check below as well.
    int status = -1;
    try {
        WriteConfig();
    } catch (const ProgramExited& e) {
        status = e.Status;
    }
    EXPECT_EQ(status, DosPathNotFound);
}

TEST_F(ConfigTest, FileNamesFollowTheBaseName) {
    EXPECT_EQ(ConfigFileName(), "TW.DAT\\TW.CFG");
    // The name must be put together anew at each call; one kept from the first call would still
    // say TW.
    BaseName = "TW2";
    EXPECT_EQ(ConfigFileName(), "TW2.DAT\\TW2.CFG");
    // BaseName is global and is put back by hand.
    BaseName = "TW";
}

} // namespace
