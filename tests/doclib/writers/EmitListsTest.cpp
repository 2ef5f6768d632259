/*
 * Checks how lists reach the RTF output: the list and override tables, and the number text that
 * each list paragraph carries in the body. The table tests build a document, usually with
 * WriteListParagraph, and read the result through ListTables; the body tests capture the
 * paragraphs and pick out their numbers with ListTexts. Two table-driven tests call the helpers
 * below these directly, one for a level's text and its placeholder positions, one for turning a
 * value into words, letters or digits. Which levels the paragraphs use matters, because it decides
 * how many levels a list's table entry has.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "DocLibTest.h"
#include "writers/EmitLists.h"
#include "writers/ListNumberText.h"

using namespace DocLibTest;

namespace {

// The list tables as the assembly writes them, without touching the body.
std::string ListTables(Impl::Document &doc) {
    // The sink is declared before the writer that points to it, so it is destroyed after it.
    Impl::StringSink sink;
    Impl::RtfWriter writer(&sink);
    // The document writes through its own writer, so a temporary one takes its place while the
    // tables are emitted. The flush has to come before the second swap, because after it
    // doc.Writer() is the body's writer again and the tables would be missing from the sink.
    std::swap(doc.Writer(), writer);
    Impl::EmitListTables(doc);
    doc.Writer().FlushOutput();
    std::swap(doc.Writer(), writer);
    return WithoutLineEnds(sink.Text());
}

// The list settings are made before the text is added, because the first run writes the
// paragraph's start, number included. With no format given, the paragraph is shown with the list's
// own levels.
void WriteListParagraph(const std::shared_ptr<Section> &section, const char *list, int level,
                        const char *format = "") {
    auto p = section->AddParagraph();
    p->Format()->ListName(list);
    p->Format()->ListLevel(static_cast<std::uint8_t>(level));
    p->Format()->ListFormatName(format);
    p->AddTextItem("item");
}

// The first level of a list nobody has changed. In \leveltext, \'02 is the length (placeholder and
// full stop) and \'00 the placeholder of level 1, counted from zero; \levelnumbers says that the
// placeholder is character 1.
const char *const StepsLevel1 =
    "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1\\levelspace0\\levelindent0"
    "{\\leveltext \\'02\\'00.;}{\\levelnumbers \\'01;}\\jclisttab\\tx360\\plain\\fs24\\cf0}";

} // namespace

TEST(EmitLists, NoListsNoTables) {
    CapturedDocument doc;
    doc->AddSection()->AddParagraph()->AddTextItem("x");
    EXPECT_EQ(ListTables(doc.Doc()), "");
}

// One level is written, marked \listsimple, as long as no paragraph goes deeper than the first.
// Template ids continue after the list ids, so a single list has id 1 and template id 2.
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
    // Each setting shows up as one word of the expected level: the tab at 0.5 inch becomes 0.5 *
    // 1440 = 720 twips, and the default text of level 2 shows only its own number, \'01.
    list->Levels(2)->Style(okLNSLetterLower);
    list->Levels(2)->StartAt(4);
    list->Levels(2)->Align(okLNACenter);
    list->Levels(2)->Follow(okLNFSpace);
    list->Levels(2)->Legal(true);
    list->Levels(2)->NoLevelRestart(true);
    list->Levels(2)->TabPosition(0.5);
    list->Levels(2)->FontFormat()->Bold(true);
    // The paragraph at level 2 is what makes the list write all nine levels; with level 1 alone
    // the settings above would not be in the table.
    WriteListParagraph(doc->AddSection(), "Steps", 2);
    std::string tables = ListTables(doc.Doc());
    EXPECT_EQ(tables.find("\\listsimple"), std::string::npos);
    std::size_t levels = 0;
    // The search goes on one character after each match, so every level group is counted once.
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

// The words stand in the order of the enum, which starts at 1, hence the index style - 1. A new
// style needs its word at the same place here.
TEST(EmitLists, NumberStyleWords) {
    const char *words[] = {"levelnfc6", "levelnfc0", "levelnfc3", "levelnfc4",  "levelnfc1",
                           "levelnfc2", "levelnfc5", "levelnfc7", "levelnfc22", "levelnfc23"};
    for (int style = okLNSCardinal; style <= okLNSBullet; ++style) {
        CapturedDocument doc;
        doc->Lists()->Add("L")->Levels(1)->Style(static_cast<okListNumberStyle>(style));
        // The word after the number belongs to the search: without \leveljc0, levelnfc2 would also
        // be found in levelnfc22 and levelnfc23.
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
    // Only the override table is kept, since the list table before it does hold start values and
    // would make the levelstartat check below fail.
    std::string overrides = tables.substr(tables.find("{\\*\\listoverridetable"));
    // A position of 0 means that the table begins with exactly this text: the plain overrides of
    // both lists come first, then the one for list 1 with the levels of B, whose upper roman style
    // is levelnfc1.
    EXPECT_EQ(overrides.find("{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount"
                             "\\ls1}{\\listoverride\\listid2\\listoverridecount\\ls2}"
                             "{\\listoverride\\listid1\\listoverridecount9\\ls10001"
                             "{\\lfolevel\\listoverrideformat {\\listlevel\\levelnfc1\\leveljc0"
                             "\\levelfollow0\\levelspace0\\levelindent0{\\leveltext \\'02\\'00.;}"),
              0u);
    EXPECT_EQ(overrides.find("levelstartat"), std::string::npos);
    // With two lists the template ids start at 3, after list ids 1 and 2.
    EXPECT_NE(tables.find("{\\list\\listtemplateid3{\\listname A;}\\listid1"), std::string::npos);
    EXPECT_NE(tables.find("{\\list\\listtemplateid4{\\listname"), std::string::npos);
    EXPECT_NE(tables.find("B;}\\listid2"), std::string::npos);
}

// The tables cover every list the document has when they are emitted, used by a paragraph or not,
// so a late list still gets its id and its override.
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
    // The level limits the placeholders: at level 1, "\L1.\L2." replaces only \L1 and keeps \L2 as
    // a control word, which gives placeholder, full stop, word, full stop, a length of 4. A
    // backslash that starts no valid control is doubled, as in "1\." and "a\". \bin4 is turned
    // into plain text as well, because a reader would take the bytes after a real \bin as raw
    // data; its six characters put the placeholder at 7.
    struct Row {
        const char *format;
        int level;
        const char *text;
        // Counted in characters shown, not in bytes written: "\bullet x\L1" is the bullet with the
        // blank that ends its word, the x and the placeholder, so 3.
        int length;
        // One hexadecimal position for each placeholder, counted from 1. With six levels and a
        // full stop after each, the last one is character 11, written \'0B.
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
        {"\\bin4 \\L1", 1, "\\\\bin4 \\'00", 7, "\\'07"},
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
    // Unbalanced braces, a lone backslash, a cut-off hex escape and an empty format are among
    // these; each would break the group or the length if it were copied as it stands.
    const char *formats[] = {"{", "}}", "\\", "\\'b", "\\'b7 \\L1", "x\\L9", "\xC3\xA9", ""};
    for (int k = 1; k <= 8; ++k)
        list->Levels(k)->Format(formats[k - 1]);
    // Level 8 is used so that the levels below the first are written too.
    WriteListParagraph(doc->AddSection(), "Odd", 8);
    std::string tables = ListTables(doc.Doc());
    // The length in front counts the characters after escaping is undone: "{" is written \{ and
    // counts 1, while the unfinished \'b becomes three plain characters.
    EXPECT_NE(tables.find("{\\leveltext \\'01\\{;}"), std::string::npos);
    EXPECT_NE(tables.find("{\\leveltext \\'01\\\\;}"), std::string::npos);
    EXPECT_NE(tables.find("{\\leveltext \\'03\\\\'b;}"), std::string::npos);
    EXPECT_NE(tables.find("{\\leveltext \\'00;}{\\levelnumbers ;}"), std::string::npos);
}

namespace {

// The number group of each list paragraph in the body, after its character
// format (and the blank that ends it, where the line did not end there).
std::vector<std::string> ListTexts(const std::string &body) {
    const std::string start = "{\\listtext";
    std::vector<std::string> texts;
    for (std::size_t at = body.find(start); at != std::string::npos;
         at = body.find(start, at + 1)) {
        std::size_t from = at + start.size();
        // Steps over the control words of the character format, such as \plain\fs24\cf0. A symbol
        // like \'b7 stops the loop because no letter follows its backslash. A number that began
        // with a control word, with no blank before it, would be skipped as format too.
        while (from + 1 < body.size() && body[from] == '\\' &&
               std::isalpha(static_cast<unsigned char>(body[from + 1]))) {
            ++from;
            while (from < body.size() && std::isalnum(static_cast<unsigned char>(body[from])))
                ++from;
        }
        // Only one blank is dropped, the one that ends the last control word; further blanks
        // belong to the number's text.
        if (from < body.size() && body[from] == ' ')
            ++from;
        std::size_t end = from;
        // The group ends at the first brace without a backslash before it, so the \} of "Step
        // \{1\}" stays inside the text.
        while (end < body.size() && !(body[end] == '}' && body[end - 1] != '\\'))
            ++end;
        texts.push_back(body.substr(from, end - from));
    }
    return texts;
}

} // namespace

// Each list paragraph carries its number as its level shows it, counted as
// readers of the list tables count: a level starts at its start value and
// starts again below a level that advances, unless told not to.
TEST(EmitLists, ListTextShowsTheNumberOfEachParagraph) {
    // Each row sets up list A, writes one paragraph for each entry in levels, and expects one text
    // for each of them in the same order.
    struct Row {
        const char *name;
        std::function<void(List &)> set;
        std::vector<int> levels;
        std::vector<std::string> texts;
    } rows[] = {
        {"defaults", [](List &) {}, {1, 1, 1}, {"1.\\tab", "2.\\tab", "3.\\tab"}},
        {"levels nest and restart",
         [](List &l) { l.Levels(2)->Format("\\L1.\\L2)"); },
         {1, 2, 2, 1, 2},
         {"1.\\tab", "1.1)\\tab", "1.2)\\tab", "2.\\tab", "2.1)\\tab"}},
        {"a level that does not restart",
         [](List &l) {
             // The level above goes on to 2, yet level 2 counts on from (1) to (2). With nothing
             // to follow the number there is no \tab at the end.
             l.Levels(2)->NoLevelRestart(true);
             l.Levels(2)->Follow(okLNFNothing);
             l.Levels(2)->Format("(\\L2)");
         },
         {1, 2, 1, 2},
         {"1.\\tab", "(1)", "2.\\tab", "(2)"}},
        {"a level reached first shows the start of the one above",
         [](List &l) {
             // Level 1 has not been used when the first paragraph needs it, so its start value 3
             // is shown without being used up: the paragraph that then reaches level 1 is still 3
             // and not 4.
             l.Levels(1)->StartAt(3);
             l.Levels(2)->Format("\\L1-\\L2");
         },
         {2, 1},
         {"3-1\\tab", "3.\\tab"}},
        {"style, start and a space after",
         [](List &l) {
             // Starting at 4 gives IV and then V, and the number ends in a blank where the default
             // has \tab.
             l.Levels(1)->Style(okLNSRomanUpper);
             l.Levels(1)->StartAt(4);
             l.Levels(1)->Follow(okLNFSpace);
         },
         {1, 1},
         {"IV. ", "V. "}},
        {"letters repeat past z",
         [](List &l) {
             // 26 is z, and 27 starts again with the letter doubled, aa.
             l.Levels(1)->Style(okLNSLetterLower);
             l.Levels(1)->StartAt(26);
         },
         {1, 1},
         {"z.\\tab", "aa.\\tab"}},
        {"text around the number",
         [](List &l) { l.Levels(1)->Format("Step {\\L1}: \xC3\xA9"); },
         {1},
         {"Step \\{1\\}: \\'e9\\tab"}},
        {"a bullet",
         [](List &l) {
             // The format has no placeholder, so the count goes on unseen and both paragraphs show
             // the same symbol.
             l.Levels(1)->Style(okLNSBullet);
             l.Levels(1)->Format("\\'b7");
         },
         {1, 1},
         {"\\'b7\\tab", "\\'b7\\tab"}},
        {"legal numbering shows the levels above in digits",
         [](List &l) {
             // Level 1 shows roman numbers in its own paragraphs, but the legal level below shows
             // the same count, 2, as a digit. The legal level's own number keeps its style, A.
             l.Levels(1)->Style(okLNSRomanLower);
             l.Levels(2)->Style(okLNSLetterUpper);
             l.Levels(2)->Format("\\L1.\\L2");
             l.Levels(2)->Legal(true);
         },
         {1, 1, 2},
         {"i.\\tab", "ii.\\tab", "2.A\\tab"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        row.set(*doc->Lists()->Add("A"));
        auto section = doc->AddSection();
        // The number belongs to the paragraph's start, so the last paragraph has its text in the
        // capture even though nothing follows to push out its run.
        std::string body = doc.Written([&] {
            for (int level : row.levels)
                WriteListParagraph(section, "A", level);
        });
        EXPECT_EQ(ListTexts(body), row.texts) << body;
    }
}

// A paragraph of list A in the format of list B counts in A and shows B's
// style; the number keeps the level's character format.
TEST(EmitLists, ListTextOfABorrowedFormat) {
    CapturedDocument doc;
    doc->Lists()->Add("A");
    auto b = doc->Lists()->Add("B");
    b->Levels(1)->Style(okLNSLetterUpper);
    b->Levels(1)->FontFormat()->Bold(true);
    auto section = doc->AddSection();
    std::string body = doc.Written([&] {
        // The first two paragraphs are 1 and 2 in list A, and the second shows its 2 in B's
        // letters, as B. The last is the first of list B itself, so it shows A: borrowing the
        // format has not advanced B's count.
        WriteListParagraph(section, "A", 1);
        WriteListParagraph(section, "A", 1, "B");
        WriteListParagraph(section, "B", 1);
    });
    EXPECT_EQ(ListTexts(body), (std::vector<std::string>{"1.\\tab", "B.\\tab", "A.\\tab"}));
    EXPECT_NE(body.find("{\\listtext\\plain\\b\\fs24\\cf0 B.\\tab}"), std::string::npos) << body;
}

// Letters double after 26, so 28 is BB. Values a style can't show fall back to plain digits: 4000
// and -2 in roman, 0 in letters. 12 is 12th although 22 and 23 go by their last digit, and a
// bullet has no number text at all.
TEST(EmitLists, ListNumberText) {
    struct Row {
        int value;
        okListNumberStyle style;
        const char *text;
    } rows[] = {
        {7, okLNSDecimal, "7"},
        {7, okLNSDecimalLeadingZero, "07"},
        {12, okLNSDecimalLeadingZero, "12"},
        {28, okLNSLetterUpper, "BB"},
        {1994, okLNSRomanUpper, "MCMXCIV"},
        {4, okLNSRomanLower, "iv"},
        {4000, okLNSRomanUpper, "4000"},
        {0, okLNSLetterLower, "0"},
        {-2, okLNSRomanUpper, "-2"},
        {21, okLNSCardinal, "Twenty-one"},
        {1305, okLNSCardinal, "One thousand three hundred five"},
        {1, okLNSOrdinal, "1st"},
        {12, okLNSOrdinal, "12th"},
        {23, okLNSOrdinal, "23rd"},
        {22, okLNSOrdinalText, "Twenty-second"},
        {40, okLNSOrdinalText, "Fortieth"},
        {12, okLNSOrdinalText, "Twelfth"},
        {5, okLNSBullet, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Impl::ListNumberText(row.value, row.style), row.text);
    }
}
