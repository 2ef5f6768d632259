// A format run in place with backups, stopped dead after each of its file
// operations in turn: whatever moment the process dies at, every source is
// either exactly as it was or completely formatted, every backup equals its
// original or the older backup, the original is always under one of the two
// names, and at most two temporary files are left (the new text, and the
// older backup set aside until the new file is in place).

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Conversions.h"
#include "Corpus.h"
#include "FileReplacement.h"
#include "TempDir.h"
#include "VbSource.h"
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

// Few and small files keep the many runs short.
constexpr std::size_t FileCount = 3;
constexpr std::uintmax_t LargestFile = 6000;

struct Sample {
    std::string Name;
    std::string Original;
    std::string Formatted;
};

// The first small corpus files that the default options change.
std::vector<Sample> PickSamples() {
    std::vector<Sample> samples;
    for (const fs::path &file : TestSupport::VbSourceFiles(TestSupport::CorpusFolder())) {
        if (fs::file_size(file) > LargestFile)
            continue;
        // Each in a folder of its own: projects share file names.
        fs::path name = fs::path(std::to_string(samples.size())) / file.filename();
        Sample sample{name.string(), ReadAll(file), {}};
        sample.Formatted = TestSupport::FormatWith(sample.Original, {});
        if (sample.Formatted != sample.Original)
            samples.push_back(sample);
        if (samples.size() == FileCount)
            break;
    }
    return samples;
}

fs::path BackupName(const fs::path &path) {
    return path.parent_path() / (path.stem().string() + "bak" + path.extension().string());
}

// Formats the files in place in a child process that kills itself right after
// its stopAfter-th file operation (0: never). True when it was killed.
bool RunChild(const TempDir &dir, const std::vector<Sample> &samples, int stopAfter,
              bool mustSucceed = true) {
    pid_t child = ::fork();
    if (child == 0) {
        int operations = 0;
        Kelo::SetFileOperationHook([&] {
            if (++operations == stopAfter)
                ::kill(::getpid(), SIGKILL);
        });
        auto project = std::make_shared<Project>();
        project->Init();
        DoFormat engine;
        int status = 0;
        for (const Sample &sample : samples) {
            try {
                engine.Process(dir / sample.Name, "", project->FormatOptions());
            } catch (...) {
                status = 1;
            }
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(SIGKILL, WTERMSIG(status));
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || !mustSucceed)) << "a run failed";
    return false;
}

int CountTemporaries(const TempDir &dir) {
    int temporaries = 0;
    for (const auto &entry : fs::recursive_directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("~svk", 0) == 0)
            ++temporaries;
    return temporaries;
}

// Stops the run after each operation in turn, then runs once more in the same
// folders. An older backup, where there is one, holds olderBackup.
void StopAtEveryOperation(const std::string *olderBackup) {
    const std::vector<Sample> samples = PickSamples();
    ASSERT_EQ(FileCount, samples.size());

    // Each file takes a handful of operations; a run that is never stopped
    // ends the loop.
    constexpr int MostOperations = 100;
    bool killed = true;
    int stopAfter = 1;
    for (; killed && stopAfter <= MostOperations; ++stopAfter) {
        SCOPED_TRACE("stopped after operation " + std::to_string(stopAfter));
        TempDir dir{TempDir::OnBuildDisk{}};
        for (const Sample &sample : samples) {
            WriteAll(dir.Path() / sample.Name, sample.Original);
            if (olderBackup)
                WriteAll(BackupName(dir.Path() / sample.Name), *olderBackup);
        }
        killed = RunChild(dir, samples, stopAfter);

        EXPECT_LE(CountTemporaries(dir), killed ? 2 : 0);
        for (const Sample &sample : samples) {
            SCOPED_TRACE(sample.Name);
            const fs::path source = dir.Path() / sample.Name;
            std::string now = ReadAll(source);
            EXPECT_TRUE(now == sample.Original || now == sample.Formatted)
                << "the source is neither the original nor the formatted text";
            const fs::path backup = BackupName(source);
            if (fs::exists(backup)) {
                std::string kept = ReadAll(backup);
                EXPECT_TRUE(kept == sample.Original || (olderBackup && kept == *olderBackup))
                    << "the backup is neither the original nor the older backup";
            }
            EXPECT_TRUE(now == sample.Original || ReadAll(backup) == sample.Original)
                << "the original is lost";
            if (!killed) {
                EXPECT_EQ(sample.Formatted, now);
                EXPECT_EQ(sample.Original, ReadAll(backup));
            }
        }
        // The next run clears what the stopped one left and formats every
        // file, also one whose backup a stop left as a second name of the
        // source; a file the stopped run formatted stays as it is. Each
        // original ends in a backup of its own.
        if (killed) {
            RunChild(dir, samples, 0);
            EXPECT_EQ(0, CountTemporaries(dir)) << "the next run left a temporary file";
            for (const Sample &sample : samples) {
                SCOPED_TRACE(sample.Name + " after the next run");
                const fs::path source = dir.Path() / sample.Name;
                EXPECT_EQ(sample.Formatted, ReadAll(source));
                EXPECT_EQ(sample.Original, ReadAll(BackupName(source)));
                EXPECT_FALSE(fs::equivalent(source, BackupName(source)))
                    << "the backup is still a second name of the source";
            }
        }
    }
    EXPECT_FALSE(killed) << "the run never ended";
    // Every file was stopped at least once in the middle of its operations.
    EXPECT_GT(stopAfter, static_cast<int>(3 * FileCount));
}

} // namespace

TEST(FormatKill, EveryStopLeavesWholeSourcesAndBackups) {
    SKIP_WITHOUT_CORPUS();
    StopAtEveryOperation(nullptr);
}

TEST(FormatKill, EveryStopWithAnOlderBackupKeepsOneOfTheTwo) {
    SKIP_WITHOUT_CORPUS();
    const std::string older = "Attribute VB_Name = \"Older\"\r\n";
    StopAtEveryOperation(&older);
}
