// Tests of the listings kept on disk between runs: their bytes, what a damaged or outdated
// file gives, and lookups that use them only while the directory is unchanged.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "platform/listingcache.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

struct stat StatusOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

// Each test has a cache folder of its own, and the cache is off again after it.
class ListingCacheTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        const char* old = getenv("XDG_CACHE_HOME");
        HadCacheHome = old != nullptr;
        if (old) OldCacheHome = old;
        setenv("XDG_CACHE_HOME", Host("cache").c_str(), 1);
        UseListingCache(true);
    }
    void TearDown() override {
        UseListingCache(false);
        if (HadCacheHome)
            setenv("XDG_CACHE_HOME", OldCacheHome.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        DosForgetListings();
        GameDirTest::TearDown();
    }
    // A directory of count files, for the listings of directories unchanged for a while.
    void MakeDirectory(const std::string& name, int count) {
        for (int i = 0; i < count; i++)
            WriteHostFile(Host(name + "/f" + std::to_string(i) + ".txt"), "x");
    }
    // Waits until the directory's last change lies more than two seconds back (its status
    // change time cannot be set back, as its modification time can).
    void WaitUntilOld(const std::string& name) {
        for (;;) {
            struct stat st = StatusOf(Host(name));
            timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            double age = static_cast<double>(now.tv_sec - st.st_ctim.tv_sec) +
                         static_cast<double>(now.tv_nsec - st.st_ctim.tv_nsec) / 1e9;
            if (age > 2.1) return;
            usleep(50'000);
        }
    }
    std::vector<std::string> CacheFiles() {
        std::vector<std::string> files;
        if (fs::exists(Host("cache/tarnwick")))
            for (const auto& entry : fs::directory_iterator(Host("cache/tarnwick")))
                files.push_back(entry.path().string());
        return files;
    }
    bool HadCacheHome = false;
    std::string OldCacheHome;
};

} // namespace

TEST_F(ListingCacheTest, BytesReadBackOnlyForTheSameDirectoryAndTimes) {
    fs::create_directories(Host("d"));
    struct stat st = StatusOf(Host("d"));
    std::vector<CachedName> names = {{"Mixed.Wad", 8}, {"sub", 4}, {"link", 10}};
    std::string bytes = EncodeCachedListing(Host("d"), st, names);
    std::vector<CachedName> back;
    ASSERT_TRUE(DecodeCachedListing(bytes, Host("d"), st, back));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].Name, "Mixed.Wad");
    EXPECT_EQ(back[1].Type, 4);
    EXPECT_EQ(back[2].Name, "link");

    struct Case {
        const char* what;
        std::string bytes;
        std::string dir;
        struct stat st;
    };
    struct stat later = st, otherInode = st, otherCtime = st;
    later.st_mtim.tv_nsec ^= 1;
    otherInode.st_ino += 1;
    otherCtime.st_ctim.tv_sec += 1;
    std::string badName = EncodeCachedListing(Host("d"), st, {{"../../etc", 8}});
    std::string trailing = bytes + "x";
    std::string otherMagic = "TWLX" + bytes.substr(4);
    std::vector<Case> cases = {
        {"another directory", bytes, Host("e"), st},
        {"a later modification time", bytes, Host("d"), later},
        {"another inode", bytes, Host("d"), otherInode},
        {"another status-change time", bytes, Host("d"), otherCtime},
        {"a name with a slash", badName, Host("d"), st},
        {"bytes after the names", trailing, Host("d"), st},
        {"another magic", otherMagic, Host("d"), st},
    };
    for (size_t cut = 0; cut < bytes.size(); cut++)
        cases.push_back({"cut short", bytes.substr(0, cut), Host("d"), st});
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeCachedListing(c.bytes, c.dir, c.st, back)) << c.what;
        EXPECT_TRUE(back.empty()) << c.what;
    }
}

// A large directory's listing is kept in a file; a later lookup (after every listing in memory
// is forgotten, as at the next start) takes it from there while the directory is unchanged,
// and reads the directory again once it changed.
TEST_F(ListingCacheTest, LookupsUseTheFileOnlyWhileTheDirectoryIsUnchanged) {
    MakeDirectory("big", static_cast<int>(CachedListingMinimum));
    MakeDirectory("small", 10);
    WaitUntilOld("big");
    WaitUntilOld("small");
    EXPECT_FALSE(DosExists("BIG\\NONE.TXT"));
    EXPECT_FALSE(DosExists("SMALL\\NONE.TXT"));
    std::vector<std::string> files = CacheFiles();
    ASSERT_EQ(files.size(), 1u); // the small directory is read each time
    std::string cacheFile = files[0];

    // A name only the file holds is found: the lookup used the file, not the directory.
    struct stat st = StatusOf(Host("big"));
    std::vector<CachedName> names;
    for (size_t i = 0; i < CachedListingMinimum; i++)
        names.push_back({"f" + std::to_string(i) + ".txt", 8});
    names.push_back({"Ghost.Txt", 8});
    WriteHostFile(cacheFile, EncodeCachedListing(Host("big"), st, names));
    DosForgetListings();
    std::string host;
    ASSERT_EQ(DosToHostPath("BIG\\GHOST.TXT", host), DosOk);
    EXPECT_EQ(host, Host("big/Ghost.Txt"));

    // Without the cache, or once the directory changed, the file is not believed.
    DosForgetListings();
    UseListingCache(false);
    EXPECT_EQ(DosToHostPath("BIG\\GHOST.TXT", host), DosFileNotFound);
    UseListingCache(true);
    WriteHostFile(Host("big/Late.Txt"), "x");
    WaitUntilOld("big");
    DosForgetListings();
    EXPECT_EQ(DosToHostPath("BIG\\GHOST.TXT", host), DosFileNotFound);
    ASSERT_EQ(DosToHostPath("BIG\\LATE.TXT", host), DosOk);
    EXPECT_EQ(host, Host("big/Late.Txt"));
}

// A directory changed within the last two seconds could change again without its times
// moving: its listing is never written to a file.
TEST_F(ListingCacheTest, RecentlyChangedDirectoriesAreNotKept) {
    for (size_t i = 0; i < CachedListingMinimum; i++)
        WriteHostFile(Host("new/f" + std::to_string(i) + ".txt"), "x");
    EXPECT_FALSE(DosExists("NEW\\NONE.TXT"));
    DosBeginDraw(); // within a draw the listing is read and kept in memory
    EXPECT_FALSE(DosExists("NEW\\NONE.TXT"));
    DosEndDraw();
    EXPECT_TRUE(CacheFiles().empty());
}
