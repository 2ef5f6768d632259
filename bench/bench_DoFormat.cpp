// Time taken by DoFormat::Process on large modules: 256 KiB and 1 MiB (the
// largest module a project accepts), with the default options and with every
// switch on.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "format/DoFormat.h"
#include "format/FormatOptions.h"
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

void AllSwitchesOn(Sorvane::FormatOptions &o) {
    o.FixTypeDeclarations(true);
    o.FixDeclarationGlobal(true);
    o.RemoveNextVariable(true);
    o.SplitDim(true);
    o.SplitConst(true);
    o.SplitLabel(true);
    o.SplitStatement(true);
    o.SimpleIf(true);
    o.AddOptionExplicit(true);
    o.ContinuationAdd(true);
    o.BlankLineLimit(true);
    o.CommentsInline(Sorvane::ciEndOfLine);
    o.CommentsInlineColumn(60);
    for (int i = 0; i < Sorvane::FormatOptions::InsertBlankLineCount; ++i)
        o.InsertBlankLine(i, true);
}

void BM_Process(benchmark::State &state, bool allSwitches) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("sorvane-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string source = (folder / "Bench.bas").string();
    std::string out = (folder / "Bench.out").string();
    std::string text = Module(static_cast<std::size_t>(state.range(0)));
    std::ofstream(source, std::ios::binary) << text;

    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    if (allSwitches)
        AllSwitchesOn(project->FormatOptions());
    Sorvane::DoFormat engine;
    engine.Init(project);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.Process(source, out));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    fs::remove_all(folder);
}

} // namespace

BENCHMARK_CAPTURE(BM_Process, Defaults, false)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, AllSwitches, true)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
