// The window's Format and Preview runs against the engines they drive. The
// window runs offscreen as a user drives it, with its progress panel, over a
// project of 539 modules, the size of the project the window was first found
// slow on; the engine runs the same command on the project (the same choice
// of files, the same flushes) with a bare progress reporter that nothing
// shows. The window should take at most 1.1 times as long.
//
// BM_FormatSideBySide and BM_PreviewSideBySide give that figure: each of
// their iterations runs the window and the engine one right after the other,
// so the disk, whose own time drifts by more than the window costs, slows
// both alike. Pinned to one processor (taskset -c N) the window's painting
// threads count against it; TMPDIR on a memory disk shows the window's share
// without the disk. BM_WindowFormat, BM_EngineFormat, BM_WindowPreview and
// BM_EnginePreview time each side alone; BM_WindowFormatEveryStep shows the
// window's Format with its panel brought up to date on every step.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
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

    // The commands as the user gives them to the window.
    void WindowFormat() { mWindow->mnu_ToolClick("mnuRunFormat"); }
    void WindowPreview() { mWindow->mnu_ToolClick("mnuRunPreview"); }
    // The same commands run by the project alone: no window to show the run
    // or to let events through.
    void EngineFormat() {
        Engine([](Sorvane::Project &project, Sorvane::Progress &progress) {
            project.RunFormatAll(progress, [](const auto &) { return true; });
        });
    }
    void EnginePreview() {
        Engine([](Sorvane::Project &project, Sorvane::Progress &progress) {
            project.RunPrint(true, progress);
        });
    }

private:
    template <class Run> void Engine(Run run) {
        Sorvane::SetUiHooks(nullptr);
        Sorvane::Progress progress;
        run(*Sorvane::GetProject(), progress);
        Sorvane::SetUiHooks(&mHooks);
    }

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

// One command timed by the benchmark, on the modules as the reset leaves
// them: Format resets before every run, Preview leaves them as they are.
template <class Run> void TimeAlone(benchmark::State &state, bool resetEach, Run run) {
    Bench &bench = TheBench();
    bench.Reset();
    for (auto _ : state) {
        if (resetEach) {
            state.PauseTiming();
            bench.Reset();
            state.ResumeTiming();
        }
        run(bench);
    }
    state.SetBytesProcessed(state.iterations() * bench.Bytes());
}

void BM_WindowFormat(benchmark::State &state) {
    TimeAlone(state, true, [](Bench &bench) { bench.WindowFormat(); });
}

// The same with the panel brought up to date on every step, as a measure of
// what the update interval saves.
void BM_WindowFormatEveryStep(benchmark::State &state) {
    Sorvane::Progress &progress = TheBench().Window().Progress();
    progress.UpdateInterval(std::chrono::milliseconds(0));
    TimeAlone(state, true, [](Bench &bench) { bench.WindowFormat(); });
    progress.UpdateInterval(std::chrono::milliseconds(100));
}

void BM_EngineFormat(benchmark::State &state) {
    TimeAlone(state, true, [](Bench &bench) { bench.EngineFormat(); });
}

void BM_WindowPreview(benchmark::State &state) {
    TimeAlone(state, false, [](Bench &bench) { bench.WindowPreview(); });
}

void BM_EnginePreview(benchmark::State &state) {
    TimeAlone(state, false, [](Bench &bench) { bench.EnginePreview(); });
}

// One run's wall and processor time.
struct RunTime {
    double Wall = 0;
    double Processor = 0;
};

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

template <class Run> RunTime Timed(Run run) {
    const auto wall = std::chrono::steady_clock::now();
    const double processor = ThreadSeconds();
    run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            ThreadSeconds() - processor};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The window's run and the engine's, one right after the other in each
// iteration, the first of them taking turns: a disk that slows down for a
// while slows both. Reports the median of the iterations' window ÷ engine.
template <class Prepare, class WindowRun, class EngineRun>
void SideBySide(benchmark::State &state, Prepare prepare, WindowRun window, EngineRun engine) {
    std::vector<double> wall;
    std::vector<double> processor;
    bool windowFirst = false;
    for (auto _ : state) {
        RunTime windowTime;
        RunTime engineTime;
        for (const bool windowTurn : {windowFirst, !windowFirst}) {
            prepare();
            if (windowTurn)
                windowTime = Timed(window);
            else
                engineTime = Timed(engine);
        }
        windowFirst = !windowFirst;
        wall.push_back(windowTime.Wall / engineTime.Wall);
        processor.push_back(windowTime.Processor / engineTime.Processor);
    }
    state.counters["wall_ratio"] = Median(wall);
    state.counters["cpu_ratio"] = Median(processor);
}

void BM_FormatSideBySide(benchmark::State &state) {
    Bench &bench = TheBench();
    SideBySide(
        state, [&] { bench.Reset(); }, [&] { bench.WindowFormat(); },
        [&] { bench.EngineFormat(); });
}

void BM_PreviewSideBySide(benchmark::State &state) {
    Bench &bench = TheBench();
    bench.Reset();
    SideBySide(
        state, [] {}, [&] { bench.WindowPreview(); }, [&] { bench.EnginePreview(); });
}

} // namespace

BENCHMARK(BM_WindowFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFormatEveryStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnginePreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatSideBySide)->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(BM_PreviewSideBySide)->Unit(benchmark::kMillisecond)->MinTime(3);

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
