// Several processes formatting the files of one folder in place at the same
// time, as two windows or the program and a script do: every run succeeds,
// every file ends formatted, and no temporary file is left. Each process
// pauses a moment after every step on the way to a replaced file, so that one
// run's clean-up of temporary files meets the others' files at every stage.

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

using namespace Sorvane;
using TestSupport::ReadAll;
using TestSupport::TempDir;
using TestSupport::WriteAll;
namespace fs = std::filesystem;

namespace {

constexpr int Processes = 8;
constexpr int FilesEach = 3;
constexpr int Rounds = 4;

std::string Module(int n) {
    const std::string name = "M" + std::to_string(n);
    return "Attribute VB_Name = \"" + name +
           "\"\r\nPublic Sub Run()\r\nDim a, b\r\nx = " + std::to_string(n) + "\r\nEnd Sub\r\n";
}

std::string FileName(int n) { return "M" + std::to_string(n) + ".bas"; }

// Formats its own files of the folder, round after round; exits 1 after any
// failure, naming it on stderr.
[[noreturn]] void FormatInChild(const fs::path &folder, int process, bool backup) {
    Kelo::SetFileOperationHook([] { ::usleep(300); });
    auto project = std::make_shared<Project>();
    project->Init();
    project->FormatOptions().Backup(backup);
    DoFormat engine;
    int status = 0;
    for (int round = 0; round < Rounds; ++round)
        for (int i = 0; i < FilesEach; ++i) {
            const std::string file = folder / FileName(process * FilesEach + i);
            try {
                engine.Process(file, "", project->FormatOptions());
            } catch (...) {
                const Kelo::ErrorInfo error = Kelo::CurrentError();
                fprintf(stderr, "%s: %s (%d)\n", file.c_str(), error.Description.c_str(),
                        error.Number);
                status = 1;
            }
        }
    ::_exit(status);
}

void FormatTogether(bool backup) {
    TempDir dir;
    const int files = Processes * FilesEach;
    for (int n = 0; n < files; ++n)
        WriteAll(dir.Path() / FileName(n), Module(n));

    std::vector<pid_t> children;
    for (int process = 0; process < Processes; ++process) {
        const pid_t child = ::fork();
        if (child == 0)
            FormatInChild(dir.Path(), process, backup);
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
    }
    for (const auto &entry : fs::directory_iterator(dir.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(Kelo::TempFilePrefix))
            << entry.path() << " was left";
}

} // namespace

TEST(FormatTogether, ProcessesInOneFolderAllSucceed) { FormatTogether(false); }

TEST(FormatTogether, ProcessesInOneFolderWithBackupsAllSucceed) { FormatTogether(true); }
