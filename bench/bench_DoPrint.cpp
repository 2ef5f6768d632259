// Time taken by DoPrint::Process to list a 1 MiB module of many procedures
// into a finished file, against DoFormat::Process on the same module with the
// default options (the listing should take at most ten times as long);
// BM_ListingAgainstHighlight lists the module and has Debian's highlight
// write it as RTF, turn about, and reports the listing's time as a ratio of
// highlight's, in wall and in processor time (each at most 0.2); and
// the peak memory of listings of 1,000, 10,000 and 100,000 lines, which must
// stay flat: run each size in a process of its own,
//   bench_DoPrint --benchmark_filter='BM_Peak/1000$'
// and read its peak_kb counter.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "OutputKelo/Document.h"
#include "format/DoFormat.h"
#include "print/CreateDocument.h"
#include "print/DoPrint.h"
#include "print/FontOptions.h"
#include "project/Project.h"
#include "services/Progress.h"

extern char **environ;

namespace {

// One procedure of nine lines with comments, strings, numbers and a date.
std::string Procedure(int n) {
    std::string id = std::to_string(n);
    return "' Sums the first values, procedure " + id + "\r\n" + "Public Function Sum" + id +
           "(ByVal count As Long) As Long\r\n" +
           "    Dim k As Long, total As Long ' running total\r\n" + "    For k = 1 To count\r\n" +
           "        total = total + k * &H10 + 1E3\r\n" + "    Next k\r\n" +
           "    If Now > #1/1/2000# Then Debug.Print \"late: \" & total\r\n" + "    Sum" + id +
           " = total\r\n" + "End Function\r\n";
}

// Writes a module of at most size bytes, or of about lines lines, a
// procedure at a time, so the benchmark itself holds no more than the
// listing does. A module over the size limit would not be listed.
std::int64_t WriteModule(std::ostream &out, std::size_t size, std::size_t lines) {
    std::string head = "Attribute VB_Name = \"Bench\"\r\nOption Explicit\r\n";
    out << head;
    std::size_t written = head.size();
    for (std::size_t n = 1, count = 2; count < lines; ++n, count += 9) {
        std::string next = Procedure(static_cast<int>(n));
        if (written + next.size() > size)
            break;
        out << next;
        written += next.size();
    }
    return static_cast<std::int64_t>(written);
}

class BenchFolder {
public:
    BenchFolder(std::size_t size, std::size_t lines)
        : mPath(std::filesystem::temp_directory_path() /
                ("sorvane-bench-print-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mPath);
        std::ofstream out(Source(), std::ios::binary);
        mSize = WriteModule(out, size, lines);
    }
    ~BenchFolder() { std::filesystem::remove_all(mPath); }
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder &operator=(const BenchFolder &) = delete;

    std::string Source() const { return (mPath / "Bench.bas").string(); }
    std::string Path(const std::string &name) const { return (mPath / name).string(); }
    std::int64_t Size() const { return mSize; }

private:
    std::filesystem::path mPath;
    std::int64_t mSize = 0;
};

// One listing of the module into a finished file.
void PrintListing(const BenchFolder &folder, const std::shared_ptr<Sorvane::Project> &project) {
    Sorvane::DoPrint engine;
    auto document = Sorvane::CreateDocument();
    document->TempPath(folder.Path(""));
    document->Filename(folder.Path("Bench.rtf"));
    Sorvane::AddListingStyleSheet(*document, project->PrintOptions());
    Sorvane::Progress progress;
    engine.Process(folder.Source(), folder.Source(), document, project->PrintOptions(), progress);
    document->Finish();
}

void BM_DoPrint(benchmark::State &state) {
    BenchFolder folder(static_cast<std::size_t>(state.range(0)), SIZE_MAX);
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    for (auto _ : state)
        PrintListing(folder, project);
    state.SetBytesProcessed(state.iterations() * folder.Size());
}

// Seconds a call takes.
template <class Call> double Seconds(Call call) {
    auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor seconds, user and system, of a usage record.
double ProcessorSeconds(const rusage &usage) {
    auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Processor seconds this process spends in a call.
template <class Call> double ProcessorSecondsOf(Call call) {
    rusage before{};
    rusage after{};
    ::getrusage(RUSAGE_SELF, &before);
    call();
    ::getrusage(RUSAGE_SELF, &after);
    return ProcessorSeconds(after) - ProcessorSeconds(before);
}

// highlight writes the module as RTF; false when it cannot run. processor
// receives the processor seconds it took.
bool Highlight(const BenchFolder &folder, double &processor) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string source = folder.Source();
    std::string output = folder.Path("Bench.highlight.rtf");
    const char *argv[] = {"highlight",    "-O", "rtf",          "--syntax=vb", "-i",
                          source.c_str(), "-o", output.c_str(), nullptr};
    pid_t pid = -1;
    int failed = ::posix_spawnp(&pid, "highlight", &actions, nullptr,
                                const_cast<char *const *>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    bool ran = failed == 0 && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    processor = ProcessorSeconds(usage);
    return ran;
}

void BM_ListingAgainstHighlight(benchmark::State &state) {
    BenchFolder folder(static_cast<std::size_t>(state.range(0)), SIZE_MAX);
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    double listing = 0;
    double highlight = 0;
    double listingProcessor = 0;
    double highlightProcessor = 0;
    for (auto _ : state) {
        double took = 0;
        listingProcessor +=
            ProcessorSecondsOf([&] { took = Seconds([&] { PrintListing(folder, project); }); });
        bool ran = true;
        double processor = 0;
        highlight += Seconds([&] { ran = Highlight(folder, processor); });
        if (!ran) {
            state.SkipWithError("highlight did not run");
            return;
        }
        highlightProcessor += processor;
        listing += took;
        state.SetIterationTime(took);
    }
    auto perIteration = [&](double seconds) {
        return seconds * 1000 / static_cast<double>(state.iterations());
    };
    state.counters["listing_ms"] = perIteration(listing);
    state.counters["highlight_ms"] = perIteration(highlight);
    state.counters["ratio"] = highlight > 0 ? listing / highlight : 0;
    // The same in processor time, which other work on the machine bends less.
    state.counters["listing_cpu_ms"] = perIteration(listingProcessor);
    state.counters["highlight_cpu_ms"] = perIteration(highlightProcessor);
    state.counters["cpu_ratio"] =
        highlightProcessor > 0 ? listingProcessor / highlightProcessor : 0;
    state.SetBytesProcessed(state.iterations() * folder.Size());
}

void BM_DoFormat(benchmark::State &state) {
    BenchFolder folder(static_cast<std::size_t>(state.range(0)), SIZE_MAX);
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    Sorvane::DoFormat engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine.Process(folder.Source(), folder.Path("Bench.out"), project->FormatOptions()));
    state.SetBytesProcessed(state.iterations() * folder.Size());
}

void BM_Peak(benchmark::State &state) {
    BenchFolder folder(SIZE_MAX, static_cast<std::size_t>(state.range(0)));
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    for (auto _ : state)
        PrintListing(folder, project);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_kb"] = static_cast<double>(usage.ru_maxrss);
    state.counters["file_kb"] = static_cast<double>(folder.Size()) / 1024;
}

} // namespace

BENCHMARK(BM_DoPrint)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoFormat)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingAgainstHighlight)
    ->Arg(1024 * 1024)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peak)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(
    benchmark::kMillisecond);

BENCHMARK_MAIN();
