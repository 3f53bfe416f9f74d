// Benchmarks of the WAD readers over a real IWAD (default Freedoom's DOOM II IWAD).
// "wad_bench --once [host path]" classifies the file once and prints the result, so that a
// whole run can be timed against other tools; otherwise Google Benchmark runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dospath.h"
#include "wadfile/lumpclass.h"
#include "wadfile/waddirectory.h"
#include "wadfile/wadlevels.h"

static std::string WadPath = "/usr/share/games/doom/freedoom2.wad";

static std::string DosWad() {
    return HostToDosPath(WadPath);
}

static void BM_ClassifyWad(benchmark::State& state) {
    std::string wad = DosWad();
    WadContents contents;
    for (auto _ : state) {
        ClassifyWad(DoomIIGame, wad, contents);
        benchmark::DoNotOptimize(contents);
    }
}
BENCHMARK(BM_ClassifyWad)->Unit(benchmark::kMicrosecond);

static void BM_ReadWadDirectory(benchmark::State& state) {
    std::string wad = DosWad();
    std::vector<LumpEntry> entries;
    for (auto _ : state) {
        ReadWadDirectory(wad, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(BM_ReadWadDirectory)->Unit(benchmark::kMicrosecond);

static void BM_WadPlayModes(benchmark::State& state) {
    std::string wad = DosWad();
    for (auto _ : state) benchmark::DoNotOptimize(WadPlayModes(wad));
}
BENCHMARK(BM_WadPlayModes)->Unit(benchmark::kMicrosecond);

// Classifies the file once and prints what the WAD Information screen would show.
static int ClassifyOnce() {
    WadContents contents;
    ClassifyWad(DoomIIGame, DosWad(), contents);
    int maps = 0;
    for (int m = 1; m <= 32; m++) maps += contents.Levels.Map[m];
    std::printf("maps %d demos %s categories", maps,
                contents.DemoList.empty() ? "<NONE>" : contents.DemoList.c_str());
    for (bool flag : contents.Category) std::printf(" %d", flag ? 1 : 0);
    std::printf("\n");
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--once") == 0) {
        if (argc >= 3) WadPath = argv[2];
        return ClassifyOnce();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
