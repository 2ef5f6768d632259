/*
 * Feeds text and files to INI and checks what comes back through the typed reads, the key lists
 * and the saved text. Each test builds its own INI and loads it with OpenText, OpenFile or
 * CreateNew before it reads or writes. Writes change only memory and mark the object dirty until a
 * Save succeeds.
 */
#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "INI.h"
#include "TempDir.h"

using Kelo::INI;

TEST(INI, ReadsSectionsAndKeys) {
    INI ini;
    // A key before the first section is dropped, as is a line without an equals sign. Section
    // names ignore case, so [a] continues [A], and [] opens a section whose name is empty.
    ini.OpenText(
        "orphan=1\r\n[A]\r\nx=1\r\n  [a]  \r\ny = 2 \r\n;c=3\r\n#skip\r\nk=x=v\r\n=e\r\n[]\r\n"
        "z=\xe9\r\n");
    EXPECT_EQ(ini.Status(), 0);
    EXPECT_EQ(ini.ReadString("A", "orphan", "none"), "none");
    EXPECT_EQ(ini.ReadString("a", "X", ""), "1");
    // Only the ends of the line are trimmed: "y = 2 " gives the key "y " and the value " 2".
    EXPECT_EQ(ini.ReadString("A", "y ", ""), " 2");
    EXPECT_EQ(ini.ReadString("A", ";c", ""), "3");
    // The first equals sign splits the line; later ones belong to the value.
    EXPECT_EQ(ini.ReadString("A", "k", ""), "x=v");
    EXPECT_EQ(ini.ReadString("A", "", ""), "e");
    EXPECT_EQ(ini.ReadString("", "z", ""), "\xe9");
    EXPECT_FALSE(ini.Dirty());
    // The keys of a section, in order and as written, the merged [a] included.
    using Keys = std::vector<std::string>;
    EXPECT_EQ((Keys{"x", "y ", ";c", "k", ""}), ini.ReadKeys("a"));
    EXPECT_EQ((Keys{"z"}), ini.ReadKeys(""));
    EXPECT_EQ(Keys{}, ini.ReadKeys("missing"));
}

TEST(INI, LineEndsOfEveryKind) {
    for (const char *text : {"[S]\r\na=1\r\nb=2", "[S]\na=1\nb=2\n", "[S]\ra=1\rb=2\r"}) {
        INI ini;
        ini.OpenText(text);
        EXPECT_EQ(ini.ReadLong("S", "a", 0), 1);
        EXPECT_EQ(ini.ReadLong("S", "b", 0), 2);
    }
}

// A key written twice takes the later value in the earlier key's place and
// spelling; a leading byte-order mark is not part of the first section's name.
TEST(INI, TextOtherEditorsWriteReadsAsTheyDo) {
    INI ini;
    ini.OpenText("\xEF\xBB\xBF[S]\r\nKey=1\r\nother=x\r\n[T]\r\n[s]\r\nkey=2\r\n");
    EXPECT_EQ(ini.Status(), 0);
    EXPECT_EQ(ini.ReadString("S", "KEY", ""), "2");
    EXPECT_EQ(ini.SaveText(), "[S]\r\nKey=2\r\nother=x\r\n[T]\r\n");
}

TEST(INI, TypedReadsAndWrites) {
    INI ini;
    ini.CreateNew();
    // Status tells the origins apart: 0 after parsed text, 1 for a missing file, 2 for a new
    // object.
    EXPECT_EQ(ini.Status(), 2);
    ini.WriteString("S", "b2", "2");
    ini.WriteString("S", "bm1", "-1");
    ini.WriteString("S", "yes", "yes");
    ini.WriteString("S", "half", "2.5");
    ini.WriteString("S", "half3", "3.5");
    ini.WriteString("S", "big", "99999999999");
    ini.WriteDouble("S", "margin", 0.5);
    ini.WriteBoolean("S", "on", true);
    ini.WriteBoolean("S", "off", false);
    EXPECT_TRUE(ini.Dirty());
    // Each default is the opposite of the expected result, so falling back to it would fail. Text
    // that isn't a number reads as false, not as the default.
    EXPECT_TRUE(ini.ReadBoolean("S", "b2", false));
    EXPECT_FALSE(ini.ReadBoolean("S", "bm1", true));
    EXPECT_FALSE(ini.ReadBoolean("S", "yes", true));
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(ini.ReadLong("S", "half", 0), 2);
    EXPECT_EQ(ini.ReadLong("S", "half3", 0), 4);
    // A number too large for the result yields the default, not a cut-off value.
    EXPECT_EQ(ini.ReadLong("S", "big", 9), 9);
    EXPECT_EQ(ini.ReadString("S", "margin", ""), "0.5");
    EXPECT_EQ(ini.ReadDouble("S", "margin", 0), 0.5);
    EXPECT_EQ(ini.ReadString("S", "on", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "off", ""), "0");
    EXPECT_EQ(ini.ReadLong("Missing", "x", 42), 42);
}

TEST(INI, LineBreaksInValuesCannotBreakTheFile) {
    INI ini;
    ini.CreateNew();
    // A CR LF pair becomes one space, not two, and a lone CR or LF also becomes one.
    ini.WriteString("S", "a", "l1\r\nl2\nl3\rl4");
    EXPECT_EQ(ini.ReadString("S", "a", ""), "l1 l2 l3 l4");
    ini.WriteString("S", "Name", "x");
    ini.WriteString("S", "name", "y");
    EXPECT_EQ(ini.SaveText(), "[S]\r\na=l1 l2 l3 l4\r\nName=y\r\n");
}

TEST(INI, SaveRoundTripsByteForByte) {
    TestSupport::TempDir dir;
    std::string path = dir / "p.svk";
    const std::string text = "[Main]\r\nName=a \xe9\xfc.vbp\r\nCount=2\r\n[Empty]\r\n[Files]\r\n"
                             "File1=C:\\x\\y.vbg\r\n" +
                             std::string(5000, 'L') + "=long\r\n";
    TestSupport::WriteAll(path, text);
    INI ini;
    ini.OpenFile(path);
    // Writing the value already there must leave the saved bytes unchanged.
    ini.WriteString("Main", "Count", "2");
    ini.Save(dir / "q.svk");
    EXPECT_FALSE(ini.Dirty());
    EXPECT_EQ(TestSupport::ReadAll(dir / "q.svk"), text);

    INI empty;
    empty.CreateNew();
    empty.Save(dir / "e.svk");
    EXPECT_EQ(TestSupport::ReadAll(dir / "e.svk"), "");
}

TEST(INI, BadInputNeverCrashes) {
    TestSupport::TempDir dir;
    INI ini;
    ini.OpenFile(dir / "missing.svk");
    EXPECT_EQ(ini.Status(), 1);

    std::string garbage;
    // The multiplier is odd, so the low byte runs through all 256 values, NUL and line ends
    // included.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) & 0xff);
    // The leading line feed puts [S] on a line of its own, whatever the garbage ended with.
    garbage += "\n[S]\nk=v"; // no final line end
    ini.OpenText(garbage);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "v");
}

TEST(INI, FailedSaveLeavesOldFile) {
    TestSupport::TempDir dir;
    std::string path = dir / "p.svk";
    TestSupport::WriteAll(path, "[A]\r\nx=1\r\n");
    INI ini;
    ini.OpenFile(path);
    ini.WriteString("A", "x", "2");
    std::filesystem::create_directory(dir / "sub");
    EXPECT_THROW(ini.Save((dir / "sub") + "/"), Kelo::ErrorInfo); // a folder, not a file
    // The change is still unsaved, so the object must stay dirty after the throw.
    EXPECT_TRUE(ini.Dirty());
    EXPECT_EQ(TestSupport::ReadAll(path), "[A]\r\nx=1\r\n");
}
