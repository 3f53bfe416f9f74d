// The engine for each WAD: what each engine plays, Automatic, the compatibility level, the
// choice file and its pick list on Game Options (Alt-G), the engine file of a launch and
// Alt-P removing the choice with the record.
#include "launch/engines.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/listcursor.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "database/deletepack.h"
#include "launch/gameoptions.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/headless.h"
#include "startup/startup.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "support/wadfixture.h"
#include "ui/textwindow.h"

namespace fs = std::filesystem;

namespace {

std::string LE16(uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// A PWAD whose MAP01/E1M1 has one line of the given type, plus the extra lumps.
std::string WadWithLine(uint16_t type, const std::vector<FixtureLump>& extra = {}) {
    std::string line = LE16(0) + LE16(1) + LE16(1) + LE16(type) + LE16(0) + LE16(0) + LE16(0xFFFF);
    std::vector<FixtureLump> lumps = {
        {"E1M1", ""}, {"THINGS", ThingBytes(0, 0, 0, 1, 7)}, {"LINEDEFS", line}};
    lumps.insert(lumps.end(), extra.begin(), extra.end());
    return BuildWad(lumps);
}

class EnginesTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        SetConfigDefaults();
        SetUpMode(1);
        WadTable[1].FileName.Set("DOOM");
        WadTable[2].FileName.Set("BOOMMAP");
        WadTable[3].FileName.Set("PLAIN");
        WadTable[4].FileName.Set("UMAP");
        WriteHostFile(Host("DOOM.WAD"), BuildWad({{"E1M1", ""}, {"TEXTMAP", ""}}, "IWAD"));
        WriteHostFile(Host("BOOMMAP.WAD"), WadWithLine(244));
        WriteHostFile(Host("PLAIN.WAD"), WadWithLine(1));
        WriteHostFile(Host("UMAP.WAD"), WadWithLine(1, {{"UMAPINFO", "map E1M1 {}"}}));
        Install({"chocolate-doom", "woof", "dsda-doom"});
    }
    // Makes exactly the named engines installed, through their environment variables.
    void Install(const std::vector<std::string>& names) {
        WriteHostFile(Host("bin/engine"), "#!/bin/sh\n");
        fs::permissions(Host("bin/engine"), fs::perms::owner_all);
        for (const EngineEntry& e : EngineTable) {
            bool on = std::find(names.begin(), names.end(), e.Name) != names.end();
            Vars.emplace_back(std::make_unique<ScopedEnv>(e.EnvVar, on ? Host("bin/engine").c_str()
                                                                       : Host("bin/none").c_str()));
        }
    }
    std::vector<std::unique_ptr<ScopedEnv>> Vars;
};

TEST_F(EnginesTest, WhatEachEnginePlays) {
    struct Case {
        uint8_t Format;
        bool Umapinfo;
        bool Iwad;
        const char* Players; // initials of the engines that play it, in table order
    };
    const Case cases[] = {
        {FormatVanilla, false, false, "CcWD"},    {FormatLimitRemoving, false, false, "C-WD"},
        {FormatBoom, false, false, "--WD"},       {FormatMbf21, false, false, "--WD"},
        {FormatVanilla, true, false, "--WD"},     {FormatHexen, false, false, "---D"},
        {FormatUnplayable, false, false, "----"}, {FormatUnplayable, false, true, "CcWD"},
    };
    const char initials[] = {'C', 'c', 'W', 'D'};
    for (const Case& c : cases) {
        WadNeeds needs;
        needs.Format = c.Format;
        needs.Umapinfo = c.Umapinfo;
        std::string players;
        for (int i = 0; i < EngineCount; i++)
            players += EnginePlays(EngineTable[i], needs, c.Iwad) ? initials[i] : '-';
        EXPECT_EQ(players, c.Players) << FormatName(c.Format) << c.Umapinfo << c.Iwad;
    }
}

// What a launch starts for each choice: Automatic takes the first installed engine that plays
// the WAD (crispy-doom is not installed here), the level is preset from what the WAD needs.
TEST_F(EnginesTest, ResolvesTheChoiceOfEachWad) {
    struct Case {
        int Index;
        EngineChoice Choice;
        const char* Engine;
        const char* Complevel;
    };
    const Case cases[] = {
        {3, {"", ""}, "", ""},
        {3, {"AUTOMATIC", ""}, "chocolate-doom", ""},
        {2, {"AUTOMATIC", ""}, "woof", "boom"},
        {4, {"AUTOMATIC", ""}, "woof", "vanilla"},
        {2, {"dsda-doom", "none"}, "dsda-doom", ""},
        {2, {"dsda-doom", "mbf21"}, "dsda-doom", "mbf21"},
        {2, {"chocolate-doom", "boom"}, "chocolate-doom", ""}, // it takes no level
        {1, {"AUTOMATIC", ""}, "chocolate-doom", ""},          // an IWAD: every engine plays it
        {3, {"frobnicator", ""}, "", ""},                      // no engine of ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Index) + " " + c.Choice.Engine);
        std::string name = WadTable[c.Index].FileName.Get();
        WriteHostFile(Host("tw.dat/" + name + ".ENG"),
                      "Engine=" + c.Choice.Engine + "\r\nComplevel=" + c.Choice.Complevel + "\r\n");
        std::string engine, complevel;
        ResolveEngine(c.Index, engine, complevel);
        EXPECT_EQ(engine, c.Engine);
        EXPECT_EQ(complevel, c.Complevel);
        WriteLaunchEngine(c.Index);
        if (*c.Engine) {
            EXPECT_EQ(ReadHostFile(Host("tw.dat/engine.tw")),
                      std::string("Engine=") + c.Engine + "\r\nComplevel=" + c.Complevel + "\r\n");
        } else {
            EXPECT_FALSE(fs::exists(Host("tw.dat/engine.tw")));
        }
    }
    // A WAD with a COMPLVL lump states its own level: none is passed.
    WriteHostFile(Host("BOOMMAP.WAD"), WadWithLine(244, {{"COMPLVL", "mbf"}}));
    WriteHostFile(Host("tw.dat/BOOMMAP.ENG"), "Engine=woof\r\n");
    std::string engine, complevel;
    ResolveEngine(2, engine, complevel);
    EXPECT_EQ(engine, "woof");
    EXPECT_EQ(complevel, "");
    // Nothing installed plays it: the adapter's own engine.
    Vars.clear();
    Install({"chocolate-doom"});
    WriteHostFile(Host("tw.dat/BOOMMAP.ENG"), "Engine=AUTOMATIC\r\n");
    ResolveEngine(2, engine, complevel);
    EXPECT_EQ(engine, "");
}

// Alt-G on Game Options: the list shows what the WAD needs and the installed engines with
// whether each plays it; the choice (and for woof its level) is kept in the WAD's .ENG file.
TEST_F(EnginesTest, AltGOnGameOptionsKeepsTheChoice) {
    Config.AutoLoadSG = 0;
    ScriptExtended(34); // Alt-G
    ScriptKey(27);      // leaves the pick list: nothing chosen
    ScriptExtended(34);
    EXPECT_THROW(GameOptions(2, false), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(5).find("BOOMMAP.WAD Needs: Boom"), std::string::npos)
        << ScreenRowText(5);
    EXPECT_NE(ScreenRowText(6).find("linedef type 244 (E1M1)"), std::string::npos);
    const char* rows[] = {"<NONE>: DOOM.EXE's Own", "Automatic: woof",
                          "chocolate-doom: Cannot Play It", "woof: Plays It",
                          "dsda-doom: Plays It"};
    for (int i = 0; i < 5; i++)
        EXPECT_NE(ScreenRowText(11 + i).find(rows[i]), std::string::npos) << ScreenRowText(11 + i);
    EXPECT_FALSE(fs::exists(Host("tw.dat/BOOMMAP.ENG")));

    // woof (the fourth row), then the level "mbf" (the fifth row of that list).
    SetKeyScript({});
    ScriptExtended(34);
    for (int i = 0; i < 3; i++) ScriptExtended(80);
    ScriptKey(13);
    for (int i = 0; i < 4; i++) ScriptExtended(80);
    ScriptKey(13);
    EXPECT_THROW(GameOptions(2, false), KeyScriptEnded);
    EXPECT_EQ(ReadHostFile(Host("tw.dat/boommap.eng")), "Engine=woof\r\nComplevel=mbf\r\n");
    EngineChoice choice = ReadEngineChoice("BOOMMAP");
    EXPECT_EQ(choice.Engine, "woof");
    EXPECT_EQ(choice.Complevel, "mbf");

    // <NONE> removes the choice.
    SetKeyScript({});
    ScriptExtended(34);
    ScriptExtended(72);
    ScriptExtended(72);
    ScriptExtended(72);
    ScriptKey(13);
    EXPECT_THROW(GameOptions(2, false), KeyScriptEnded);
    EXPECT_FALSE(fs::exists(Host("tw.dat/boommap.eng")));
}

// Alt-P removes a packed WAD's engine choice with its saved games and notes.
TEST_F(EnginesTest, PackingRemovesTheChoice) {
    WriteHostFile(Host("tw.dat/BOOMMAP.ENG"), "Engine=woof\r\n");
    WriteHostFile(Host("tw.dat/PLAIN.ENG"), "Engine=woof\r\n");
    WadTable[2].Deleted = 1;
    SaveDatabase(false);
    ScriptText("Y");
    ListCursor cursor;
    PackDatabase(cursor);
    EXPECT_FALSE(fs::exists(Host("tw.dat/BOOMMAP.ENG")));
    EXPECT_TRUE(fs::exists(Host("tw.dat/PLAIN.ENG")));
}

} // namespace
