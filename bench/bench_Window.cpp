// The window's Format and Preview runs against the engines they drive. The
// window runs offscreen as a user drives it, with its progress panel, over a
// project of 539 modules, the size of the project the window was first found
// slow on; the engine runs the same command on the project (the same choice
// of files, the same flushes) with a bare progress reporter that nothing
// shows. The window should take at most 1.1 times as long: compare
// BM_WindowFormat with BM_EngineFormat and BM_WindowPreview with
// BM_EnginePreview, with --benchmark_enable_random_interleaving and a dozen
// repetitions. Pinned to one processor (taskset -c N) the window's painting
// threads count against it. The disk's own time varies from run to run by
// more than the window costs: TMPDIR on a memory disk shows the window's share
// alone.
// BM_WindowFormatEveryStep shows the window's Format with its panel brought
// up to date on every step.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QtUiHooks.h"
#include "TempDir.h"
#include "format/FormatOptions.h"
#include "frmMain.h"
#include "project/FormatRun.h"
#include "project/MRU.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/Progress.h"
#include "services/UiHooks.h"

namespace {

constexpr int Modules = 539;
constexpr int ProceduresPerModule = 20;

// A module the reformatter changes throughout: nothing is indented.
std::string Module(int n) {
    std::string text = "Attribute VB_Name = \"Module" + std::to_string(n) +
                       "\"\r\nOption Explicit\r\n' Sums and prints.\r\n";
    for (int p = 0; p < ProceduresPerModule; ++p) {
        const std::string id = std::to_string(p);
        text += "Public Function Sum" + id + "(ByVal count As Long) As Long\r\n" +
                "Dim k As Long, total As Long ' running total\r\n" + "For k = 1 To count\r\n" +
                "If k Mod 2 = 0 Then\r\n" + "total = total + k * &H10 + 1E3\r\n" + "Else\r\n" +
                "Debug.Print \"odd: \" & k\r\n" + "End If\r\n" + "Next k\r\n" + "Sum" + id +
                " = total\r\n" + "End Function\r\n";
    }
    return text;
}

// The project, the window on it and the settings it reads, made once.
class Bench {
public:
    Bench() {
        std::filesystem::create_directories(mFolder.Path() / "temp");
        std::string document = "[Files]\r\nCount=" + std::to_string(Modules) + "\r\n";
        for (int n = 1; n <= Modules; ++n) {
            const std::string path = mFolder / ("Module" + std::to_string(n) + ".bas");
            mFiles.push_back(path);
            document += "File" + std::to_string(n) + " Type=Code\r\nFile" + std::to_string(n) +
                        " Name=" + path + "\r\n";
        }
        const std::string project = mFolder / "Bench.svk";
        TestSupport::WriteAll(project, document);
        Reset();
        Sorvane::SetUiHooks(&mHooks);
        auto fresh = std::make_shared<Sorvane::Project>();
        fresh->Init();
        Sorvane::SetProject(fresh);
        Sorvane::GetMRU() = Sorvane::MRU();
        mWindow = std::make_unique<Sorvane::frmMain>();
        mWindow->Form_Load(project);
        mWindow->show();
        // On screen, as the user sees it before a command: the first paint
        // of the whole window belongs to no run.
        QCoreApplication::processEvents();
        Sorvane::GetProject()->FormatOptions().Backup(false);
    }
    ~Bench() {
        mWindow.reset();
        Sorvane::SetUiHooks(nullptr);
    }

    // Every module back to its unformatted text.
    void Reset() const {
        for (int n = 1; n <= Modules; ++n)
            TestSupport::WriteAll(mFiles[static_cast<std::size_t>(n - 1)], Module(n));
    }
    std::int64_t Bytes() const {
        std::int64_t bytes = 0;
        for (const std::string &file : mFiles)
            bytes += static_cast<std::int64_t>(std::filesystem::file_size(file));
        return bytes;
    }

    Sorvane::frmMain &Window() { return *mWindow; }

    // The engine alone: no window to show the run or to let events through.
    template <class Run> void Engine(Run run) {
        Sorvane::SetUiHooks(nullptr);
        Sorvane::Progress progress;
        run(*Sorvane::GetProject(), progress);
        Sorvane::SetUiHooks(&mHooks);
    }

private:
    TestSupport::IsolatedSettings mSettings;
    TestSupport::TempDir mFolder;
    // The previews' listings and the viewer that takes them.
    TestSupport::ScopedEnv mTemp{"TEMP", mFolder / "temp"};
    TestSupport::ScopedEnv mViewer{"OUTPUTKELO_SOFFICE", "/bin/true"};
    std::vector<std::string> mFiles;
    Sorvane::QtUiHooks mHooks;
    std::unique_ptr<Sorvane::frmMain> mWindow;
};

// Made in main, inside the application's lifetime.
Bench *TheBenchMade = nullptr;

Bench &TheBench() { return *TheBenchMade; }

void BM_WindowFormat(benchmark::State &state) {
    Bench &bench = TheBench();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        bench.Window().mnu_ToolClick("mnuRunFormat");
    }
    state.SetBytesProcessed(state.iterations() * bench.Bytes());
}

// The same with the panel brought up to date on every step, as a measure of
// what the update interval saves.
void BM_WindowFormatEveryStep(benchmark::State &state) {
    Bench &bench = TheBench();
    bench.Window().Progress().UpdateInterval(std::chrono::milliseconds(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        bench.Window().mnu_ToolClick("mnuRunFormat");
    }
    bench.Window().Progress().UpdateInterval(std::chrono::milliseconds(100));
    state.SetBytesProcessed(state.iterations() * bench.Bytes());
}

void BM_EngineFormat(benchmark::State &state) {
    Bench &bench = TheBench();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        bench.Engine([](Sorvane::Project &project, Sorvane::Progress &progress) {
            project.RunFormatAll(progress, [](const auto &) { return true; });
        });
    }
    state.SetBytesProcessed(state.iterations() * bench.Bytes());
}

void BM_WindowPreview(benchmark::State &state) {
    Bench &bench = TheBench();
    bench.Reset();
    for (auto _ : state)
        bench.Window().mnu_ToolClick("mnuRunPreview");
    state.SetBytesProcessed(state.iterations() * bench.Bytes());
}

void BM_EnginePreview(benchmark::State &state) {
    Bench &bench = TheBench();
    bench.Reset();
    for (auto _ : state)
        bench.Engine([](Sorvane::Project &project, Sorvane::Progress &progress) {
            project.RunPrint(true, progress);
        });
    state.SetBytesProcessed(state.iterations() * bench.Bytes());
}

} // namespace

BENCHMARK(BM_WindowFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFormatEveryStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnginePreview)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench bench;
    TheBenchMade = &bench;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
