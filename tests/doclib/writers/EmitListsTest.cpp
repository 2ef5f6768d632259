#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "writers/EmitLists.h"

using namespace DocLibTest;

namespace {

// The list tables as the assembly writes them, without touching the body.
std::string ListTables(Impl::Document &doc) {
    Impl::StringSink sink;
    Impl::RtfWriter writer(&sink);
    std::swap(doc.Writer(), writer);
    Impl::EmitListTables(doc);
    doc.Writer().FlushOutput();
    std::swap(doc.Writer(), writer);
    return WithoutLineEnds(sink.Text());
}

void WriteListParagraph(const std::shared_ptr<Section> &section, const char *list, int level,
                        const char *format = "") {
    auto p = section->AddParagraph();
    p->Format()->ListName(list);
    p->Format()->ListLevel(static_cast<std::uint8_t>(level));
    p->Format()->ListFormatName(format);
    p->AddTextItem("item");
}

const char *const StepsLevel1 =
    "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1\\levelspace0\\levelindent0"
    "{\\leveltext \\'02\\'00.;}{\\levelnumbers \\'01;}\\jclisttab\\tx360\\plain\\fs24\\cf0}";

} // namespace

TEST(EmitLists, NoListsNoTables) {
    CapturedDocument doc;
    doc->AddSection()->AddParagraph()->AddTextItem("x");
    EXPECT_EQ(ListTables(doc.Doc()), "");
}

TEST(EmitLists, ListUsedAtTheFirstLevelOnlyIsSimple) {
    CapturedDocument doc;
    doc->Lists()->Add("Steps");
    auto section = doc->AddSection();
    WriteListParagraph(section, "Steps", 1);
    WriteListParagraph(section, "Steps", 1);
    EXPECT_EQ(ListTables(doc.Doc()),
              std::string("{\\*\\listtable{\\list\\listtemplateid2{\\listname Steps;}\\listid1"
                          "\\listsimple ") +
                  StepsLevel1 +
                  "}}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount\\ls1}}");
}

TEST(EmitLists, ListUsedAtTheSecondLevelHasNineLevels) {
    CapturedDocument doc;
    auto list = doc->Lists()->Add("Steps");
    list->Levels(2)->Style(okLNSLetterLower);
    list->Levels(2)->StartAt(4);
    list->Levels(2)->Align(okLNACenter);
    list->Levels(2)->Follow(okLNFSpace);
    list->Levels(2)->Legal(true);
    list->Levels(2)->NoLevelRestart(true);
    list->Levels(2)->TabPosition(0.5);
    list->Levels(2)->FontFormat()->Bold(true);
    WriteListParagraph(doc->AddSection(), "Steps", 2);
    std::string tables = ListTables(doc.Doc());
    EXPECT_EQ(tables.find("\\listsimple"), std::string::npos);
    std::size_t levels = 0;
    for (std::size_t at = tables.find("{\\listlevel"); at != std::string::npos;
         at = tables.find("{\\listlevel", at + 1))
        ++levels;
    EXPECT_EQ(levels, 9u);
    EXPECT_NE(tables.find("{\\listlevel\\levelnfc4\\leveljc1\\levelfollow1\\levelstartat4"
                          "\\levelspace0\\levelindent0\\levellegal1\\levelnorestart1"
                          "{\\leveltext \\'02\\'01.;}{\\levelnumbers \\'01;}\\jclisttab\\tx720"
                          "\\plain\\b\\fs24\\cf0}"),
              std::string::npos);
}

TEST(EmitLists, NumberStyleWords) {
    const char *words[] = {"levelnfc6", "levelnfc0", "levelnfc3", "levelnfc4",  "levelnfc1",
                           "levelnfc2", "levelnfc5", "levelnfc7", "levelnfc22", "levelnfc23"};
    for (int style = okLNSCardinal; style <= okLNSBullet; ++style) {
        CapturedDocument doc;
        doc->Lists()->Add("L")->Levels(1)->Style(static_cast<okListNumberStyle>(style));
        std::string expected = std::string("{\\listlevel\\") + words[style - 1] + "\\leveljc0";
        EXPECT_NE(ListTables(doc.Doc()).find(expected), std::string::npos) << style;
    }
}

// A list that borrows another list's formatting gets an override with that
// list's nine levels, without their start values.
TEST(EmitLists, OverrideTakesTheFormatListsLevels) {
    CapturedDocument doc;
    doc->Lists()->Add("A");
    doc->Lists()->Add("B")->Levels(1)->Style(okLNSRomanUpper);
    WriteListParagraph(doc->AddSection(), "A", 1, "B");
    std::string tables = ListTables(doc.Doc());
    std::string overrides = tables.substr(tables.find("{\\*\\listoverridetable"));
    EXPECT_EQ(overrides.find("{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount"
                             "\\ls1}{\\listoverride\\listid2\\listoverridecount\\ls2}"
                             "{\\listoverride\\listid1\\listoverridecount9\\ls10001"
                             "{\\lfolevel\\listoverrideformat {\\listlevel\\levelnfc1\\leveljc0"
                             "\\levelfollow0\\levelspace0\\levelindent0{\\leveltext \\'02\\'00.;}"),
              0u);
    EXPECT_EQ(overrides.find("levelstartat"), std::string::npos);
    EXPECT_NE(tables.find("{\\list\\listtemplateid3{\\listname A;}\\listid1"), std::string::npos);
    EXPECT_NE(tables.find("{\\list\\listtemplateid4{\\listname"), std::string::npos);
    EXPECT_NE(tables.find("B;}\\listid2"), std::string::npos);
}

TEST(EmitLists, AListAddedAfterTheBodyIsWritten) {
    CapturedDocument doc;
    doc->Lists()->Add("A");
    WriteListParagraph(doc->AddSection(), "A", 1);
    doc->Lists()->Add("Late");
    EXPECT_NE(ListTables(doc.Doc()).find("\\listoverride\\listid2\\listoverridecount\\ls2}"),
              std::string::npos);
}

TEST(EmitLists, ListNamesAreText) {
    CapturedDocument doc;
    doc->Lists()->Add("a{b}\\c \xC3\xA9");
    EXPECT_NE(ListTables(doc.Doc()).find("{\\listname a\\{b\\}\\\\c \\'e9;}"), std::string::npos);
}

// Every character escape, control word and symbol is one character of the
// number's text, and the placeholders' places are counted the same way.
TEST(EmitLists, LevelText) {
    struct Row {
        const char *format;
        int level;
        const char *text;
        int length;
        const char *numbers;
    } rows[] = {
        {"\\L1.", 1, "\\'00.", 2, "\\'01"},
        {"\\L3.", 3, "\\'02.", 2, "\\'01"},
        {"Chapter \\L1", 1, "Chapter \\'00", 9, "\\'09"},
        {"\\L1.\\L2.\\L3.\\L4.\\L5.\\L6.", 6, "\\'00.\\'01.\\'02.\\'03.\\'04.\\'05.", 12,
         "\\'01\\'03\\'05\\'07\\'09\\'0B"},
        {"\\L1.\\L2.", 1, "\\'00.\\L2.", 4, "\\'01"},
        {"\\'b7", 1, "\\'b7", 1, ""},
        {"\\'b7 \\L1", 1, "\\'b7 \\'00", 3, "\\'03"},
        {"\\bullet x\\L1", 1, "\\bullet x\\'00", 3, "\\'03"},
        {"\\u8226?\\L1", 1, "\\u8226?\\'00", 2, "\\'02"},
        {"a|\\L1", 1, "a|\\'00", 3, "\\'03"},
        {"{\\L1}", 1, "\\{\\'00\\}", 3, "\\'02"},
        {"\\{\\L1", 1, "\\{\\'00", 2, "\\'02"},
        {"\xC3\xA9\\L1", 1, "\\'e9\\'00", 2, "\\'02"},
        {"\xE6\x97\xA5\\L1", 1, "\\u26085\\'3f\\'00", 2, "\\'02"},
        {"\\u8226\\'3f\\L1", 1, "\\u8226\\'3f\\'00", 2, "\\'02"},
        {"1\\.\\L1", 1, "1\\\\.\\'00", 4, "\\'04"},
        {"a\\", 1, "a\\\\", 2, ""},
        {"\\l1", 1, "\\l1", 1, ""},
        {"", 1, "", 0, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.format);
        Impl::LevelText text = Impl::MakeLevelText(row.format, row.level);
        EXPECT_EQ(text.Text, row.text);
        EXPECT_EQ(text.Length, row.length);
        EXPECT_EQ(text.Numbers, row.numbers);
    }
}

// Whatever a level's format holds, the tables stay one well-formed group.
TEST(EmitLists, OddFormatsKeepTheFileWhole) {
    CapturedDocument doc;
    auto list = doc->Lists()->Add("Odd");
    const char *formats[] = {"{", "}}", "\\", "\\'b", "\\'b7 \\L1", "x\\L9", "\xC3\xA9", ""};
    for (int k = 1; k <= 8; ++k)
        list->Levels(k)->Format(formats[k - 1]);
    WriteListParagraph(doc->AddSection(), "Odd", 8);
    std::string tables = ListTables(doc.Doc());
    EXPECT_NE(tables.find("{\\leveltext \\'01\\{;}"), std::string::npos);
    EXPECT_NE(tables.find("{\\leveltext \\'01\\\\;}"), std::string::npos);
    EXPECT_NE(tables.find("{\\leveltext \\'03\\\\'b;}"), std::string::npos);
    EXPECT_NE(tables.find("{\\leveltext \\'00;}{\\levelnumbers ;}"), std::string::npos);
}
