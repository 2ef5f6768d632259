#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "TempDir.h"
#include "print/RunTempFolder.h"

using namespace Sorvane;
namespace fs = std::filesystem;

namespace {

// TEMP pointing at a folder of its own, so what the sweep takes and leaves
// shows.
class RunTempFolderTest : public ::testing::Test {
protected:
    RunTempFolderTest() : mTemp("TEMP", mDir.Path().string()) {}
    ~RunTempFolderTest() override { RunTempFolder::RemoveKeptFolders(); }

    // A folder as a run of the program leaves it when the program ends
    // without its clean-up (killed, crashed): marked, its listing in it.
    std::string LeftByAnEarlierRun(const std::string &name) {
        const std::string folder = mDir / name;
        fs::create_directories(folder);
        TestSupport::WriteAll(folder + "/~svk.run", "Sorvane 1\n");
        TestSupport::WriteAll(folder + "/App.rtf", "{\\rtf1 listing}");
        return folder;
    }

    TestSupport::TempDir mDir;
    TestSupport::ScopedEnv mTemp;
};

} // namespace

TEST_F(RunTempFolderTest, ARunsFolderGoesWithItUnlessKeptForTheViewer) {
    std::string gone;
    std::string kept;
    {
        RunTempFolder run;
        gone = run.Path();
        EXPECT_EQ(mDir / "~svk1.tmp", gone);
        TestSupport::WriteAll(gone + "/copy.bas", "x");
    }
    EXPECT_FALSE(fs::exists(gone));
    {
        RunTempFolder run;
        kept = run.Path();
        TestSupport::WriteAll(kept + "/App.rtf", "{\\rtf1 listing}");
        TestSupport::WriteAll(kept + "/~svk1.tmp", "a copy");
        run.KeepOnly(kept + "/App.rtf");
    }
    EXPECT_TRUE(fs::exists(kept + "/App.rtf"));
    EXPECT_FALSE(fs::exists(kept + "/~svk1.tmp"));
    // Still in use while this program lives: a sweep leaves it.
    RunTempFolder::RemoveLeftFolders();
    EXPECT_TRUE(fs::exists(kept + "/App.rtf"));
    RunTempFolder::RemoveKeptFolders();
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::is_empty(mDir.Path()));
}

// The sweep at start takes only what an earlier run of the program left:
// named and marked as its run folders, and held by no running program.
TEST_F(RunTempFolderTest, TheSweepTakesOnlyFoldersEarlierRunsLeft) {
    const std::string left = LeftByAnEarlierRun("~svk3.tmp");
    const std::string alsoLeft = LeftByAnEarlierRun("~svk12.tmp");
    // Held by another program that still runs: its marker is locked.
    const std::string held = LeftByAnEarlierRun("~svk4.tmp");
    const int holder = ::open((held + "/~svk.run").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(0, ::flock(holder, LOCK_EX));
    // Not the program's: no marker, another name, a file, a link to a
    // marked folder elsewhere, a marker that is a link.
    fs::create_directories(mDir / "~svk5.tmp");
    TestSupport::WriteAll(mDir / "~svk5.tmp/App.rtf", "mine");
    const std::string otherName = LeftByAnEarlierRun("listing");
    TestSupport::WriteAll(mDir / "~svk6.tmp", "a file");
    TestSupport::TempDir elsewhere;
    const std::string target = elsewhere / "~svk7.tmp";
    fs::create_directories(target);
    TestSupport::WriteAll(target + "/~svk.run", "Sorvane 1\n");
    fs::create_directory_symlink(target, mDir / "~svk7.tmp");
    fs::create_directories(mDir / "~svk8.tmp");
    fs::create_symlink(target + "/~svk.run", mDir / "~svk8.tmp/~svk.run");

    RunTempFolder::RemoveLeftFolders();
    ::close(holder);

    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(alsoLeft));
    EXPECT_TRUE(fs::exists(held + "/App.rtf"));
    EXPECT_TRUE(fs::exists(mDir / "~svk5.tmp/App.rtf"));
    EXPECT_TRUE(fs::exists(otherName + "/App.rtf"));
    EXPECT_TRUE(fs::exists(mDir / "~svk6.tmp"));
    EXPECT_TRUE(fs::is_symlink(mDir / "~svk7.tmp"));
    EXPECT_TRUE(fs::exists(target + "/~svk.run"));
    EXPECT_TRUE(fs::is_symlink(mDir / "~svk8.tmp/~svk.run"));
}
