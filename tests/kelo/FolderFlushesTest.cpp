#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FileReplacement.h"
#include "FolderFlushes.h"
#include "TempDir.h"

using namespace Kelo;
using TestSupport::ReadAll;
using TestSupport::TempDir;

namespace {

// Counts the flushes of the life of the object; none is skipped.
struct FlushCount {
    FlushCount() {
        SetFlushHook([this] {
            ++Count;
            return true;
        });
    }
    ~FlushCount() { SetFlushHook({}); }
    int Count = 0;
};

} // namespace

// Each new file is flushed before its name points at it; each folder once,
// after the last file there: N files in two folders make N + 2 flushes, where
// one flush of the folder a file made 2N. Without a FolderFlushes, a
// replacement flushes its folder itself.
TEST(FolderFlushes, EachFolderIsFlushedOnceAfterItsLastFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "a");
    constexpr int Files = 10;
    FlushCount flushes;
    {
        FolderFlushes run;
        for (int n = 0; n < Files; ++n)
            ReplaceFile(dir / ((n % 2 ? "a/" : "") + std::to_string(n) + ".bas"),
                        std::to_string(n));
        EXPECT_EQ(Files, flushes.Count) << "no folder is flushed before the run's end";
        run.Flush();
        EXPECT_EQ(Files + 2, flushes.Count);
    }
    EXPECT_EQ(Files + 2, flushes.Count) << "nothing is left to flush";
    EXPECT_EQ("7", ReadAll(dir / "a/7.bas"));

    flushes.Count = 0;
    ReplaceFile(dir / "alone.bas", "x");
    EXPECT_EQ(2, flushes.Count);
}
