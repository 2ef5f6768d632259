// Time taken by DoFormat::Process on large modules: 256 KiB and 1 MiB (the
// largest module a project accepts), with the default options and with every
// pass doing its work, against the time it takes just to read the module and
// write it back. The run should stay linear in the size of the module and
// within a small multiple of that baseline. Two rows more guard linear time
// where it was once lost: a 2 MB line of ":"-separated statements, and
// opening a project document of 100,000 entries, listed in order and in
// reverse order. BM_AgainstHighlight sets the run of a 1 MiB module of
// 36,000 lines beside `highlight -O rtf` on the same file, and the memory the
// run takes at its peak beyond that of a two-line module beside the size of
// the module. BM_PeakMemory gives that peak under each option set, and
// BM_OpenBlock the time a module takes by sections beside the time it takes
// whole when a block left open before its first procedure keeps every
// procedure's end from ending a section.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "FileReplacement.h"
#include "Paths.h"
#include "format/DoFormat.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "project/Files.h"
#include "project/Project.h"

namespace {

// One procedure with a bit of everything the passes look at.
std::string Procedure(int n) {
    std::string id = std::to_string(n);
    return "' Procedure " + id +
           " does some work\r\n"
           "Private Function Work" +
           id +
           "(ByVal a As Long, b$) As Long\r\n"
           "\tDim i%, s$, t As String, u As Variant\r\n"
           "    Const K = 1, L = 2\r\n"
           "    On Error GoTo ErrHandler\r\n"
           "10  For i = 1 To a: s = s & \"x:y\": Next i\r\n"
           "20  If a > 1 Then b = \"one\" Else b = \"two\"\r\n"
           "    If a > 2 Then\r\n"
           "        b = \"three or more, past the comment column\" ' moved to a line of its own\r\n"
           "    ElseIf a > 1 Then\r\n"
           "        b = \"two\"\r\n"
           "    End If\r\n"
           "    Select Case a\r\n"
           "    Case 1: t = \"a\" ' first\r\n"
           "    Case Else\r\n"
           "        t = \"some text that is long enough to need a continuation when \" & _\r\n"
           "            \"the options ask for one\" & b\r\n"
           "    End Select\r\n"
           "    With Me\r\n"
           "        .Caption = t: u = #1/2/2000 10:30:00 AM#\r\n"
           "    End With\r\n"
           "\r\n"
           "\r\n"
           "    Work" +
           id +
           " = i\r\n"
           "    Exit Function\r\n"
           "ErrHandler: Resume Next\r\n"
           "End Function\r\n";
}

// As many procedures as fit in size bytes.
std::string Module(std::size_t size) {
    std::string text = "Attribute VB_Name = \"Bench\"\r\n";
    for (int n = 1;; ++n) {
        std::string next = Procedure(n);
        if (text.size() + next.size() > size)
            return text;
        text += next;
    }
}

// Every pass on and doing work: statements split, lines inserted before and
// after constructs, comments moved onto lines of their own, long lines broken.
void AllPassesOn(Sorvane::FormatOptions &o) {
    o.FixTypeDeclarations(true);
    o.FixDeclarationGlobal(true);
    o.RemoveNextVariable(true);
    o.SplitDim(true);
    o.SplitConst(true);
    o.SplitLabel(true);
    o.SplitStatement(true);
    o.SimpleIf(true);
    o.AddOptionExplicit(true);
    o.Continuation(Sorvane::cmCombine);
    o.ContinuationAdd(true);
    o.ContinuationSize(60);
    o.BlankLineLimit(true);
    o.CommentsInline(Sorvane::ciMoveToNextLine);
    o.CommentsInlineColumn(40);
    o.CommentsSingle(Sorvane::csAlignWithFollowing);
    o.NoIndentDim(true);
    o.NoIndentOnError(true);
    o.ElseAlign(Sorvane::eaIndentHalf);
    o.SelectCaseAlign(Sorvane::caIndent);
    for (int i = 0; i < Sorvane::FormatOptions::InsertBlankLineCount; ++i)
        o.InsertBlankLine(i, true);
}

// The option sets a fresh process formats with, by name.
Sorvane::FormatOptions OptionsNamed(std::string_view name) {
    Sorvane::FormatOptions options;
    options.Reset();
    if (name == "line_numbers_removed")
        options.RemoveLineNumbers(true);
    else if (name == "option_explicit_added")
        options.AddOptionExplicit(true);
    else if (name == "all_passes") {
        AllPassesOn(options);
        options.RemoveLineNumbers(true);
    }
    return options;
}

// A folder of its own holding the module, removed at the end.
class BenchFolder {
public:
    explicit BenchFolder(std::size_t size)
        : mPath(std::filesystem::temp_directory_path() /
                ("sorvane-bench-" + std::to_string(::getpid()))),
          mText(Module(size)) {
        std::filesystem::create_directories(mPath);
        std::ofstream(Source(), std::ios::binary) << mText;
    }
    ~BenchFolder() { std::filesystem::remove_all(mPath); }
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder &operator=(const BenchFolder &) = delete;

    std::string Source() const { return (mPath / "Bench.bas").string(); }
    std::string Out() const { return (mPath / "Bench.out").string(); }
    std::int64_t Size() const { return static_cast<std::int64_t>(mText.size()); }

private:
    std::filesystem::path mPath;
    std::string mText;
};

void BM_Process(benchmark::State &state, bool allPasses) {
    BenchFolder folder(static_cast<std::size_t>(state.range(0)));
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    if (allPasses)
        AllPassesOn(project->FormatOptions());
    Sorvane::DoFormat engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine.Process(folder.Source(), folder.Out(), project->FormatOptions()));
    state.SetBytesProcessed(state.iterations() * folder.Size());
}

// The floor under every run: reading the module and writing it out the way a
// run writes its result.
void BM_ReadWrite(benchmark::State &state) {
    BenchFolder folder(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string bytes = Kelo::ReadFileBytes(folder.Source());
        Kelo::ReplaceFile(folder.Out(), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * folder.Size());
}

// One physical line of size bytes of ":"-separated statements, through the
// reader and the whole run in memory: reading each statement after a ":"
// must not move the rest of the line.
void BM_ColonChain(benchmark::State &state) {
    std::string line;
    while (line.size() < static_cast<std::size_t>(state.range(0)))
        line += "a = 1: ";
    line += "b = 2\r\n";
    Sorvane::FormatOptions options;
    options.Reset();
    for (auto _ : state) {
        Sorvane::PassProgress progress;
        benchmark::DoNotOptimize(Sorvane::DoFormat::FormatText(line, options, progress));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

// Opening a project document of range(0) entries, half of them naming files
// that are gone: lookups and the one notice stay linear in the entries. With
// reversed, the document lists its files from the last name to the first, so
// each one sorts before every file read so far.
void OpenDocument(benchmark::State &state, bool reversed) {
    const auto entries = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sorvane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string document = "[Files]\r\nCount=" + std::to_string(entries) + "\r\n";
    for (int i = 1; i <= entries; ++i) {
        const int file = reversed ? entries + 1 - i : i;
        // A thousand files a folder, as projects spread them: one folder of
        // all of them would time the file system's search of a huge folder.
        const std::filesystem::path sub = folder / std::to_string(file / 1000);
        std::filesystem::create_directories(sub);
        const std::string name = (sub / ("m" + std::to_string(1000000 + file) + ".bas")).string();
        if (file % 2 == 0)
            std::ofstream(name, std::ios::binary) << "x = 1\r\n";
        document += "File" + std::to_string(i) + " Type=Code\r\nFile" + std::to_string(i) +
                    " Name=" + name + "\r\n";
    }
    const std::string path = (folder / "Bench.svk").string();
    std::ofstream(path, std::ios::binary) << document;
    for (auto _ : state) {
        auto project = std::make_shared<Sorvane::Project>();
        project->Init();
        project->OpenFile(path);
        benchmark::DoNotOptimize(project->Files().Count());
    }
    std::filesystem::remove_all(folder);
}

// A module of lines lines and about size bytes: the procedures above, with
// an empty line wherever the text runs ahead of the average line.
std::string ModuleOfLines(std::size_t lines, std::size_t size) {
    const double average = static_cast<double>(size) / static_cast<double>(lines);
    std::string text = "Attribute VB_Name = \"Bench\"\r\n";
    std::size_t count = 1;
    for (int n = 1; count < lines; ++n) {
        const std::string procedure = Procedure(n);
        for (std::size_t at = 0; at < procedure.size() && count < lines; ++count) {
            const std::size_t end = procedure.find("\r\n", at) + 2;
            if (static_cast<double>(text.size()) > average * static_cast<double>(count)) {
                text += "\r\n";
                continue;
            }
            text.append(procedure, at, end - at);
            at = end;
        }
    }
    return text;
}

extern "C" char **environ;

// What a child process took: its processor time in seconds and its peak
// resident memory in bytes.
struct ChildCost {
    double Seconds = 0;
    double PeakBytes = 0;
};

ChildCost Reap(pid_t child) {
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {-1, -1};
    auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) * 1024.0};
}

// The formatter's run of source to out in a fresh process of its own: this
// program started again with FormatOnce, which writes its peak memory to a
// file beside out.
constexpr std::string_view FormatOnce = "--format-once";

ChildCost Spawn(std::vector<std::string> arguments) {
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {-1, -1};
    return Reap(child);
}

ChildCost FormatInChild(const std::string &source, const std::string &out,
                        const std::string &optionSet = "defaults") {
    const std::string peakFile = out + ".peak";
    ChildCost cost = Spawn({std::filesystem::read_symlink("/proc/self/exe").string(),
                            std::string(FormatOnce), source, out, peakFile, optionSet});
    std::ifstream(peakFile) >> cost.PeakBytes;
    return cost;
}

ChildCost HighlightInChild(const std::string &source, const std::string &out) {
    return Spawn({"highlight", "-O", "rtf", "--syntax=vb", "-i", source, "-o", out});
}

double ProcessorSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The cheapest of runs tries, so that a busy machine counts least.
template <class Run> ChildCost Cheapest(int tries, Run run) {
    ChildCost best{1e9, 1e18};
    for (int i = 0; i < tries; ++i) {
        ChildCost cost = run();
        if (cost.Seconds < 0)
            return cost;
        best.Seconds = std::min(best.Seconds, cost.Seconds);
        best.PeakBytes = std::min(best.PeakBytes, cost.PeakBytes);
    }
    return best;
}

void BM_AgainstHighlight(benchmark::State &state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sorvane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string big = (folder / "Big.bas").string();
    const std::string small = (folder / "Small.bas").string();
    const std::string text = ModuleOfLines(36000, 1024 * 1024);
    std::ofstream(big, std::ios::binary) << text;
    std::ofstream(small, std::ios::binary) << "Attribute VB_Name = \"Small\"\r\nx = 1\r\n";
    const std::string out = (folder / "out").string();
    ChildCost format, highlight, twoLines;
    // The fresh process's time, its start included.
    double freshSeconds = 0;
    for (auto _ : state) {
        // The time in this process, where the program's start is behind;
        // the peak in a fresh one.
        format = Cheapest(5, [&] { return FormatInChild(big, out); });
        freshSeconds = format.Seconds;
        format.Seconds = Cheapest(5, [&] {
                             Sorvane::FormatOptions options;
                             options.Reset();
                             const double before = ProcessorSeconds();
                             Sorvane::DoFormat().Process(big, out, options);
                             return ChildCost{ProcessorSeconds() - before, 0};
                         }).Seconds;
        highlight = Cheapest(5, [&] { return HighlightInChild(big, out); });
        twoLines = Cheapest(5, [&] { return FormatInChild(small, out); });
    }
    if (highlight.Seconds <= 0 || format.Seconds < 0 || twoLines.Seconds < 0)
        state.SkipWithError("a run failed, or highlight is not installed");
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["format_s"] = format.Seconds;
    state.counters["highlight_s"] = highlight.Seconds;
    state.counters["time_ratio"] = format.Seconds / highlight.Seconds;
    state.counters["fresh_process_s"] = freshSeconds;
    state.counters["fresh_process_ratio"] = freshSeconds / highlight.Seconds;
    // What starting the program alone takes, from a run of a two-line module.
    state.counters["two_line_process_s"] = twoLines.Seconds;
    state.counters["peak_over_input"] =
        (format.PeakBytes - twoLines.PeakBytes) / static_cast<double>(text.size());
    std::filesystem::remove_all(folder);
}

// The peak memory of a fresh process formatting a 1 MiB module under one
// option set, beyond that of a two-line module, beside the module's size.
void PeakMemory(benchmark::State &state, const std::string &optionSet) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sorvane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string big = (folder / "Big.bas").string();
    const std::string small = (folder / "Small.bas").string();
    const std::string text = ModuleOfLines(36000, 1024 * 1024);
    std::ofstream(big, std::ios::binary) << text;
    std::ofstream(small, std::ios::binary) << "Attribute VB_Name = \"Small\"\r\nx = 1\r\n";
    const std::string out = (folder / "out").string();
    ChildCost format, twoLines;
    for (auto _ : state) {
        format = Cheapest(3, [&] { return FormatInChild(big, out, optionSet); });
        twoLines = Cheapest(3, [&] { return FormatInChild(small, out, optionSet); });
    }
    if (format.Seconds < 0 || twoLines.Seconds < 0)
        state.SkipWithError("a run failed");
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["peak_over_input"] =
        (format.PeakBytes - twoLines.PeakBytes) / static_cast<double>(text.size());
    std::filesystem::remove_all(folder);
}

// A module of about 754 KB whose first lines open a block that nothing
// closes, so that no procedure's end can end a section: the processor time
// of the run by sections beside that of the run of the whole file.
void OpenBlock(benchmark::State &state, const std::string &opener) {
    std::string text = Module(754 * 1024);
    text.insert(text.find('\n') + 1, opener + "\r\n");
    Sorvane::FormatOptions options;
    options.Reset();
    double sections = 1e9;
    double whole = 1e9;
    // By sections as every run goes, or whole.
    auto timed = [&](bool bySections) {
        Sorvane::PassProgress progress;
        const double before = ProcessorSeconds();
        benchmark::DoNotOptimize(bySections
                                     ? Sorvane::DoFormat::FormatText(text, options, progress)
                                     : Sorvane::DoFormat::FormatText(text, options, progress, 0));
        return ProcessorSeconds() - before;
    };
    // The two in turn, the cheapest of many of each, so that a busy machine
    // weighs on both alike.
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            whole = std::min(whole, timed(false));
            sections = std::min(sections, timed(true));
        }
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["whole_s"] = whole;
    state.counters["sections_s"] = sections;
    state.counters["sections_over_whole"] = sections / whole;
}

void BM_OpenDocument(benchmark::State &state) { OpenDocument(state, false); }

void BM_OpenDocumentReversed(benchmark::State &state) { OpenDocument(state, true); }

} // namespace

BENCHMARK(BM_ColonChain)->Arg(1024 * 1024)->Arg(2 * 1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocumentReversed)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, Defaults, false)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, AllPasses, true)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWrite)->Arg(256 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgainstHighlight)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeakMemory, defaults, std::string("defaults"))->Iterations(1);
BENCHMARK_CAPTURE(PeakMemory, line_numbers_removed, std::string("line_numbers_removed"))
    ->Iterations(1);
BENCHMARK_CAPTURE(PeakMemory, option_explicit_added, std::string("option_explicit_added"))
    ->Iterations(1);
BENCHMARK_CAPTURE(PeakMemory, all_passes, std::string("all_passes"))->Iterations(1);
BENCHMARK_CAPTURE(OpenBlock, If, std::string("If Win32 Then"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenBlock, Select, std::string("Select Case x"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenBlock, With, std::string("With Me"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (argc == 6 && argv[1] == FormatOnce) {
        Sorvane::DoFormat().Process(argv[2], argv[3], OptionsNamed(argv[5]));
        // The peak of this process's own memory: what its parent is told
        // counts the memory of the parent that started it as well.
        std::ifstream status("/proc/self/status");
        std::ofstream peak(argv[4]);
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:"))
                peak << std::stod(line.substr(6)) * 1024.0;
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
