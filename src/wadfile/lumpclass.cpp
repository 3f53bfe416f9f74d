// Lump classification of the WAD Information screen: the name lists and the category tests.
#include "wadfile/lumpclass.h"

#include <vector>

#include "wadfile/waddirectory.h"

// Names whose presence anywhere in a lump name marks a wall graphic (SW18_7 stands twice).
const std::string_view WallList[WallListSize] = {
    "P_START",  "P1_START", "WALL",    "WALL05_2", "W13_1",    "W13_8",    "W13_A",    "W15_4",
    "W15_5",    "W17_1",    "W28_5",   "W28_6",    "W28_7",    "W28_8",    "W31_1",    "W32_1",
    "W32_4",    "W33_5",    "W33_7",   "W33_8",    "W46_37",   "W46_38",   "W46_39",   "W94_1",
    "W111_2",   "W111_3",   "W112_1",  "W112_2",   "W112_3",   "W113_1",   "W113_2",   "W113_3",
    "SW11_1",   "SW11_2",   "SW11_4",  "SW11_5",   "SW12_1",   "SW12_2",   "SW12_4",   "SW12_5",
    "SW19_1",   "SW19_2",   "SW19_3",  "SW19_4",   "SW17_4",   "SW17_5",   "SW17_6",   "SW18_7",
    "SW18_7",   "T14_5",    "AG128_1", "AG128_2",  "AGB128_1", "WLA128_1", "SUPPORT2", "TOMW",
    "STEP",     "EXIT",     "PLAT2_1", "TTALL1_2", "TP2_1",    "TP2_2",    "COMP",     "DOOR",
    "WARN",     "BLIT",     "WLIT",    "NUKEDGE",  "FLAMP",    "TSCRN",    "PS20A0",   "SW1S0",
    "SW1S1",    "SW2S0",    "SW2S1",   "SW3S0",    "SW3S1",    "SW4S0",    "SW4S1",    "P1_END",
    "P2_START", "W64B_1",   "W64B_2",  "W65B_1",   "W65B_2",   "W67_1",    "W67_2",    "W73A_1",
    "W73A_2",   "W73B_1",   "W74A_1",  "W74A_2",   "W74B_1",   "W92_1",    "W92_2",    "W96_1",
    "W96_2",    "W98_1",    "W98_2",   "W99_1",    "W99_2",    "W101_1",   "W101_2",   "W102_1",
    "W102_2",   "W103_1",   "W103_2",  "W104_1",   "W105_1",   "W106_1",   "W107_1",   "W108_1",
    "W108_2",   "W108_3",   "W108_4",  "W109_1",   "W109_2",   "W110_1",   "M1_1",     "W15_6",
    "RIPW15",   "SNAK",     "HELL",    "SPINE",    "SW15_1",   "SW15_3",   "SW15_4",   "SW15_6",
    "SW16_1",   "SW16_2",   "SW16_4",  "SW16_6",   "SW17_1",   "SW17_2",   "SW17_3",   "SW18_5",
    "MWALL",    "T14_3",    "BCRATEL", "BCRATEM",  "BCRATER",  "VGCRATE1", "LADDER16", "SGCRATE2",
    "CYL1_1",   "TP",       "RP",      "SW2_1",    "SW2_2",    "SW2_3",    "SW2_4",    "SW2_5",
    "SW2_6",    "SW2_7",    "SW2_8",   "DUCT1",    "PS15A0",   "PS18A0",   "P2_END",
};

// Names that mark a floor graphic.
const std::string_view FloorList[FloorListSize] = {
    "F_START", "F1_START", "FLOOR",  "STEP",   "TLITE",  "MFLR8_1",  "DEM",    "CEIL",
    "FLAT",    "CONS",     "NUKAGE", "F_SKY1", "F1_END", "F2_START", "SFLR",   "GATE",
    "FWATER",  "LAVA",     "DEM1",   "MFLR",   "BLOOD",  "CRATOP",   "F2_END", "F_END",
};

// Names that mark a thing or monster graphic.
const std::string_view ThingList[ThingListSize] = {
    "S_START", "CHGG",   "CHGF",   "SAW",    "PISG",   "PISF",   "PBUL",   "PSHE",   "BAL",
    "PUFF",    "BLUD",   "MISL",   "TFOG",   "PUNG",   "MISG",   "MISF",   "MISLA",  "SHTG",
    "SHTF",    "PLS",    "BFG",    "BFS",    "BFE",    "SARG",   "TROO",   "BOSS",   "PLAY",
    "POSS",    "SPOS",   "SKUL",   "HEAD",   "CYBR",   "SPID",   "POL5A0", "CANDA0", "CBRAA0",
    "SHOTA0",  "MGUNA0", "LAUNA0", "CSAWA0", "CLIPA0", "SHELA0", "ROCKA0", "STIMA0", "MEDIA0",
    "ARM",     "BAR",    "COLUA0", "BPAKA0", "BROKA0", "AMMOA0", "SBOXA0", "ELECA0", "BKEYA0",
    "BKEYB0",  "YKEYA0", "YKEYB0", "RKEYA0", "RKEYB0", "SUITA0", "PVIS",   "BEXP",   "PMAP",
    "PINS",    "BON",    "SOUL",   "TRED",   "POL",    "COL",    "FSKU",   "CEYE",   "TRE1A0",
    "SMITA0",  "SMT2A0", "BSKU",   "RSKU",   "YSKU",   "TRE2A0", "PLASA0", "BFUGA0", "CELL",
    "PSTRA0",  "GOR",    "TGRN",   "TBLU",   "SMRT",   "SMBT",   "SMGT",   "PINV",   "S_END",
};

// Prefixes of other graphics, tested in this order.
static const std::string_view OtherPrefixes[] = {"VICTORY2", "PFUB1", "PFUB2", "ST", "WI", "BRDR_"};

// A name list grouped by first character, so that a substring test only compares the
// entries that can start at each position of the name.
struct NameListIndex {
    // Indexed by the character's value as an unsigned byte. The views point at the lists' string
    // literals, so no text is copied.
    std::vector<std::string_view> ByFirst[256];
};

// Entries keep their list order within a bucket, and one that stands twice is stored twice, which
// costs a comparison but changes no result. An entry must not be empty, since its first character
// picks the bucket.
static NameListIndex MakeIndex(const std::string_view* list, int count) {
    NameListIndex index;
    for (int i = 0; i < count; i++)
        index.ByFirst[static_cast<uint8_t>(list[i][0])].push_back(list[i]);
    return index;
}

// True when any entry of the indexed list occurs in name.
static bool ContainsAny(std::string_view name, const NameListIndex& index) {
    // Each position is compared only with the bucket of its own character: for SW1S0 the entries
    // starting with S at position 0, then those starting with W at position 1. The NULs that fill
    // a short lump name find an empty bucket.
    for (size_t pos = 0; pos < name.size(); pos++) {
        std::string_view rest = name.substr(pos);
        for (std::string_view entry : index.ByFirst[static_cast<uint8_t>(name[pos])])
            if (rest.starts_with(entry)) return true;
    }
    return false;
}

// The first test that succeeds decides, so the order is part of the result. STEP stands in both
// the wall and the floor list, which makes STEP1 a wall. F_SKY1 is a floor entry and stops there,
// while SKY1 passes the earlier tests and reaches the sky test at the end.
int LumpCategoryOf(std::string_view name) {
    // The three indexes are built once, on the first call, and kept for the rest of the run.
    static const NameListIndex walls = MakeIndex(WallList, WallListSize);
    static const NameListIndex floors = MakeIndex(FloorList, FloorListSize);
    static const NameListIndex things = MakeIndex(ThingList, ThingListSize);
    if (ContainsAny(name, walls)) return CatWallGraphics;
    if (ContainsAny(name, floors)) return CatFloorGraphics;
    if (ContainsAny(name, things)) return CatThingGraphics;
    for (std::string_view prefix : OtherPrefixes)
        if (NameBegins(name, prefix)) return CatOtherGraphics;
    if (NameBegins(name, "GENMIDI") || NameBegins(name, "D_")) return CatMusic;
    if (NameBegins(name, "DP") || NameBegins(name, "DS")) return CatSoundEffects;
    if (NameContains(name, "TITLEPIC")) return CatTitlePicture;
    if (NameContains(name, "SKY")) return CatSkyGraphics;
    return CatNone;
}

void ClearWadContents(WadContents& contents) {
    // Assigning a fresh value resets through the member initializers, so a field added to
    // WadContents with an initializer is cleared without a change here.
    contents = WadContents{};
}

void ClassifyLump(uint8_t gameMode, WadContents& contents, std::string_view name) {
    // The result is not used: a name that marks a level still goes through the tests below.
    MarkLevel(gameMode, contents.Levels, name);
    // Demos must be taken out before the category tests: DEMO1 contains the floor entry DEM and
    // would otherwise set the floor flag. The return applies even when the list is full.
    if (NameBegins(name, "DEMO")) {
        // An addition is at most two characters, a comma and the number, so a list of 253 may
        // still grow to 255. Lumps DEMO1 and DEMO3 give "1,3"; a repeated demo lump is listed
        // again.
        if (contents.DemoList.size() + 2 <= MaxDemoListLength) {
            if (!contents.DemoList.empty()) contents.DemoList += ',';
            // Needs a name of at least five characters, which the eight-character views of
            // LumpName provide.
            contents.DemoList += name[4];
        }
        return;
    }
    int category = LumpCategoryOf(name);
    // CatNone is -1 and must not be used as an index.
    if (category != CatNone) contents.Category[category] = true;
}

void ClassifyWad(uint8_t gameMode, const std::string& path, WadContents& contents) {
    // Cleared before the file is opened, so results of an earlier WAD do not survive a failed
    // open.
    ClearWadContents(contents);
    WalkWadDirectory(path, [&](const LumpEntry& e) {
        ClassifyLump(gameMode, contents, LumpName(e));
        return true;
    });
}

// Works without reading a file. Only the levels of gameMode are marked; the table's other half
// stays clear.
void MarkAllContents(uint8_t gameMode, WadContents& contents) {
    ClearWadContents(contents);
    MarkAllLevels(gameMode, contents.Levels);
    for (bool& flag : contents.Category) flag = true;
    contents.DemoList = "1,2,3";
}
