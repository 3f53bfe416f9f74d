// Shared set-up of the main-list tests.
#include "mainscreen/listfixture.h"

#include <cstdio>

#include "core/configfile.h"
#include "core/listcursor.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/dosentries.h"
#include "platform/headless.h"
#include "startup/startup.h"

void ListTest::SetUp() {
    GameDirTest::SetUp();
    SetUpMode(1);
    DosMakeDir("TW.DAT");
    SetConfigDefaults();
    Config.WADPath = "C:\\";
    Config.INOUTPath = "C:\\";
    BottomRow = 24;
    DisplayMode = 0;
}

void ListTest::FillTable(int count) {
    // Slot 1 is left as it is, so count is the last slot number used: 30 writes 29 WADs, W002 to
    // W030.
    for (int i = 2; i <= count; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "W%03d", i);
        ClearSlot(i);
        WadTable[i].FileName.Set(name);
        WadTable[i].Group = 1;
        WadTable[i].Flags.Set("S---");
        WadTable[i].EpisodeMission.Set("E1M1");
    }
    // Clears the slot right after the last WAD, unless count has already reached MaxWads.
    if (count < MaxWads) ClearSlot(count + 1);
}

std::string ListTest::Cols(int y, int x1, int x2) {
    // Columns count from 1 and both ends are included: 21 to 22 becomes substr(20, 2).
    return ScreenRowText(y).substr(x1 - 1, x2 - x1 + 1);
}
