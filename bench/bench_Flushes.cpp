// Format runs in place without backups over one folder of N modules.
//
// BM_FormatRunFlushes: the flushes to the disk, and the run's time against
// the same run with every flush skipped. Each new file is flushed before its
// name points at it, and the folder once at the run's end: N + 1 flushes,
// where a flush of the folder after every file made 2N.
//
// BM_FormatRunPerFile: processor time per file over 500 to 4,000 modules in
// one folder, every flush skipped so that the disk's own speed does not hide
// the run's: the time per file (per_file) should stay flat as the folder
// grows.
//
//   bench_Flushes [--benchmark_filter=...]
// The folder goes under $TMPDIR (else /tmp): point it at the disk to measure.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FolderFlushes.h"
#include "project/FormatRun.h"
#include "project/Project.h"
#include "services/Progress.h"

namespace fs = std::filesystem;

namespace {

std::string Module(int n) {
    const std::string id = std::to_string(n);
    return "Attribute VB_Name = \"M" + id +
           "\"\r\nPublic Sub Run()\r\nDim a, b\r\nIf a Then\r\nx = " + id +
           "\r\nEnd If\r\nEnd Sub\r\n";
}

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "bench-folder-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(mPath, ec);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // count unformatted modules, written afresh.
    std::vector<std::string> Modules(int count) const {
        std::vector<std::string> files;
        for (int n = 0; n < count; ++n) {
            files.push_back((mPath / ("M" + std::to_string(n) + ".bas")).string());
            std::ofstream(files.back(), std::ios::binary | std::ios::trunc) << Module(n);
        }
        return files;
    }

private:
    fs::path mPath;
};

// Arguments: the number of modules, and 1 to flush or 0 to skip every flush.
void BM_FormatRunFlushes(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    const bool flush = state.range(1) != 0;
    Folder folder;
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    project->FormatOptions().Backup(false);
    std::int64_t flushes = 0;
    Kelo::SetFlushHook([&] {
        ++flushes;
        return flush;
    });
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> files = folder.Modules(count);
        flushes = 0;
        state.ResumeTiming();
        Sorvane::Progress progress;
        Sorvane::FormatFiles(*project, files, progress);
    }
    Kelo::SetFlushHook({});
    state.counters["flushes"] = static_cast<double>(flushes);
    state.counters["flushes_per_file"] = static_cast<double>(flushes) / count;
}

// Argument: the number of modules in the folder.
void BM_FormatRunPerFile(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    Folder folder;
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    project->FormatOptions().Backup(false);
    Kelo::SetFlushHook([] { return false; });
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> files = folder.Modules(count);
        state.ResumeTiming();
        Sorvane::Progress progress;
        Sorvane::FormatFiles(*project, files, progress);
    }
    Kelo::SetFlushHook({});
    // Processor seconds of the run per file.
    state.counters["per_file"] = benchmark::Counter(static_cast<double>(count),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_FormatRunFlushes)
    ->ArgsProduct({{100, 1000}, {1, 0}})
    ->ArgNames({"files", "flush"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_FormatRunPerFile)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->ArgName("files")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
