// Tests of the base-name rules of host paths and DOS paths.
#include "platform/dosnames.h"

#include <gtest/gtest.h>

TEST(BaseNames, HostPathsSplitAtSlashDosPathsAlsoAtBackslashAndColon) {
    const struct {
        const char* Path;
        const char* Host;
        const char* Dos;
    } cases[] = {
        {"/usr/games/twcmd", "twcmd", "twcmd"},
        {"twcmd", "twcmd", "twcmd"},
        {"/games/", "", ""},
        {"C:\\DOOM\\E1M1.WAD", "C:\\DOOM\\E1M1.WAD", "E1M1.WAD"},
        {"C:E1M1.WAD", "C:E1M1.WAD", "E1M1.WAD"},
        {"/tmp/a:b\\c", "a:b\\c", "c"}, // a host name may hold ':' and '\'
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HostBaseName(c.Path), c.Host) << c.Path;
        EXPECT_EQ(DosPathBaseName(c.Path), c.Dos) << c.Path;
    }
}
