// Several processes formatting files of one folder in place at the same
// time, as two windows or the program and a script do, on the disk the build
// folder is on (which gives a freed file number to the next new file at
// once): every file ends formatted, each backup holds the file's original,
// and no temporary file is left. Each process pauses a moment after every
// step on the way to a replaced file, so that the runs meet each other's
// files at every stage.

#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "Paths.h"
#include "TempDir.h"
#include "VerifyFormat.h"
#include "format/DoFormat.h"
#include "format/FormatOptions.h"
#include "project/Project.h"
#include "services/mdlError.h"

using namespace Sorvane;
using TestSupport::ReadAll;
using TestSupport::TempDir;
using TestSupport::WriteAll;
namespace fs = std::filesystem;

namespace {

constexpr int Processes = 8;
constexpr int FilesEach = 3;
constexpr int Rounds = 4;
// Over the same files: many processes, each over all of them.
constexpr int SharedProcesses = 16;
constexpr int SharedFiles = 12;

std::string Module(int n) {
    const std::string name = "M" + std::to_string(n);
    return "Attribute VB_Name = \"" + name +
           "\"\r\nPublic Sub Run()\r\nDim a, b\r\nx = " + std::to_string(n) + "\r\nEnd Sub\r\n";
}

std::string FileName(int n) { return "M" + std::to_string(n) + ".bas"; }

// Formats files of the folder round after round: each process its own files,
// or, with shared, every process every file, each starting at another. Exits
// 1 after any failure, naming it on stderr; with shared, a file that another
// run is formatting is reported in use and is no failure.
[[noreturn]] void FormatInChild(const fs::path &folder, int process, bool backup, bool shared) {
    Kelo::SetFileOperationHook([] { ::usleep(300); });
    auto project = std::make_shared<Project>();
    project->Init();
    project->FormatOptions().Backup(backup);
    DoFormat engine;
    int status = 0;
    const int count = shared ? SharedFiles : FilesEach;
    for (int round = 0; round < Rounds; ++round)
        for (int i = 0; i < count; ++i) {
            const int n = shared ? (process + i) % SharedFiles : process * FilesEach + i;
            const std::string file = folder / FileName(n);
            try {
                engine.Process(file, "", project->FormatOptions());
            } catch (...) {
                const Kelo::ErrorInfo error = Kelo::CurrentError();
                if (shared && error.Number == errFileInUse)
                    continue;
                fprintf(stderr, "%s: %s (%d)\n", file.c_str(), error.Description.c_str(),
                        error.Number);
                status = 1;
            }
        }
    ::_exit(status);
}

void FormatTogether(bool backup, bool shared) {
    TempDir dir{TempDir::OnBuildDisk{}};
    const int processes = shared ? SharedProcesses : Processes;
    const int files = shared ? SharedFiles : Processes * FilesEach;
    for (int n = 0; n < files; ++n)
        WriteAll(dir.Path() / FileName(n), Module(n));

    std::vector<pid_t> children;
    for (int process = 0; process < processes; ++process) {
        const pid_t child = ::fork();
        if (child == 0)
            FormatInChild(dir.Path(), process, backup, shared);
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "process " << child << " failed a run";
    }

    for (int n = 0; n < files; ++n) {
        const fs::path source = dir.Path() / FileName(n);
        EXPECT_EQ(TestSupport::FormatWith(Module(n), {}), ReadAll(source)) << source;
        const fs::path backupName = dir.Path() / ("M" + std::to_string(n) + "bak.bas");
        if (backup)
            EXPECT_EQ(Module(n), ReadAll(backupName)) << backupName;
        else
            EXPECT_FALSE(fs::exists(backupName)) << backupName;
    }
    for (const auto &entry : fs::directory_iterator(dir.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(Kelo::TempFilePrefix))
            << entry.path() << " was left";
}

} // namespace

TEST(FormatTogether, ProcessesInOneFolderAllSucceed) { FormatTogether(false, false); }

TEST(FormatTogether, ProcessesInOneFolderWithBackupsAllSucceed) { FormatTogether(true, false); }

// Runs over the same files never swap their texts nor both write one file.
TEST(FormatTogether, ProcessesOverTheSameFilesKeepEachFileItself) {
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "with backups" : "without backups");
        FormatTogether(backup, true);
    }
}
