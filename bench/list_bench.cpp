// Benchmarks of the WAD list: a page change over 749 archives and a full data directory
// against the bare stat() calls of that page, and Space with and without the tag sort
// against a bare rewrite of the database. "list_bench --setup DIR COUNT" makes a game
// directory with COUNT WADs (slot 1 and COUNT - 1 add-ons) for timing whole runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/listcursor.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "mainscreen/mainkeys.h"
#include "mainscreen/wadlist.h"
#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "platform/pckeys.h"
#include "platform/screen.h"

namespace fs = std::filesystem;

namespace {

// Slot i's add-on name: W0002 ... W0750.
std::string AddOnName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "W%04d", slot);
    return name;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

void Touch(const std::string& path, const std::string& bytes = "") {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A game directory as a long-used installation has it: the game, 749 archives in the WAD
// path and a saved-game archive and notes per WAD in the data directory, all in lower case
// (the spelling the program and its tools create, so every test needs the case-insensitive
// lookup), plus the database and the configuration. The unpacked WADs are missing.
void MakeGameDir(const std::string& dir, int count) {
    fs::create_directories(dir + "/tw.dat");
    fs::create_directories(dir + "/wads");
    Touch(dir + "/DOOM.EXE", "#!/bin/sh\n");
    fs::permissions(dir + "/DOOM.EXE", fs::perms::owner_all);
    Touch(dir + "/DOOM.WAD", "IWAD");
    for (int slot = 2; slot <= count; slot++) {
        std::string name = Lower(AddOnName(slot));
        Touch(dir + "/wads/" + name + ".zip", "PK");
        Touch(dir + "/tw.dat/" + name + ".sav", "PK");
        Touch(dir + "/tw.dat/" + name + ".not", "notes");
    }
    SetGameDirectory(dir);
    if (chdir(dir.c_str()) != 0) std::exit(2);
    BaseName = "TW";
    GameMode = 1;
    SetConfigDefaults();
    Config.WADPath = "C:\\WADS\\";
    Config.INOUTPath = "C:\\";
    Config.LastWad = "DOOM";
    SetIwadEntry(WadTable[1]);
    for (int slot = 2; slot <= count; slot++) {
        WadRecord& r = WadTable[slot];
        ClearSlot(slot);
        r.FileName.Set(AddOnName(slot));
        r.Description.Set("Add-on number " + std::to_string(slot));
        r.Flags.Set("S---");
        r.Group = 1;
        r.EpisodeMission.Set("E1M1");
    }
    if (count < MaxWads) ClearSlot(count + 1);
    WriteConfig();
    SaveDatabase(false);
}

// The benchmark's own game directory, made once; the listings of directories changed less
// than two seconds ago are read again at each use, so the run waits until they have aged.
const std::string& BenchGameDir() {
    static std::string dir;
    if (dir.empty()) {
        char templ[] = "/tmp/tw-listbench-XXXXXX";
        if (!mkdtemp(templ)) std::exit(2);
        dir = templ;
        MakeGameDir(dir, MaxWads);
        std::this_thread::sleep_for(std::chrono::milliseconds(2200));
        SetTextMode(false);
        BottomRow = 24;
        DisplayMode = 0;
    }
    return dir;
}

// The host paths of the four file-state tests of page's rows, as they are spelt on disk.
std::vector<std::string> PageStatPaths(const std::string& dir, int page) {
    std::vector<std::string> paths;
    int size = PageSize();
    for (int slot = (page - 1) * size + 1; slot <= page * size && slot <= CountWads(); slot++) {
        std::string name = Lower(WadTable[slot].FileName.Get());
        paths.push_back(dir + "/wads/" + name + ".zip");
        paths.push_back(dir + "/" + name + ".wad");
        paths.push_back(dir + "/tw.dat/" + name + ".sav");
        paths.push_back(dir + "/tw.dat/" + name + ".not");
    }
    return paths;
}

// One page change: the rows of the next page drawn, file-state letters and all.
void BM_PageDraw(benchmark::State& state) {
    BenchGameDir();
    int pages = PageCountOf(CountWads());
    uint8_t page = 1, row = 4;
    uint16_t index = 1;
    for (auto _ : state) {
        page = static_cast<uint8_t>(page % pages + 1);
        DrawListPage(page, row, index);
        benchmark::DoNotOptimize(Screen.Cells);
    }
}
BENCHMARK(BM_PageDraw)->Unit(benchmark::kMicrosecond);

// The first page drawn after a child program ran: every listing is read again.
void BM_PageDrawAfterChildProgram(benchmark::State& state) {
    BenchGameDir();
    int pages = PageCountOf(CountWads());
    uint8_t page = 1, row = 4;
    uint16_t index = 1;
    for (auto _ : state) {
        DosForgetListings();
        page = static_cast<uint8_t>(page % pages + 1);
        DrawListPage(page, row, index);
        benchmark::DoNotOptimize(Screen.Cells);
    }
}
BENCHMARK(BM_PageDrawAfterChildProgram)->Unit(benchmark::kMicrosecond);

// The floor: only the stat() calls of the same pages, with the spellings known in advance.
void BM_PageStatFloor(benchmark::State& state) {
    const std::string& dir = BenchGameDir();
    int pages = PageCountOf(CountWads());
    std::vector<std::vector<std::string>> paths;
    for (int page = 1; page <= pages; page++) paths.push_back(PageStatPaths(dir, page));
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % pages;
        int found = 0;
        for (const std::string& p : paths[page]) {
            struct stat st;
            found += stat(p.c_str(), &st) == 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PageStatFloor)->Unit(benchmark::kMicrosecond);

// Space on the list: the tag saved in place, or, with the tag in the sort fields, the table
// re-sorted and the whole database rewritten (with its flush to disk).
void SpaceOnTheList(benchmark::State& state, const char* sortFields) {
    BenchGameDir();
    Config.SortFields = sortFields;
    Config.StickyCursor = 0;
    MainLoopState s;
    s.Cursor.CursorIndex = 300;
    for (auto _ : state) DispatchMainKey(s, {false, KeySpace});
    Config.SortFields = "GF ";
}
void BM_SpaceWithoutTagSort(benchmark::State& state) {
    SpaceOnTheList(state, "GF ");
}
void BM_SpaceWithTagSort(benchmark::State& state) {
    SpaceOnTheList(state, "1GF");
}
BENCHMARK(BM_SpaceWithoutTagSort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceWithTagSort)->Unit(benchmark::kMicrosecond);

// The floor of a rewrite: the database's bytes written whole beside it and renamed over it
// after a flush to disk, with nothing else done.
void BM_DatabaseWriteAndFsync(benchmark::State& state) {
    const std::string& dir = BenchGameDir();
    std::string path = dir + "/tw.dat/waddata.tw", temp = path + ".new";
    std::string saved;
    {
        std::ifstream in(path, std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (auto _ : state) {
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, saved.data(), saved.size()) != static_cast<ssize_t>(saved.size()) ||
            fsync(fd) != 0 || close(fd) != 0 || rename(temp.c_str(), path.c_str()) != 0)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_DatabaseWriteAndFsync)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--setup") == 0) {
        int count = std::atoi(argv[3]);
        if (count < 1 || count > MaxWads) return 2;
        MakeGameDir(argv[2], count);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string& dir = BenchGameDir();
    if (chdir("/") == 0) fs::remove_all(dir);
    return 0;
}
