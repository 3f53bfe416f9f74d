// Launching a game: the response file, the run batch and the return record; ends the program.
#include "launch/launchgame.h"

#include <cstdint>
#include <string>
#include <vector>

#include "archive/wadfiles.h"
#include "archive/zipcommands.h"
#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/datafiles.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/returnrecord.h"
#include "core/runexternal.h"
#include "core/wadtable.h"
#include "launch/engines.h"
#include "launch/networkoptions.h"
#include "platform/asciicase.h"
#include "platform/console.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/screen.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/datetime.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

std::string Num(int n) {
    return IntToText(n);
}

// The -FILE line: the played WAD, then every tagged (or auto-loaded group 255) WAD that is in
// the game directory, unpacking the packed ones first. A loose WAD is given where it lies.
std::string FileList(int index) {
    std::string list;
    if (index > 1) list = "-FILE " + WadFileToRead(index);
    for (int e = 2; e <= CountWads(); e++) {
        if (e == index) continue;
        const WadRecord& r = WadTable[e];
        if (r.Tagged != 1 && !(r.Group == 255 && Config.AutoLoad == 1)) continue;
        std::string wad = r.FileName.Get() + ".WAD";
        // A name no directory search would show never reaches a command or parameter line.
        if (!IsCommandSafeName(wad)) continue;
        if (!FileExists(wad) && IsCommandSafeRecord(e) && FileExists(WadArchiveName(e))) {
            ShowStatus("UnZIPing " + wad, StatusAfter::Continue);
            RunZipCommand(UnzipWadCommand(e));
            // Listed only when the unpacking produced it, as when preparing a WAD.
            if (FileExists(wad)) AddToDeleteList(wad);
        }
        if (!FileExists(wad) && IsLooseWad(e)) wad = LooseWadName(e);
        if (!FileExists(wad)) continue;
        if (list.find("-FILE") == std::string::npos) list += "-FILE";
        list += " " + wad;
    }
    return list;
}

// The words of the user's DOOM parameters split into the patch files named after -DEH or
// -BEX and the other words, in order; hadOption tells whether either option was there.
void SplitPatchOptions(const std::string& params, std::vector<std::string>& patches,
                       std::string& rest, bool& hadOption) {
    bool inList = false;
    hadOption = false;
    size_t at = 0;
    while (at < params.size()) {
        size_t start = params.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        size_t end = params.find(' ', start);
        if (end == std::string::npos) end = params.size();
        std::string word = params.substr(start, end - start);
        at = end;
        std::string upper = AsciiUpper(word);
        if (upper == "-DEH" || upper == "-BEX") {
            inList = hadOption = true;
            continue;
        }
        if (inList && word[0] != '-' && word[0] != '@') {
            patches.push_back(word);
            continue;
        }
        inList = false;
        rest += (rest.empty() ? "" : " ") + word;
    }
}

// The parameter lines of the response file, in their fixed order.
std::vector<std::string> ResponseLines(int index) {
    const ConfigRecord& c = Config;
    std::vector<std::string> lines;
    auto add = [&lines](bool condition, const std::string& line) {
        if (condition) lines.push_back(line);
    };
    bool warp = WarpEpisode != 0 && LoadGameSlot == 6;
    add(warp, DoomIIMode() ? "-WARP " + Num(WarpEpisode)
                           : "-WARP " + Num(WarpEpisode) + " " + Num(WarpMission));
    add(warp, "-SKILL " + Num(c.SkillLevel));
    add(c.DevParm == 1, "-DEVPARM");
    add(c.Monsters == 0, "-NOMONSTERS");
    add(c.Monsters == 2, "-RESPAWN");
    add(c.FastMonsters == 1, "-FAST");
    add(c.Sound == 0, "-NOSFX");
    add(c.Music == 0, "-NOMUSIC");
    add(c.GameType == 1, "-NODES " + Num(c.NumPlayers));
    add(c.GameType == 1 && c.IPXSocket != 0, "-PORT " + Num(c.IPXSocket));
    add(c.GameType == 2 || c.GameType == 3, "-COM" + Num(c.ComPort));
    add(c.GameType == 2 && c.CallType == 0, "-ANSWER");
    add(c.GameType == 2 && c.CallType == 1, "-DIAL " + c.DialPrefix + c.PhoneNum);
    bool network = c.GameType != 0;
    add(network && c.PlayType != 0, "-DEATHMATCH");
    add(network && c.PlayType == 2, "-ALTDEATH");
    add(network && c.PlayType != 0 && c.Timer != 0, "-TIMER " + Num(c.Timer));
    add(LoadGameSlot < 6, "-LOADGAME " + Num(LoadGameSlot));
    bool demo = !DemoFileName.empty();
    add(demo && DemoMode == 1 && LoadGameSlot == 6, "-RECORD " + DemoFileName);
    add(demo && DemoMode == 1 && LoadGameSlot < 6,
        "-RECORDFROM " + Num(LoadGameSlot) + " " + DemoFileName);
    add(demo && DemoMode == 2, "-PLAYDEMO " + DemoFileName);
    add(demo && c.MaxDemo != 0, "-MAXDEMO " + Num(c.MaxDemo));
    add(c.Turbo != 0, "-TURBO " + Num(c.Turbo));
    std::string files = FileList(index);
    add(!files.empty(), files);
    // Engines read only the first -DEH option: the WAD's patch and those of the user's
    // parameters share one list, the WAD's first.
    std::string doomParam = c.DoomParam;
    std::string patch = WadPatchFile(index);
    if (!patch.empty()) {
        std::vector<std::string> userPatches;
        std::string rest;
        bool hadOption = false;
        SplitPatchOptions(c.DoomParam, userPatches, rest, hadOption);
        std::string line = "-DEH " + patch;
        for (const std::string& p : userPatches) line += " " + p;
        add(true, line);
        if (hadOption) doomParam = rest;
    }
    add(!doomParam.empty(), doomParam);
    std::string driverParam;
    switch (c.GameType) {
    case 1: driverParam = c.IPXParam; break;
    case 2: driverParam = c.ModParam; break;
    case 3: driverParam = c.SerParam; break;
    case 4: driverParam = c.TCPParam; break;
    default: break;
    }
    add(!driverParam.empty(), driverParam);
    return lines;
}

void WriteTextFile(const std::string& name, const std::vector<std::string>& lines) {
    DosFile file;
    CheckDos(DosCreate(name, file), name);
    for (const std::string& line : lines) CheckDos(DosWriteLine(file, line), name);
    CheckDos(DosClose(file), name);
}

// " @" + the response file, and for TCP/IP the node number and the other nodes' addresses.
std::string CommandTail() {
    std::string tail = " @" + ResponseFileName();
    if (Config.GameType != 4) return tail;
    tail += " -NET " + Num(Config.TCPNodeNum);
    for (int i = 1; i <= 4; i++)
        if (i != Config.TCPNodeNum && !Config.TCPPlayer[i - 1].empty())
            tail += " " + Config.TCPPlayer[i - 1];
    return tail;
}

// The game itself or the network driver that starts it.
std::string ProgramToStart() {
    switch (Config.GameType) {
    case 1: return Config.IPXDriver;
    case 2: return Config.ModemDriver;
    case 3: return Config.SerialDriver;
    case 4: return Config.TCPDriver;
    default: return GameProgram;
    }
}

// The node addresses go on the run batch's command line: each must be an address and
// nothing else. A bad one refuses the launch (leaving it out would renumber the nodes).
bool NodeAddressesValid() {
    if (Config.GameType != 4) return true;
    for (int i = 1; i <= 4; i++) {
        const std::string& address = Config.TCPPlayer[i - 1];
        if (i == Config.TCPNodeNum || address.empty() || IsNetworkAddress(address)) continue;
        int h = SaveScreen();
        ShowStatus("Node #" + Num(i) + " Address (TCPPlayer" + Num(i) + ") Is Not Valid",
                   StatusAfter::WaitForKey);
        RestoreScreen(h, true);
        return false;
    }
    return true;
}

} // namespace

void LaunchGame(int index, bool joinPublished) {
    if (!NodeAddressesValid()) return;
    std::string fileName = WadTable[index].FileName.Get();
    // A "not a play" file, engine report or join file left by an earlier launch must not speak
    // for this one.
    DeleteFile(NoPlayFileName());
    DeleteFile(EngineStatsFileName());
    DeleteFile(JoinFileName());
    if (joinPublished) WriteTextFile(JoinFileName(), {"Join the game published by auto-sync"});
    WriteLaunchEngine(index);
    WriteTextFile(ResponseFileName(), ResponseLines(index));
    std::string tail = CommandTail();
    SetBackground(0);
    SetTextMode(false);
    ClearScreen();
    std::string program = ProgramToStart();
    RunHook(fileName, ".IN");
    RunHook("ALL", ".IN");
    int32_t start = NowStamp();
    WriteTextFile("TWRUN.BAT", {"@ECHO OFF", "ECHO | " + program + tail,
                                "TW.BAT /" + Num(GameMode) + " /RETURN"});
    WriteReturnRecord(fileName, start);
    Config.LastWad = fileName.substr(0, 8);
    WriteConfig();
    HostExit(255);
}
