// Tests of DOS file handles and directory entries: data, text lines, replacing, rename, delete.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/dosentries.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

// Runs the DOS file calls on real host files in the fixture's game directory. Names go in as DOS
// spells them, and results are checked twice: by the DOS error number and by looking at the host
// file directly. A DosFile carries its position and any pending replacement or print job from the
// open or create to DosClose, which completes the job, or to DosAbandon, which drops it. The
// helpers list host names, probe for real write protection and read a whole text file by lines.
class DosFilesTest : public GameDirTest {
  protected:
    // Host names in the game directory, sorted.
    std::vector<std::string> HostNames() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(GameDir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Makes a host file read-only for this user; false when this user may write it anyway
    // (root, or a capability that overrides permissions).
    bool MakeReadOnly(const std::string& hostPath) {
        fs::permissions(hostPath,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        std::ofstream probe(hostPath, std::ios::app);
        return !probe.is_open();
    }
};

// Returns the lines of a text file as DosReadLine splits them. The open is checked with EXPECT
// because ASSERT returns without a value and so cannot be used in a function that returns one.
std::vector<std::string> ReadAllLines(const std::string& name) {
    DosFile file;
    EXPECT_EQ(DosOpen(name, OpenRead, file), 0);
    std::vector<std::string> lines;
    std::string line;
    while (DosReadLine(file, line)) lines.push_back(line);
    EXPECT_FALSE(DosReadLine(file, line)); // stays at the end
    DosClose(file);
    return lines;
}

} // namespace

TEST_F(DosFilesTest, ReadWriteSeekLength) {
    DosFile file;
    ASSERT_EQ(DosCreate("DATA.BIN", file), 0);
    EXPECT_EQ(DosWrite(file, "0123456789", 10), 0);
    uint32_t length = 0;
    EXPECT_EQ(DosFileLength(file, length), 0);
    EXPECT_EQ(length, 10u);
    // Seeks count from the start of the file. Writing "ab" at 4 replaces the digits 4 and 5, and
    // reading from 3 then gives "3ab6789": 7 bytes although 16 were asked for, which is a short
    // count and no error.
    EXPECT_EQ(DosSeek(file, 4), 0);
    EXPECT_EQ(DosWrite(file, "ab", 2), 0);
    EXPECT_EQ(DosSeek(file, 3), 0);
    char buf[16] = {};
    uint32_t got = 0;
    EXPECT_EQ(DosRead(file, buf, 16, got), 0);
    EXPECT_EQ(std::string(buf, got), "3ab6789");
    EXPECT_EQ(DosClose(file), 0);
    // A closed DosFile knows that it is closed, so a second close gives an error and does not
    // touch another file's handle.
    EXPECT_EQ(DosClose(file), DosFileNotOpen);
    // The file was created as DATA.BIN, but its host name is in lower case.
    EXPECT_EQ(ReadHostFile(Host("data.bin")), "0123ab6789");

    ASSERT_EQ(DosOpen("data.bin", OpenRead, file), 0);
    EXPECT_NE(DosWrite(file, "x", 1), 0); // opened for reading only
    DosClose(file);
}

TEST_F(DosFilesTest, RewritingKeepsTheHostName) {
    WriteHostFile(Host("Config.Cfg"), "old contents");
    DosFile file;
    // The create has to find the existing file in another letter case. Otherwise a second file
    // would appear beside Config.Cfg on a host that tells case apart.
    ASSERT_EQ(DosCreate("CONFIG.CFG", file), 0);
    EXPECT_EQ(DosWriteLine(file, "new"), 0);
    ASSERT_EQ(DosClose(file), 0);
    EXPECT_EQ(HostNames(), std::vector<std::string>{"Config.Cfg"});
    EXPECT_EQ(ReadHostFile(Host("Config.Cfg")), "new\r\n");
}

TEST_F(DosFilesTest, CreateReplacingSwapsOnCloseOntoTheExistingName) {
    WriteHostFile(Host("TW.DAT/WadData.TW"), "old");
    DosFile file;
    // Both the directory and the file are spelled in another case than on the host, and the swap
    // must still land on WadData.TW.
    ASSERT_EQ(DosCreateReplacing("tw.dat\\waddata.tw", file), 0);
    EXPECT_EQ(DosWrite(file, "new data", 8), 0);
    // Until closed, the old file is untouched.
    EXPECT_EQ(ReadHostFile(Host("TW.DAT/WadData.TW")), "old");
    ASSERT_EQ(DosClose(file), 0);
    EXPECT_EQ(ReadHostFile(Host("TW.DAT/WadData.TW")), "new data");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Host("TW.DAT")))
        names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"WadData.TW"}); // no temporary left beside it

    // A file created and closed without a write still appears, under a lower-case host name.
    ASSERT_EQ(DosCreateReplacing("TW.DAT\\NEW.TW", file), 0);
    ASSERT_EQ(DosClose(file), 0);
    EXPECT_TRUE(fs::exists(Host("TW.DAT/new.tw")));
    // These failures come from the create itself, not from the later close: a directory cannot be
    // replaced, and a missing directory is a path error.
    EXPECT_EQ(DosCreateReplacing("TW.DAT", file), DosAccessDenied);
    EXPECT_EQ(DosCreateReplacing("NOSUCH\\X.TW", file), DosPathNotFound);
}

TEST_F(DosFilesTest, ReadLineEndsAndCtrlZ) {
    // CR LF, a lone LF and a lone CR each end a line, and an end at the very end of the file adds
    // no empty line after it. Byte 1A ends the text: "b" before it still counts as a line, but
    // with nothing before it on its line there is none. The literals are split after \x1a because
    // a following "c" or "a" would be read as another hex digit.
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
        {"a\r\nb\x1a"
         "c\r\n",
         {"a", "b"}},
        {"a\r\n\x1a"
         "c\r\n",
         {"a"}},
        {"\x1a"
         "abc",
         {}},
        {"", {}},
        {"abc", {"abc"}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        WriteHostFile(Host("lines.txt"), c.bytes);
        EXPECT_EQ(ReadAllLines("LINES.TXT"), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_F(DosFilesTest, ReadLineAcrossBufferChunks) {
    // A CR LF split over the read-ahead chunk boundary, and lines longer than a chunk.
    std::string longLine(65535, 'x');
    std::string huge(200000, 'y');
    // The 65535 x's put the CR at offset 65535 and the LF at 65536, on either side of a 64 KiB
    // boundary. A reader that forgets the CR there would return an empty line before "next".
    WriteHostFile(Host("big.txt"), longLine + "\r\n" + "next\r\n" + huge + "\n" + "end");
    EXPECT_EQ(ReadAllLines("BIG.TXT"), (std::vector<std::string>{longLine, "next", huge, "end"}));
}

TEST_F(DosFilesTest, ReadLineThenBlockReadAndWriteContinueAtTheLogicalPosition) {
    WriteHostFile(Host("mixed.txt"), "one\r\ntwo\r\nthree");
    DosFile file;
    ASSERT_EQ(DosOpen("MIXED.TXT", OpenReadWrite, file), 0);
    std::string line;
    ASSERT_TRUE(DosReadLine(file, line));
    EXPECT_EQ(line, "one");
    char buf[3];
    uint32_t got = 0;
    // DosReadLine may have read ahead, but the block read must go on right after "one\r\n", at
    // offset 5. It takes bytes 5 to 7 and leaves the next line read at the CR.
    EXPECT_EQ(DosRead(file, buf, 3, got), 0);
    EXPECT_EQ(std::string(buf, got), "two");
    ASSERT_TRUE(DosReadLine(file, line));
    EXPECT_EQ(line, ""); // the rest of "two\r\n"
    ASSERT_TRUE(DosReadLine(file, line));
    EXPECT_EQ(line, "three");

    ASSERT_EQ(DosSeek(file, 0), 0);
    ASSERT_TRUE(DosReadLine(file, line));
    // The same holds for writing: after the first line is read again, the three bytes go to offset
    // 5 and replace "two" without moving what follows.
    EXPECT_EQ(DosWrite(file, "TWO", 3), 0);
    DosClose(file);
    EXPECT_EQ(ReadHostFile(Host("mixed.txt")), "one\r\nTWO\r\nthree");
}

TEST_F(DosFilesTest, RenameKeepsTheLetterCaseStyle) {
    // The new host name follows the style of the old one, not the case typed in the call: all
    // upper case stays upper, and lower or mixed case becomes lower. So UP.WAD moved to
    // "sub\\moved.wad" becomes MOVED.WAD, while the existing directory keeps its name Sub.
    struct Case {
        const char* host;
        const char* from;
        const char* to;
        const char* newHost;
    } cases[] = {
        {"SCYTHE2.IN", "SCYTHE2.IN", "SCYTHE2.BAT", "SCYTHE2.BAT"},
        {"scythe3.in", "SCYTHE3.IN", "SCYTHE3.BAT", "scythe3.bat"},
        {"Mixed.In", "mixed.in", "MIXED.OUT", "mixed.out"},
        {"UP.WAD", "up.wad", "sub\\moved.wad", "Sub/MOVED.WAD"},
    };
    fs::create_directories(Host("Sub"));
    for (const Case& c : cases) {
        // The file holds its own old name, so the contents found under the new name show that this
        // very file was moved.
        WriteHostFile(Host(c.host), c.host);
        EXPECT_EQ(DosRename(c.from, c.to), 0) << c.host;
        EXPECT_FALSE(fs::exists(Host(c.host))) << c.host;
        EXPECT_EQ(ReadHostFile(Host(c.newHost)), c.host);
    }
}

TEST_F(DosFilesTest, RenameFailures) {
    WriteHostFile(Host("a.txt"), "a");
    WriteHostFile(Host("B.TXT"), "b");
    EXPECT_EQ(DosRename("A.TXT", "b.txt"), DosAccessDenied); // target exists in another case
    // Renaming a file to its own name is refused like any other existing target.
    EXPECT_EQ(DosRename("A.TXT", "A.TXT"), DosAccessDenied);
    EXPECT_EQ(ReadHostFile(Host("a.txt")), "a");
    EXPECT_EQ(ReadHostFile(Host("B.TXT")), "b");
    EXPECT_EQ(DosRename("MISSING.TXT", "C.TXT"), DosFileNotFound);
    EXPECT_EQ(DosRename("A.TXT", "NOSUCH\\C.TXT"), DosPathNotFound);
    // Z: is a known drive here, so the error is about crossing drives; X: below is no drive at
    // all.
    EXPECT_EQ(DosRename("A.TXT", "Z:\\TMP\\A.TXT"), DosNotSameDevice);
    // A target that is no valid DOS name, here with a space, gives "file not found" even though
    // the source exists.
    EXPECT_EQ(DosRename("A.TXT", "BAD NAME.TXT"), DosFileNotFound);
    EXPECT_EQ(DosRename("A.TXT", "X:\\A.TXT"), DosInvalidDrive);
    EXPECT_TRUE(fs::exists(Host("a.txt")));
}

TEST_F(DosFilesTest, DeleteAndAttributes) {
    WriteHostFile(Host("Gone.Txt"), "x");
    fs::create_directories(Host("Dir"));
    // Starts with all bits set, so the 0 expected below must have been stored by the call.
    uint8_t attr = 0xFF;
    ASSERT_EQ(DosGetAttributes("GONE.TXT", attr), 0);
    EXPECT_EQ(attr, 0);
    ASSERT_EQ(DosGetAttributes("DIR", attr), 0);
    EXPECT_EQ(attr, AttrDirectory);
    EXPECT_EQ(DosDelete("GONE.TXT"), 0);
    EXPECT_FALSE(fs::exists(Host("Gone.Txt")));
    // A missing file in an existing directory and a missing directory give different errors;
    // callers can tell the two apart.
    EXPECT_EQ(DosDelete("GONE.TXT"), DosFileNotFound);
    EXPECT_EQ(DosDelete("NOSUCH\\GONE.TXT"), DosPathNotFound);
    EXPECT_EQ(DosDelete("DIR"), DosAccessDenied);
    EXPECT_TRUE(fs::is_directory(Host("Dir")));
}

TEST_F(DosFilesTest, ReadOnlyFilesAreReportedAndNotDeleted) {
    WriteHostFile(Host("locked.wad"), "keep");
    // The mode bits alone prove nothing: root may write in spite of them. The helper tries an
    // append open, which leaves the contents as they are.
    if (!MakeReadOnly(Host("locked.wad")))
        GTEST_SKIP() << "this user may write any file (root), so no file can be read-only";
    uint8_t attr = 0;
    ASSERT_EQ(DosGetAttributes("LOCKED.WAD", attr), 0);
    EXPECT_EQ(attr, AttrReadOnly);
    // On a POSIX host, deleting a file or renaming over it depends on the rights to its directory,
    // not on the file's own mode. The refusal here and in DosCreateReplacing below therefore needs
    // a check of the file itself.
    EXPECT_EQ(DosDelete("LOCKED.WAD"), DosAccessDenied);
    EXPECT_EQ(ReadHostFile(Host("locked.wad")), "keep");
    DosFile file;
    EXPECT_EQ(DosCreateReplacing("LOCKED.WAD", file), DosAccessDenied);
    EXPECT_EQ(DosOpen("LOCKED.WAD", OpenWrite, file), DosAccessDenied);
    ASSERT_EQ(DosOpen("LOCKED.WAD", OpenRead, file), 0);
    DosClose(file);
}

TEST_F(DosFilesTest, DirectoriesMadeAndRemoved) {
    ASSERT_EQ(DosMakeDir("NEWDIR"), 0);
    EXPECT_TRUE(fs::is_directory(Host("newdir")));
    WriteHostFile(Host("newdir/f.txt"), "x");
    EXPECT_EQ(DosRemoveDir("NEWDIR"), DosAccessDenied); // not empty
    ASSERT_EQ(DosDelete("NEWDIR\\F.TXT"), 0);
    ASSERT_EQ(DosChangeDir("NEWDIR"), 0);
    // The current directory cannot be removed, and it is recognised when named by its full path
    // too.
    EXPECT_EQ(DosRemoveDir("C:\\NEWDIR"), DosCurrentDirectory);
    ASSERT_EQ(DosChangeDir(".."), 0);
    EXPECT_EQ(DosRemoveDir("NEWDIR"), 0);
    EXPECT_FALSE(fs::exists(Host("newdir")));
    // For a directory that is gone the error is "path not found", where DosDelete says "file not
    // found" for a file.
    EXPECT_EQ(DosRemoveDir("NEWDIR"), DosPathNotFound);
    EXPECT_EQ(DosMakeDir("NOSUCH\\X"), DosPathNotFound);
}

TEST_F(DosFilesTest, FileSizeAndTime) {
    WriteHostFile(Host("sized.dat"), std::string(1234, 'z'));
    uint32_t size = 0;
    ASSERT_EQ(DosGetFileSize("SIZED.DAT", size), 0);
    EXPECT_EQ(size, 1234u);
    EXPECT_EQ(DosGetFileSize("MISSING.DAT", size), DosFileNotFound);

    // 1994-12-10 13:45:30 local time.
    int32_t stamp =
        static_cast<int32_t>(((14u << 9 | 12u << 5 | 10u) << 16) | (13u << 11 | 45u << 5 | 15u));
    // The upper 16 bits hold the date: years since 1980 from bit 9, the month from bit 5, then the
    // day. The lower 16 hold the time: hours from bit 11, minutes from bit 5, then seconds halved.
    // So 14, 12, 10 and 13, 45, 15 make 1D8A6DAF hex. Only even seconds survive the round trip, as
    // 30 does here.
    ASSERT_EQ(DosSetFileTime("SIZED.DAT", stamp), 0);
    int32_t read = 0;
    ASSERT_EQ(DosGetFileTime("SIZED.DAT", read), 0);
    EXPECT_EQ(read, stamp);
    EXPECT_EQ(DosGetFileTime("MISSING.DAT", read), DosFileNotFound);
}

TEST_F(DosFilesTest, PrintersSpoolTheWholeJobOnClose) {
    // The test swaps PATH to choose which spooler is found. The old value is put back at the end
    // because other tests may run in the same process.
    std::string savedPath = DosGetEnv("PATH");
    std::string bin = Host("bin");
    WriteHostFile(bin + "/lp", "#!/bin/sh\ncat > '" + Host("printed.txt") + "'\n");
    WriteHostFile(Host("refuse/lp"), "#!/bin/sh\nexit 1\n");
    WriteHostFile(Host("bsd/lpr"), "#!/bin/sh\necho \"$@\" > '" + Host("lpr.txt") + "'\n");
    // Files written this way need the execute right before they can be run as programs.
    for (const std::string& script : {bin + "/lp", Host("refuse/lp"), Host("bsd/lpr")})
        fs::permissions(script, fs::perms::owner_all);

    // The system directories stay in PATH because the script calls cat, but the test's own lp
    // comes first.
    DosSetEnv("PATH", bin + ":/usr/bin:/bin");
    DosFile file;
    ASSERT_EQ(DosCreate("LPT1", file), 0);
    EXPECT_EQ(DosWriteLine(file, "Report line"), 0);
    // Nothing reaches the spooler before the job is complete.
    EXPECT_FALSE(fs::exists(Host("printed.txt")));
    EXPECT_EQ(DosClose(file), 0);
    EXPECT_EQ(ReadHostFile(Host("printed.txt")), "Report line\r\n");
    // A printer is recognised in any letter case, with a colon, with an extension or behind a
    // directory. The script overwrites printed.txt, so each pass sees just its own job.
    for (const char* name : {"prn", "LPT3:", "lpt2.txt", "C:\\TW.DAT\\LPT1"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(DosOpen(name, OpenWrite, file), 0);
        EXPECT_EQ(DosWriteLine(file, name), 0);
        EXPECT_EQ(DosClose(file), 0);
        EXPECT_EQ(ReadHostFile(Host("printed.txt")), std::string(name) + "\r\n");
    }
    // An abandoned job is dropped.
    fs::remove(Host("printed.txt"));
    // The replacing create opens a printer as well. With printed.txt removed first, its absence
    // after DosAbandon shows that the half-written job was never sent.
    ASSERT_EQ(DosCreateReplacing("LPT2", file), 0);
    EXPECT_EQ(DosWriteLine(file, "half"), 0);
    DosAbandon(file);
    EXPECT_FALSE(fs::exists(Host("printed.txt")));
    // A colon alone does not make a device: C: is a drive, and LPT4 is not among the printer
    // names.
    EXPECT_FALSE(IsDosDevice("C:"));
    EXPECT_FALSE(IsDosDevice("LPT4:"));

    // A spooler that refuses the job gives a write error on close.
    DosSetEnv("PATH", Host("refuse") + ":/usr/bin:/bin");
    // Create and write succeed because the spooler gets the job on close; its refusal can be
    // reported only there.
    ASSERT_EQ(DosCreate("LPT2", file), 0);
    EXPECT_EQ(DosWriteLine(file, "refused"), 0);
    EXPECT_EQ(DosClose(file), DosDiskWriteError);

    // Without lp, the BSD lpr takes the job, with its own queue option.
    DosSetEnv("PATH", Host("bsd")); // its script needs only /bin/sh
    // The queue name begins with a dash and contains a space. Joined directly to -P it cannot be
    // taken for an option of its own.
    setenv("TW_LPT3", "-odd queue", 1);
    ASSERT_EQ(DosCreate("LPT3", file), 0);
    // Nothing was written, yet the empty job still goes to the spooler.
    EXPECT_EQ(DosClose(file), 0);
    unsetenv("TW_LPT3");
    EXPECT_EQ(ReadHostFile(Host("lpr.txt")), "-P-odd queue -o document-format=text/plain\n");

    DosSetEnv("PATH", Host("nowhere"));
    // With no spooler to be found, the create already fails, before any output is lost.
    EXPECT_EQ(DosCreate("LPT1", file), DosAccessDenied);
    DosSetEnv("PATH", savedPath);
}

// Opening refuses at once, in every mode, whatever is not a regular file: a FIFO (which would
// otherwise hold the open up for ever), a device also behind a link, a socket, a directory. A
// linked regular file and the DOS devices open as always.
TEST_F(DosFilesTest, OpenRefusesAtOnceWhatIsNoRegularFile) {
    ASSERT_TRUE(MakeSpecialFile(Host("fifo.dat"), FifoFile));
    ASSERT_TRUE(MakeSpecialFile(Host("sock.dat"), SocketFile));
    // The link itself is an ordinary directory entry; the refusal has to come from what it points
    // to.
    fs::create_symlink("/dev/zero", Host("zero.dat"));
    fs::create_directory(Host("dir.dat"));
    WriteHostFile(Host("real.dat"), "data");
    fs::create_symlink(Host("real.dat"), Host("link.dat"));
    const struct {
        const char* Name;
        int Expected;
    } cases[] = {{"FIFO.DAT", DosAccessDenied},
                 {"SOCK.DAT", DosAccessDenied},
                 {"ZERO.DAT", DosAccessDenied},
                 {"DIR.DAT", DosAccessDenied},
                 {"REAL.DAT", DosOk},
                 {"LINK.DAT", DosOk},
                 {"NUL", DosOk},
                 {"MISSING.DAT", DosFileNotFound}};
    for (const auto& c : cases) {
        for (DosOpenMode mode : {OpenRead, OpenWrite, OpenReadWrite}) {
            DosFile file;
            EXPECT_EQ(DosOpen(c.Name, mode, file), c.Expected) << c.Name << " mode " << mode;
            // Handle is negative when the open failed, so just the files that were opened are
            // closed.
            if (file.Handle >= 0) {
                EXPECT_EQ(DosClose(file), DosOk);
            }
        }
    }
    // The refused opens, those for writing included, must leave the FIFO in place.
    EXPECT_TRUE(IsSpecialFile(Host("fifo.dat"), FifoFile));
}

// What a write meets in the place of the file it writes: a regular file or a new name is
// written (replaced only once complete); a link stays a link and the file it names gets the
// bytes; a character device is written as it stands (the full device fails the write, the
// null device takes it); a FIFO, socket or directory is refused and stays as it was. Both the
// replacing create and the truncating one.
TEST_F(DosFilesTest, WritersReplaceOnlyRegularFiles) {
    enum Place { Regular, Missing, Link, DanglingLink, LinkChain, Fifo, Socket, Dir, Null, Full };
    struct Case {
        const char* What;
        Place Kind;
        int Create; // the error of the create
        int Write;  // of writing "new"
    };
    // Where the create is refused nothing is written, so the last column of those rows is not
    // looked at.
    const Case cases[] = {
        {"regular file", Regular, DosOk, DosOk},
        {"no file yet", Missing, DosOk, DosOk},
        {"link to a file", Link, DosOk, DosOk},
        {"link to no file yet", DanglingLink, DosOk, DosOk},
        {"link to a link", LinkChain, DosOk, DosOk},
        {"FIFO", Fifo, DosAccessDenied, DosOk},
        {"socket", Socket, DosAccessDenied, DosOk},
        {"directory", Dir, DosAccessDenied, DosOk},
        {"null device", Null, DosOk, DosOk},
        {"full device", Full, DosOk, DosDiskWriteError},
    };
    // Both kinds of create must give the same results, so they share one table.
    for (bool replacing : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (replacing ? ", replacing" : ", truncating"));
            for (const auto& e : fs::directory_iterator(GameDir)) fs::remove_all(e.path());
            fs::create_directories(GameDir + "/sub");
            // The files were changed directly on the host, behind the DOS calls. Directory
            // listings kept from the case before must not be used for this one.
            DosForgetListings();
            std::string target = Host("target.dat"); // where the bytes must end
            std::string named = Host("out.dat");     // the name the writer is given
            switch (c.Kind) {
            case Regular: WriteHostFile(named, "old contents"); break;
            case Missing: break;
            case Link:
                WriteHostFile(target, "old contents");
                fs::create_symlink("target.dat", named);
                break;
            case DanglingLink: fs::create_symlink("target.dat", named); break;
            case LinkChain:
                // The chain runs from out.dat to sub/next.dat to target.dat. A relative link
                // counts from its own directory, so the bytes belong in sub/target.dat and not in
                // a target.dat beside out.dat.
                WriteHostFile(Host("sub/target.dat"), "old contents");
                fs::create_symlink("target.dat", Host("sub/next.dat"));
                fs::create_symlink("sub/next.dat", named);
                target = Host("sub/target.dat");
                break;
            case Fifo: ASSERT_TRUE(MakeSpecialFile(named, FifoFile)); break;
            case Socket: ASSERT_TRUE(MakeSpecialFile(named, SocketFile)); break;
            case Dir: fs::create_directory(named); break;
            case Null: ASSERT_TRUE(MakeSpecialFile(named, NullDevice)); break;
            case Full: ASSERT_TRUE(MakeSpecialFile(named, FullDevice)); break;
            }
            // Without a link the bytes end under the given name itself.
            if (c.Kind == Regular || c.Kind == Missing) target = named;
            DosFile file;
            int created =
                replacing ? DosCreateReplacing("OUT.DAT", file) : DosCreate("OUT.DAT", file);
            ASSERT_EQ(created, c.Create);
            if (created == DosOk) {
                // The full device fails at the write, not at the close, which then succeeds.
                EXPECT_EQ(DosWrite(file, "new", 3), c.Write);
                EXPECT_EQ(DosClose(file), DosOk);
            }
            std::error_code ec;
            // Looks at the entry itself without following a link, so a link that was replaced by a
            // regular file would be noticed.
            fs::file_status st = fs::symlink_status(named, ec);
            switch (c.Kind) {
            case Link:
            case DanglingLink:
            case LinkChain: EXPECT_TRUE(fs::is_symlink(st)); [[fallthrough]];
            case Regular:
            // "new" is shorter than "old contents", so a file that was not emptied or replaced
            // would show its old tail.
            case Missing: EXPECT_EQ(ReadHostFile(target), "new"); break;
            case Fifo: EXPECT_TRUE(IsSpecialFile(named, FifoFile)); break;
            case Socket: EXPECT_TRUE(IsSpecialFile(named, SocketFile)); break;
            case Dir: EXPECT_TRUE(fs::is_directory(st) && fs::is_empty(named)); break;
            case Null: EXPECT_TRUE(IsSpecialFile(named, NullDevice)); break;
            case Full: EXPECT_TRUE(IsSpecialFile(named, FullDevice)); break;
            }
            // No temporary file stays beside the target.
            for (const auto& e : fs::recursive_directory_iterator(GameDir))
                EXPECT_NE(e.path().filename().string().rfind(".tw-", 0), 0u) << e.path();
        }
    }
}

// A line longer than MaxDosLine keeps its start; the next line is read as usual.
TEST_F(DosFilesTest, ReadLineIsBounded) {
    // The line is more than three times the limit. If the excess were not skipped up to the line
    // end, it would come back as further lines before "next".
    WriteHostFile(Host("long.txt"), std::string(3 * MaxDosLine + 5, 'x') + "\r\nnext\r\n");
    DosFile file;
    ASSERT_EQ(DosOpen("LONG.TXT", OpenRead, file), DosOk);
    std::string line;
    ASSERT_TRUE(DosReadLine(file, line));
    EXPECT_EQ(line, std::string(MaxDosLine, 'x'));
    ASSERT_TRUE(DosReadLine(file, line));
    EXPECT_EQ(line, "next");
    EXPECT_FALSE(DosReadLine(file, line));
    DosClose(file);
}

// Start-up removes the temporary files a killed run left, when older than an hour.
TEST_F(DosFilesTest, StaleTemporaryFilesAreRemoved) {
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const char* name : {".tw-abc123", ".twunzip-xyz789", "tw.dat/.tw-def456"}) {
        WriteHostFile(Host(name), "left over");
        // The time is set after the write, since writing makes the file new again.
        fs::last_write_time(Host(name), old);
    }
    WriteHostFile(Host(".tw-young1"), "a run still going");
    // Old enough, but the part after ".tw-" is longer than the six characters of the names that
    // are removed.
    WriteHostFile(Host(".tw-toolongname"), "not ours");
    fs::last_write_time(Host(".tw-toolongname"), old);
    WriteHostFile(Host("keep.txt"), "mine");
    // Just as old as the removed files: age alone must not cost the user a file.
    fs::last_write_time(Host("keep.txt"), old);
    DosRemoveStaleTemporaryFiles("");
    DosRemoveStaleTemporaryFiles("TW.DAT");
    for (const char* gone : {".tw-abc123", ".twunzip-xyz789", "tw.dat/.tw-def456"})
        EXPECT_FALSE(HostFileExists(Host(gone))) << gone;
    for (const char* kept : {".tw-young1", ".tw-toolongname", "keep.txt"})
        EXPECT_TRUE(HostFileExists(Host(kept))) << kept;
}
