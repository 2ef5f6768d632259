// Several processes formatting files of one folder in place at the same
// time, as two windows or the program and a script do, on the disk the build
// folder is on (which gives a freed file number to the next new file at
// once): every file ends formatted, each backup holds the file's original,
// and no temporary file is left. Each process pauses a moment after every
// step on the way to a replaced file, so that the runs meet each other's
// files at every stage. The same runs go over a FUSE mount of that disk
// (names and file numbers served by another program, no swapping of two
// names), and with locks that keep no one out (a share used from two
// machines), where two runs may both format one file: each file then ends as
// its original or its formatted text, each backup as the file's original,
// and a clean run afterwards formats every file.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "FuseMount.h"
#include "Paths.h"
#include "TempDir.h"
#include "VerifyFormat.h"
#include "format/DoFormat.h"
#include "format/FormatOptions.h"
#include "project/Project.h"
#include "services/mdlError.h"

using namespace Sorvane;
using TestSupport::FuseMount;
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

// How the runs meet: on the build folder's disk, over a FUSE mount of it, or
// with locks that keep no one out.
enum class Ground { Disk, Fuse, NoLocks };

// True for the answers a run gives when other runs are at work on the same
// file: in use, changed while it was being formatted, or its backup's name
// taken and changed under it until the run gave up (the file and its older
// backup left as they were).
bool OtherRunsAnswer(const Kelo::ErrorInfo &error) {
    return error.Number == errFileInUse || error.Number == errChangedWhileFormatting ||
           error.Description.find("other programs kept changing the names in its folder") !=
               std::string::npos;
}

// Formats files of the folder round after round: each process its own files,
// or, with shared, every process every file, each starting at another. Exits
// 1 after any failure, naming it on stderr; with shared, another run's
// answer is no failure.
[[noreturn]] void FormatInChild(const fs::path &folder, int process, bool backup, bool shared,
                                int files, Ground ground) {
    Kelo::SetFileOperationHook([] { ::usleep(300); });
    Kelo::SetLocksKeepNoOneOut(ground == Ground::NoLocks);
    auto project = std::make_shared<Project>();
    project->Init();
    project->FormatOptions().Backup(backup);
    DoFormat engine;
    int status = 0;
    const int count = shared ? files : FilesEach;
    for (int round = 0; round < Rounds; ++round)
        for (int i = 0; i < count; ++i) {
            const int n = shared ? (process + i) % files : process * FilesEach + i;
            const std::string file = folder / FileName(n);
            try {
                engine.Process(file, "", project->FormatOptions());
            } catch (...) {
                const Kelo::ErrorInfo error = Kelo::CurrentError();
                if (shared && OtherRunsAnswer(error))
                    continue;
                fprintf(stderr, "%s: %s (%d)\n", file.c_str(), error.Description.c_str(),
                        error.Number);
                status = 1;
            }
        }
    ::_exit(status);
}

// Waits for every child, for a minute at most; those still running then are
// killed and count as failed.
void WaitForAll(const std::vector<pid_t> &children) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (pid_t child : children) {
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            ::usleep(10000);
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "process " << child << " still ran after a minute";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "process " << child << " failed a run";
    }
}

void ExpectNoTemporaryFile(const fs::path &folder) {
    for (const auto &entry : fs::directory_iterator(folder))
        EXPECT_FALSE(entry.path().filename().string().starts_with(Kelo::TempFilePrefix))
            << entry.path() << " was left";
}

fs::path BackupOf(const fs::path &folder, int n) {
    return folder / ("M" + std::to_string(n) + "bak.bas");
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
            FormatInChild(dir.Path(), process, backup, shared, files, Ground::Disk);
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    WaitForAll(children);

    for (int n = 0; n < files; ++n) {
        const fs::path source = dir.Path() / FileName(n);
        EXPECT_EQ(TestSupport::FormatWith(Module(n), {}), ReadAll(source)) << source;
        const fs::path backupName = BackupOf(dir.Path(), n);
        if (backup)
            EXPECT_EQ(Module(n), ReadAll(backupName)) << backupName;
        else
            EXPECT_FALSE(fs::exists(backupName)) << backupName;
    }
    ExpectNoTemporaryFile(dir.Path());
}

// processes runs over the same files of folder, on ground: every file ends
// as its original or formatted, every backup there is the file's original,
// and one clean run afterwards leaves every file formatted.
void FormatTheSameFiles(const fs::path &folder, int processes, bool backup, Ground ground) {
    SCOPED_TRACE(std::to_string(processes) + " runs" + (backup ? " with backups" : ""));
    constexpr int Files = 12;
    for (int n = 0; n < Files; ++n) {
        WriteAll(folder / FileName(n), Module(n));
        fs::remove(BackupOf(folder, n));
    }
    std::vector<pid_t> children;
    for (int process = 0; process < processes; ++process) {
        const pid_t child = ::fork();
        if (child == 0)
            FormatInChild(folder, process, backup, true, Files, ground);
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    WaitForAll(children);

    auto project = std::make_shared<Project>();
    project->Init();
    project->FormatOptions().Backup(backup);
    DoFormat engine;
    for (int n = 0; n < Files; ++n) {
        const fs::path source = folder / FileName(n);
        const std::string formatted = TestSupport::FormatWith(Module(n), {});
        const std::string text = ReadAll(source);
        EXPECT_TRUE(text == Module(n) || text == formatted) << source << " holds:\n" << text;
        const fs::path backupName = BackupOf(folder, n);
        if (backup && fs::exists(backupName)) {
            EXPECT_EQ(Module(n), ReadAll(backupName)) << backupName;
        }
        if (!backup) {
            EXPECT_FALSE(fs::exists(backupName)) << backupName;
        }
        engine.Process(source, "", project->FormatOptions());
        EXPECT_EQ(formatted, ReadAll(source)) << source << " after a clean run";
        if (backup) {
            EXPECT_EQ(Module(n), ReadAll(backupName)) << backupName << " after a clean run";
        }
    }
    ExpectNoTemporaryFile(folder);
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

// On a FUSE mount, where a name may be served from a stale map, file numbers
// are not the disk's and names cannot be exchanged, no backup ever holds
// another file's text: also where locks keep no one out, and on an exFAT
// disk, which gives no file a second name.
TEST(FormatTogether, ProcessesOverTheSameFilesOnAFuseMountKeepEachFileItself) {
    TempDir dir{TempDir::OnBuildDisk{}};
    FuseMount mount(dir);
    if (!mount.Mounted())
        GTEST_SKIP() << "bindfs could not mount a folder here (needs bindfs and /dev/fuse)";
    for (const int processes : {16, 32})
        FormatTheSameFiles(mount.Path(), processes, true, Ground::Fuse);
    FormatTheSameFiles(mount.Path(), 16, false, Ground::Fuse);
    FormatTheSameFiles(mount.Path(), 16, true, Ground::NoLocks);
    TempDir exFatDir{TempDir::OnBuildDisk{}};
    FuseMount exFat(exFatDir, FuseMount::Kind::ExFat);
    if (!exFat.Mounted())
        GTEST_SKIP() << "not tried on exFAT: needs " << exFat.Missing();
    FormatTheSameFiles(exFat.Path(), 16, true, Ground::Fuse);
}

// Where locks keep no one out, two runs may both format a file, and a run
// that loses the race says the file changed; nothing is swapped or mixed.
TEST(FormatTogether, ProcessesOverTheSameFilesWithoutLocksKeepEachFileItself) {
    TempDir dir{TempDir::OnBuildDisk{}};
    for (const int processes : {16, 32})
        for (const bool backup : {true, false})
            FormatTheSameFiles(dir.Path(), processes, backup, Ground::NoLocks);
}
