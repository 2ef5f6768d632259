// Three readers that once slowed down with the square of their input, each at
// two or three sizes so that linear growth shows: the listing's cutting of a
// file into blocks after a comment that goes on to the next line, reading a
// project whose members are named in another letter case than the files on
// disk (as Windows writes them), and reading an INI text of many sections.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "INI.h"
#include "print/ListingBlocks.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"

namespace {

namespace fs = std::filesystem;

// A procedure, then range(0) comment lines, a comment that goes on to the
// next line, and range(0) lines after it: the listing keeps all of them
// apart from the procedure.
void BM_ListingAfterContinuedComment(benchmark::State &state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> lines = {"Sub Work()", "    x = 1", "End Sub"};
    lines.insert(lines.end(), count, "' a comment");
    lines.emplace_back("' a comment that goes on _");
    lines.insert(lines.end(), count, "x = 1");
    for (auto _ : state) {
        std::size_t printed = 0;
        Sorvane::ListingBlocks blocks(
            [&](const std::string &, const std::vector<std::string> &block) {
                printed += block.size();
            });
        blocks.Reset();
        for (const std::string &line : lines)
            blocks.HandleLine(line);
        blocks.Finish();
        benchmark::DoNotOptimize(printed);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

// Opening a project document that names one ".vbp" of range(0) modules, all
// named in capitals while the files on disk are in small letters.
void BM_ProjectMembersInOtherCase(benchmark::State &state) {
    const auto members = static_cast<int>(state.range(0));
    const fs::path folder =
        fs::temp_directory_path() / ("sorvane-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string project = "Type=Exe\r\n";
    for (int i = 0; i < members; ++i) {
        const std::string name = "m" + std::to_string(100000 + i);
        std::ofstream(folder / (name + ".bas"), std::ios::binary) << "x = 1\r\n";
        project += "Module=" + name + "; " + "M" + std::to_string(100000 + i) + ".BAS\r\n";
    }
    std::ofstream(folder / "Big.vbp", std::ios::binary) << project;
    const std::string document = (folder / "Bench.svk").string();
    std::ofstream(document, std::ios::binary)
        << "[Files]\r\nCount=1\r\nFile1 Type=Project\r\nFile1 Name="
        << (folder / "Big.vbp").string() << "\r\n";
    for (auto _ : state) {
        auto opened = std::make_shared<Sorvane::Project>();
        opened->Init();
        opened->OpenFile(document);
        benchmark::DoNotOptimize(opened->Files().Items(1)->Files().Count());
    }
    state.SetItemsProcessed(state.iterations() * members);
    fs::remove_all(folder);
}

// Reading an INI text of range(0) sections of one key each, and one look-up
// in each.
void BM_IniSections(benchmark::State &state) {
    const auto sections = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < sections; ++i)
        text += "[Section " + std::to_string(i) + "]\r\nKey=" + std::to_string(i) + "\r\n";
    for (auto _ : state) {
        Kelo::INI ini;
        ini.OpenText(text);
        std::int64_t sum = 0;
        for (int i = 0; i < sections; i += 97)
            sum += ini.ReadLong("SECTION " + std::to_string(i), "key", 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * sections);
}

} // namespace

BENCHMARK(BM_ListingAfterContinuedComment)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectMembersInOtherCase)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniSections)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
