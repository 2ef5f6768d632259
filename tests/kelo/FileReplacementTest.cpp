#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "Conversions.h"
#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "TempDir.h"

using namespace Kelo;
using TestSupport::Listing;
using TestSupport::ReadAll;
using TestSupport::TempDir;
using TestSupport::WriteAll;
namespace fs = std::filesystem;

namespace {

mode_t Mode(const std::string &path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(FileReplacement, ReplacesKeepingTheModeAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string path = dir / "doc.svk";
    WriteAll(path, "old");
    ::chmod(path.c_str(), 0640);
    ReplaceFile(path, "new");
    EXPECT_EQ("new", ReadAll(path));
    EXPECT_EQ(0640u, Mode(path));
    EXPECT_EQ((std::set<std::string>{"doc.svk"}), Listing(dir.Path()));

    // A new file gets what the process's mask allows.
    mode_t mask = ::umask(027);
    ReplaceFile(dir / "fresh.svk", "x");
    ::umask(mask);
    EXPECT_EQ(0640u, Mode(dir / "fresh.svk"));
}

TEST(FileReplacement, WritesInBlocksAndTakesTheNextFreeName) {
    TempDir dir;
    std::string path = dir / "out.rtf";
    WriteAll(dir / "~ok1.tmp", "someone else's");
    std::string expected;
    {
        FileReplacement out(path, "~ok");
        EXPECT_EQ(dir / "~ok2.tmp", out.TempName());
        // Small pieces and pieces larger than the buffer, in any mix.
        for (int i = 0; i < 3000; ++i) {
            std::string piece = i % 1000 == 999 ? std::string(100000, 'a' + i % 26)
                                                : "line " + std::to_string(i) + "\r\n";
            out.Write(piece);
            expected += piece;
        }
        EXPECT_FALSE(fs::exists(path)) << "nothing in place before the commit";
        out.Commit();
    }
    EXPECT_EQ(expected, ReadAll(path));
    EXPECT_EQ((std::set<std::string>{"out.rtf", "~ok1.tmp"}), Listing(dir.Path()));
}

TEST(FileReplacement, ALinkIsWrittenThroughAndStaysALink) {
    TempDir dir;
    fs::create_directory(dir.Path() / "real");
    std::string real = dir / "real/M.bas";
    WriteAll(real, "old");
    ::chmod(real.c_str(), 0600);
    fs::create_symlink("real/M.bas", dir.Path() / "link.bas");
    fs::create_symlink(dir.Path() / "link.bas", dir.Path() / "link2.bas");
    ReplaceFile(dir / "link2.bas", "new");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.bas"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link2.bas"));
    EXPECT_EQ("new", ReadAll(real));
    EXPECT_EQ(0600u, Mode(real));
    EXPECT_EQ((std::set<std::string>{"M.bas"}), Listing(dir.Path() / "real"));

    // A link to nothing yet gets the file it names.
    fs::create_symlink("real/N.bas", dir.Path() / "dangling.bas");
    ReplaceFile(dir / "dangling.bas", "made");
    EXPECT_EQ("made", ReadAll(dir / "real/N.bas"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "dangling.bas"));

    fs::create_symlink("loop.bas", dir.Path() / "loop.bas");
    EXPECT_THROW(ReplaceFile(dir / "loop.bas", "x"), ErrorInfo);
}

TEST(FileReplacement, AFailureLeavesTheTargetAsItWas) {
    TempDir dir;
    std::string path = dir / "doc.svk";
    WriteAll(path, "old");

    // Dropped before the commit: the old file stays, the temporary goes.
    {
        FileReplacement out(path);
        out.Write("half");
    }
    EXPECT_EQ("old", ReadAll(path));
    EXPECT_EQ((std::set<std::string>{"doc.svk"}), Listing(dir.Path()));

    // The rename fails: a folder holds the name.
    fs::create_directory(dir.Path() / "taken");
    EXPECT_THROW(ReplaceFile(dir / "taken", "x"), ErrorInfo);
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken"));
    EXPECT_EQ((std::set<std::string>{"doc.svk", "taken"}), Listing(dir.Path()));

    // No temporary file can be made where the target would go.
    EXPECT_EQ(errFileNotFound, [&] {
        try {
            ReplaceFile(dir / "missing/doc.svk", "x");
        } catch (const ErrorInfo &error) {
            return error.Number;
        }
        return 0;
    }());
}

TEST(FileReplacement, TheHookSeesEveryStep) {
    TempDir dir;
    int steps = 0;
    SetFileOperationHook([&] { ++steps; });
    ReplaceFile(dir / "a.txt", "x");
    SetFileOperationHook({});
    // Created, written, closed, renamed, folder synced.
    EXPECT_EQ(5, steps);
}
