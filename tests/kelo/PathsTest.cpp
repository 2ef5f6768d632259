/*
 * Checks how paths are cut into folder, name and extension, how temporary files get their names
 * and folder, and what counts as an existing file. The file tests work on real entries in a folder
 * made for the test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Conversions.h"
#include "ErrorInfo.h"
#include "Numbers.h"
#include "Paths.h"
#include "TempDir.h"
#include "Text.h"

using namespace Kelo;

TEST(Paths, PathParts) {
    // In each row folder and name joined give the path again, so the folder keeps its last
    // separator, and the extension keeps its dot.
    struct Case {
        const char *path, *folder, *name, *extension;
    } cases[] = {
        {"C:\\a\\b.txt", "C:\\a\\", "b.txt", ".txt"},
        {"C:b.txt", "C:", "b.txt", ".txt"},
        {"b.txt", "", "b.txt", ".txt"},
        {"/home/u/b.txt", "/home/u/", "b.txt", ".txt"},
        {"/a/", "/a/", "", ""},
        {"a.b.c", "", "a.b.c", ".c"},
        {"noext", "", "noext", ""},
        // A dot in a folder name is not the file's extension.
        {"C:\\x.dir\\file", "C:\\x.dir\\", "file", ""},
        {"/p/my.proj/README", "/p/my.proj/", "README", ""},
        // ":" is an ordinary character in a Linux file name.
        {"/d/a:b.bas", "/d/", "a:b.bas", ".bas"},
        {"/with blanks/x y.vbp", "/with blanks/", "x y.vbp", ".vbp"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetExtension(c.path), c.extension) << c.path;
    }
}

TEST(Paths, TempNamesSkipEveryExistingEntry) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    TestSupport::WriteAll(dir / "~svk1.tmp", "");
    std::filesystem::create_directory(dir / "~svk2.tmp"); // a folder is taken too
    std::string made = CreateTempFile(dir.Path().string(), "~svk");
    EXPECT_EQ(made, dir / "~svk3.tmp");
    EXPECT_TRUE(FileExists(made));
    // The call above really made ~svk3.tmp, so the next free number is now 4.
    EXPECT_EQ(CreateTempFile(dir.Path().string(), "~svk"), dir / "~svk4.tmp");
}

TEST(Paths, TempFolderFallsBack) {
    // An empty TEMP counts as not set: TMPDIR is asked next, and /tmp is the answer when that is
    // missing as well.
    TestSupport::ScopedEnv temp("TEMP", "");
    TestSupport::ScopedEnv tmpdir("TMPDIR", "/var/tmp");
    EXPECT_EQ(GetTempFolder(), "/var/tmp");
    unsetenv("TMPDIR");
    EXPECT_EQ(GetTempFolder(), "/tmp");
}

TEST(Paths, FileExistsOnlyForFiles) {
    TestSupport::TempDir dir;
    TestSupport::WriteAll(dir / "f", "x");
    EXPECT_TRUE(FileExists(dir / "f"));
    EXPECT_FALSE(FileExists(dir.Path().string()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(dir / "missing"));
}
