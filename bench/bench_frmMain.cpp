// The main window opening a project document of range(0) entries, every one
// a file that is there (a thousand to a folder), against the project model
// reading the same document on its own. The window's part is its tree: it
// should add no more than a small multiple of the model's own time, and grow
// in step with the entries.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>

#include "TempDir.h"
#include "frmMain.h"
#include "project/Files.h"
#include "project/MRU.h"
#include "project/Project.h"
#include "project/mdlMain.h"

namespace {

// A document naming entries files in folder, and the files themselves.
std::string WriteDocument(const TestSupport::TempDir &folder, int entries) {
    std::string document = "[Files]\r\nCount=" + std::to_string(entries) + "\r\n";
    for (int i = 1; i <= entries; ++i) {
        const std::filesystem::path sub = folder.Path() / std::to_string(i / 1000);
        std::filesystem::create_directories(sub);
        const std::string name = (sub / ("m" + std::to_string(1000000 + i) + ".bas")).string();
        std::ofstream(name, std::ios::binary) << "x = 1\r\n";
        document += "File" + std::to_string(i) + " Type=Code\r\nFile" + std::to_string(i) +
                    " Name=" + name + "\r\n";
    }
    const std::string path = folder / "Bench.svk";
    std::ofstream(path, std::ios::binary) << document;
    return path;
}

void BM_ModelOpensDocument(benchmark::State &state) {
    const TestSupport::TempDir folder;
    const std::string path = WriteDocument(folder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto project = std::make_shared<Sorvane::Project>();
        project->Init();
        project->OpenFile(path);
        benchmark::DoNotOptimize(project->Files().Count());
    }
}

void BM_WindowOpensDocument(benchmark::State &state) {
    const TestSupport::IsolatedSettings settings;
    const TestSupport::TempDir folder;
    const std::string path = WriteDocument(folder, static_cast<int>(state.range(0)));
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    Sorvane::SetProject(project);
    Sorvane::frmMain window;
    window.Form_Load(path);
    for (auto _ : state)
        window.OpenProject(path);
    Sorvane::GetProject()->CloseFile();
}

} // namespace

BENCHMARK(BM_ModelOpensDocument)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowOpensDocument)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
