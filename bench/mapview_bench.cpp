// Benchmark of one map redraw (reading the two record files and drawing them) of the largest
// level of freedoom2.wad, beside a bare loop that reads the same records and draws plain lines.
// "mapview_bench --png FILE [IWAD LEVEL]" writes the level at the fit zoom as a PNG instead.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/programstate.h"
#include "core/wadtable.h"
#include "mapview/mapdraw.h"
#include "mapview/mapextract.h"
#include "mapview/viewmap.h"
#include "platform/dospath.h"
#include "platform/graphics.h"
#include "platform/graphicspng.h"
#include "platform/graphicspresenter.h"
#include "wadfile/waddirectory.h"

namespace fs = std::filesystem;

static std::string GameDir;

// A game directory holding the IWAD as LEVEL.WAD; the level extracted into its data directory.
// The view of the prepared level.
static MapViewState View;

static void Prepare(const std::string& iwad, uint8_t mode, uint8_t first, uint8_t second) {
    GameDir = (fs::temp_directory_path() / ("tw-mapbench-" + std::to_string(getpid()))).string();
    fs::create_directories(GameDir + "/tw.dat");
    fs::create_directories(GameDir + "/tw2.dat");
    fs::remove(GameDir + "/level.wad");
    fs::create_symlink(iwad, GameDir + "/level.wad");
    fs::current_path(GameDir);
    SetGameDirectory(GameDir);
    GameMode = mode;
    BaseName = mode == 2 ? "TW2" : "TW";
    WadTable[2].FileName.Set("LEVEL");
    ExtractMapLines(2, first, second, View);
    ExtractMapThings(2, first, second, 4, 1, View);
    ResetMapView(View);
}

// The DOOM II map with the most linedefs.
static uint8_t LargestMap(const std::string& iwad) {
    std::vector<LumpEntry> entries;
    GameMode = 2;
    ReadWadDirectory(HostToDosPath(iwad), entries);
    uint8_t best = 1, map = 0;
    int32_t most = 0;
    for (const LumpEntry& e : entries) {
        std::string name(e.Name, 8);
        if (name.compare(0, 3, "MAP") == 0) map = static_cast<uint8_t>(std::atoi(name.c_str() + 3));
        if (name.compare(0, 8, "LINEDEFS") == 0 && e.Size > most) {
            most = e.Size;
            best = map;
        }
    }
    return best;
}

static void BM_DrawMap(benchmark::State& state) {
    for (auto _ : state) {
        ClearGraphics();
        DrawMap(View);
        benchmark::DoNotOptimize(Graphics.Pixels[0][0]);
    }
}

// The same records read with stdio and drawn as plain lines and pixels in one colour.
static void BM_BareLoop(benchmark::State& state) {
    std::string lines = GameDir + "/tw2.dat/mapview.tw2",
                things = GameDir + "/tw2.dat/mapthing.tw2";
    std::vector<uint8_t> bytes(1 << 22);
    for (auto _ : state) {
        ClearGraphics();
        SetDrawColour(4);
        FILE* f = std::fopen(lines.c_str(), "rb");
        size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        for (size_t at = 0; at + 24 <= n; at += 24) {
            int32_t v[4];
            std::memcpy(v, &bytes[at], 16);
            DrawLine(v[0] / View.ZoomDivisor, v[1] / View.ZoomDivisor, v[2] / View.ZoomDivisor,
                     v[3] / View.ZoomDivisor);
        }
        f = std::fopen(things.c_str(), "rb");
        n = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        for (size_t at = 0; at + 16 <= n; at += 16) {
            int32_t v[2];
            std::memcpy(v, &bytes[at], 8);
            PutPixel(v[0] / View.ZoomDivisor, v[1] / View.ZoomDivisor, 12);
        }
        benchmark::DoNotOptimize(Graphics.Pixels[0][0]);
    }
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--png") == 0) {
        std::string iwad = argc >= 4 ? argv[3] : "/usr/share/games/doom/freedoom1.wad";
        std::string level = argc >= 5 ? argv[4] : "E1M1";
        bool doom2 = level.compare(0, 3, "MAP") == 0;
        uint8_t first = static_cast<uint8_t>(doom2 ? std::atoi(level.c_str() + 3) : level[1] - '0');
        uint8_t second = static_cast<uint8_t>(doom2 ? 0 : level[3] - '0');
        std::string out = fs::absolute(argv[2]).string();
        Prepare(fs::absolute(iwad).string(), doom2 ? 2 : 1, first, second);
        ClearGraphics();
        DrawMap(View);
        bool ok = WriteGraphicsPng(Graphics, out);
        fs::remove_all(GameDir);
        std::printf("%s %s at divisor %d: %s\n", iwad.c_str(), level.c_str(), View.FitDivisor,
                    ok ? out.c_str() : "not written");
        return ok ? 0 : 1;
    }
    std::string iwad = "/usr/share/games/doom/freedoom2.wad";
    uint8_t map = LargestMap(iwad);
    Prepare(iwad, 2, map, 0);
    std::printf("MAP%02d of %s, fit divisor %d\n", map, iwad.c_str(), View.FitDivisor);
    benchmark::RegisterBenchmark("DrawMap", BM_DrawMap)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BareLoop", BM_BareLoop)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    fs::remove_all(GameDir);
    return 0;
}
