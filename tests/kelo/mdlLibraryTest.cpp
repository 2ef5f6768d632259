/*
 * Checks the routines of mdlLibrary.h: parts of paths, temporary files, whole numbers, conversions
 * with a default, dates and lines. The conversions take a Variant and a value to fall back on, and
 * the tests fix which inputs convert, which give the fallback and which do neither. The file tests
 * set environment variables and work in a folder of their own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ErrorInfo.h"
#include "TempDir.h"
#include "mdlLibrary.h"

using namespace Kelo;

TEST(LibraryRoutines, PathParts) {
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
    // A separator at the end leaves an empty name, and a path without a separator an empty folder,
    // so neither case is an error.
    for (const auto &c : cases) {
        EXPECT_EQ(GetFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetExtension(c.path), c.extension) << c.path;
    }
}

TEST(LibraryRoutines, TempNamesSkipEveryExistingEntry) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    TestSupport::WriteAll(dir / "~svk1.tmp", "");
    std::filesystem::create_directory(dir / "~svk2.tmp"); // a folder is taken too
    // An empty folder means the one in TEMP. Only a name is returned and no file is made, which is
    // why CreateTempFile below still gets number 3.
    EXPECT_EQ(GetTempName("", "~svk"), dir / "~svk3.tmp");

    std::string made = CreateTempFile(dir.Path().string(), "~svk");
    EXPECT_EQ(made, dir / "~svk3.tmp");
    EXPECT_TRUE(FileExists(made));
    // Number 3 is now taken by the file made above.
    EXPECT_EQ(CreateTempFile(dir.Path().string(), "~svk"), dir / "~svk4.tmp");
}

TEST(LibraryRoutines, TempFolderFallsBack) {
    // The order is TEMP, TMPDIR, then /tmp, and an empty variable is passed over like a missing
    // one.
    TestSupport::ScopedEnv temp("TEMP", "");
    TestSupport::ScopedEnv tmpdir("TMPDIR", "/var/tmp");
    EXPECT_EQ(GetTempFolder(), "/var/tmp");
    unsetenv("TMPDIR");
    EXPECT_EQ(GetTempFolder(), "/tmp");
}

TEST(LibraryRoutines, FileExistsOnlyForFiles) {
    TestSupport::TempDir dir;
    TestSupport::WriteAll(dir / "f", "x");
    EXPECT_TRUE(FileExists(dir / "f"));
    EXPECT_FALSE(FileExists(dir.Path().string()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(dir / "missing"));
}

TEST(LibraryRoutines, NumbersAndText) {
    // Hexadecimal and octal numbers of at most 32 bits, as the language
    // writes them.
    for (const char *text : {"4.0", "&HAAA", "&hff&", "&O17", "&17", "&HFFFFFFFF", "&O7%"})
        EXPECT_TRUE(IsWholeNumber(text)) << text;
    // "&" and "&H&" hold no digits at all, and a hexadecimal number takes no fraction.
    for (const char *text :
         {"2.5", "", "3000000000", "abc", "&H", "&O8", "&HG", "&H100000000", "&", "&H&", "&HA.5"})
        EXPECT_FALSE(IsWholeNumber(text)) << text;
    EXPECT_EQ(MaxLong(1, 2), 2);
    EXPECT_EQ(MaxLong(3, 2), 3);
    EXPECT_EQ(MaxDouble(2, 2), 2);
    EXPECT_EQ(TextAfter("Form=F.frm", "="), "F.frm");
    EXPECT_EQ(TextAfter("abc", "="), "");
    EXPECT_TRUE(StartsWith("Print", "PR"));
    EXPECT_FALSE(StartsWith("P", "PR"));
    EXPECT_TRUE(StartsWith("x", ""));
}

TEST(LibraryRoutines, ConversionsWithDefault) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, for numbers and texts alike.
    EXPECT_EQ(ToLong(Variant(2.5)), 2);
    EXPECT_EQ(ToLong(Variant(3.5)), 4);
    EXPECT_EQ(ToLong(Variant("2.5")), 2);
    EXPECT_EQ(ToLong(Variant(" -7 ")), -7);
    EXPECT_EQ(ToLong(Variant("1,500")), 1500);
    EXPECT_EQ(ToLong(Variant("abc"), 7), 7);
    EXPECT_EQ(ToLong(Variant::Null(), 7), 7);
    EXPECT_EQ(ToLong(Variant(), 7), 7);
    // Rounding would give 2147483648, one more than a 32-bit number holds, so the default is
    // returned instead of a wrapped value.
    EXPECT_EQ(ToLong(Variant(2147483647.6), 7), 7);
    EXPECT_EQ(ToLong(Variant("99999999999"), 7), 7);
    EXPECT_EQ(ToDouble(Variant("1e3")), 1000);
    EXPECT_EQ(ToDouble(Variant("0.5")), 0.5);
    EXPECT_EQ(ToDouble(Variant("1.2.3"), -1), -1);
    // Scaled counts ten-thousandths: 1.23456 is 12345.6 of them, rounded to 12346.
    EXPECT_EQ(ToCurrency(Variant("1.23456")).Scaled, 12346);

    // An empty Variant is False whatever the default, unlike in ToLong, where it gives the
    // default; Null gives the default in both.
    EXPECT_FALSE(ToBoolean(Variant(), true));
    EXPECT_TRUE(ToBoolean(Variant::Null(), true));
    EXPECT_FALSE(ToBoolean(Variant("false"), true));
    EXPECT_TRUE(ToBoolean(Variant("TRUE"), false));
    // The number in the text is compared with zero before any rounding, otherwise 0.4 would become
    // 0 and False.
    EXPECT_TRUE(ToBoolean(Variant("0.4"), false));
    EXPECT_TRUE(ToBoolean(Variant("xyz"), true));
    EXPECT_FALSE(ToBoolean(Variant(0), true));

    EXPECT_EQ(ToText(Variant::Null(), "d"), "d");
    EXPECT_EQ(ToText(Variant(5)), "5");
    EXPECT_EQ(ToText(Variant(true)), "True");
    EXPECT_EQ(ToText(Variant(0.5)), "0.5");
}

TEST(LibraryRoutines, DatesRoundTrip) {
    Date d;
    ASSERT_TRUE(ParseDate("2026-12-12 14:30:05", d));
    EXPECT_EQ(FormatDate(d), "2026-12-12 14:30:05");
    ASSERT_TRUE(ParseDate("1899-12-31", d));
    // Dates count in days, and day 1 is 1899-12-31, so day 0 is 1899-12-30.
    EXPECT_EQ(d.Value, 1);
    EXPECT_FALSE(ParseDate("31/12/1999", d));
    // A text that is no date gives back the default, here day 3.
    EXPECT_EQ(ToDate(Variant("nonsense"), Date{3}).Value, 3);
}

TEST(LibraryRoutines, SplitLinesAtEveryLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (V{"a"}));
    // Two line ends in a row keep the blank line between them, while an empty text has no lines at
    // all, not one empty line.
    EXPECT_EQ(SplitLines("a\n\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), V{});
}
