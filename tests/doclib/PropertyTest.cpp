/*
 * Checks the document's property collection and the info group that is written from it. The
 * Properties tests cover lookup, adding, errors and the point after which changes are refused. The
 * Info tests set properties on a fresh document, run the information writer through InfoOf and
 * compare the result with the expected RTF. InfoOf takes out the writer's line wrapping, so the
 * expected strings do not depend on where a line happened to break. The creation and revision
 * times come from a fixed clock, which is why they can be spelled out as constants.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

#include "DocLibTest.h"
#include "content/Properties.h"
#include "writers/EmitInfo.h"

using namespace DocLibTest;

namespace {

// What the information writer writes, as one line: where the writer broke
// the line between a control word and text, the line end was the word's
// delimiter.
std::string InfoOf(CapturedDocument &doc) {
    // The writer is pointed at a local sink, so only the information group is collected. The flush
    // has to come before the text is read, because the writer holds back an unfinished line until
    // then.
    std::string written;
    doc.WrittenAside([&] {
        Impl::StringSink sink;
        Impl::RtfWriter &w = doc->Writer();
        w.Sink(&sink);
        Impl::EmitInfo(doc.Doc());
        w.FlushOutput();
        written = sink.Text();
    });
    std::string line;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written.compare(i, 2, "\r\n") != 0) {
            line += written[i];
            continue;
        }
        // Looks back to the last backslash to see whether the line ended inside a control word,
        // with no blank or brace since. A blank is put in only if text follows: "\title", a line
        // end and "Code" become "\title Code", while "\staticval", a line end and "}" become
        // "\staticval}". A line end at the very end of the output is simply dropped.
        std::size_t word = line.find_last_of('\\');
        bool afterWord = word != std::string::npos && line.size() > word + 1 &&
                         std::isalpha(static_cast<unsigned char>(line[word + 1])) &&
                         line.find_first_of(" {}", word) == std::string::npos &&
                         i + 2 < written.size() && written[i + 2] != '\\' &&
                         written[i + 2] != '{' && written[i + 2] != '}';
        if (afterWord)
            line += ' ';
        // Together with the loop's own step this passes over both characters of the line end.
        ++i;
    }
    return line;
}

// Both groups show the same moment, 1 May 2024 at 13:05:09, since creation and revision read the
// same fixed clock.
const char *const Times = "{\\creatim\\yr2024\\mo5\\dy1\\hr13\\min5\\sec9}"
                          "{\\revtim\\yr2024\\mo5\\dy1\\hr13\\min5\\sec9}";

// Switches the C library's numbers to a locale with a decimal comma, where
// the machine has one, for the life of the object.
class CommaLocale {
public:
    // Calling setlocale with a null name only asks for the current locale. The answer is copied
    // into a string because later calls may overwrite the buffer it points to. The loop stops at
    // the first name the machine accepts; if it has none of them, the locale stays as it was and
    // the test runs without a decimal comma.
    CommaLocale() : mOld(std::setlocale(LC_ALL, nullptr)) {
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, name))
                break;
    }
    // The locale belongs to the whole process, so leaving it switched would change number
    // formatting in later tests.
    ~CommaLocale() { std::setlocale(LC_ALL, mOld.c_str()); }

private:
    std::string mOld;
};

} // namespace

TEST(Properties, TheTwelveBuiltInsComeWithTheDocument) {
    CapturedDocument doc;
    auto properties = doc->Properties();
    EXPECT_EQ(properties->Parent().get(), &doc.Doc());
    // An assertion that ends the test, because the loop below indexes all twelve items.
    ASSERT_EQ(properties->Count(), 12);
    const char *names[] = {"Title",    "Subject",     "Author",        "Keywords",
                           "Comments", "Create Time", "Revision Time", "Version",
                           "Manager",  "Company",     "Category",      "Hyperlink Base"};
    for (int i = 0; i < 12; ++i) {
        // Items counts from 1, so names[0] is item 1 and "Version", at names[7], is item 8.
        auto property = properties->Items(i + 1);
        EXPECT_EQ(property->Name(), names[i]);
        EXPECT_TRUE(property->BuiltIn());
        EXPECT_EQ(property->Bookmark(), "");
    }
    EXPECT_EQ(properties->Items(8)->DataType(), okTypeInteger);
    EXPECT_EQ(properties->Items(8)->Value(), Kelo::Variant(1));
    EXPECT_EQ(properties->Items(6)->DataType(), okTypeDate);
    EXPECT_EQ(properties->Items(6)->Value(), Kelo::Variant(FixedClock()));
    // Lookup by name ignores case.
    EXPECT_EQ(properties->Items("title")->Name(), "Title");
    EXPECT_EQ(properties->Items(1)->Value(), Kelo::Variant(""));
}

TEST(Properties, AddTakesAnyNameButNoDuplicateAndItemsUsesTheCollectionsErrors) {
    CapturedDocument doc;
    auto properties = doc->Properties();
    // An empty name is accepted once; the second attempt below fails as a duplicate, even with
    // another type. A property added without a value holds an empty Variant, unlike the built-in
    // Title, which starts as an empty string.
    auto blank = properties->Add("", okTypeText);
    EXPECT_FALSE(blank->BuiltIn());
    EXPECT_TRUE(blank->Value().IsEmpty());
    // Duplicates are found without regard to case, so "author" clashes with the built-in "Author".
    EXPECT_EQ(DocLibTest::ErrorOf([&] { properties->Add("author", okTypeText, "x"); }).Number, 457);
    EXPECT_EQ(DocLibTest::ErrorOf([&] { properties->Add("", okTypeInteger); }).Number, 457);
    auto odd = properties->Add("Odd", static_cast<okPropertyDataType>(99), 5);
    EXPECT_EQ(odd->DataType(), 99);
    // Twelve built-in properties plus the blank one and "Odd"; the two refused additions left
    // nothing behind.
    EXPECT_EQ(properties->Count(), 14);
    EXPECT_EQ(DocLibTest::ErrorOf([&] { properties->Items("nope"); }).Number, 5);
    // With 14 items, 15 is the first index past the end. A bad index gives error 9 at either end,
    // while an unknown name gives error 5.
    EXPECT_EQ(DocLibTest::ErrorOf([&] { properties->Items(15); }).Number, 9);
    EXPECT_EQ(DocLibTest::ErrorOf([&] { properties->Items(0); }).Number, 9);
    // A value is kept as given, whatever the type.
    properties->Items("Version")->Value("not a number");
    EXPECT_EQ(properties->Items("Version")->Value(), Kelo::Variant("not a number"));

    // Adding the first section closes the properties to change: setting a value, setting a
    // bookmark and adding all fail from here on, for built-in and custom properties alike.
    doc->AddSection();
    EXPECT_RAISES(properties->Items(1)->Value("late"), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(odd->Bookmark("B1"), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(properties->Add("Late", okTypeText), okErrTargetEmitted, Emitted("Document"));
    EXPECT_EQ(properties->Count(), 14);
}

// The groups come out in a fixed order, not in the order the values were set, and those without a
// value are left out, except the times and the version. A property linked to a bookmark writes the
// bookmark's name in linkval and drops its own value, so the "v" of "Linked" appears nowhere.
TEST(Info, WritesBuiltInAndUserProperties) {
    struct Row {
        const char *name;
        std::function<void(Properties &)> build;
        std::string expected;
    } rows[] = {
        {"defaults", [](Properties &) {}, std::string("{\\info") + Times + "{\\version1}}"},
        {"title first, company after the version, a number as keywords",
         [](Properties &p) {
             p.Items("Title")->Value("Code Listing");
             p.Items("Company")->Value("Acme");
             p.Items("Keywords")->Value(42);
         },
         std::string("{\\info{\\title Code Listing}{\\keywords 42}") + Times +
             "{\\version1}{\\*\\company Acme}}"},
        {"every destination and the escapes of names and values",
         [](Properties &p) {
             // The two characters beyond ASCII are U+65E5 and U+672C, written as the decimal
             // numbers 26085 and 26412, each followed by a question mark in hex for readers that
             // cannot show them.
             p.Items("Author")->Value("C:\\x a{b} \xE6\x97\xA5\xE6\x9C\xAC");
             p.Items("Manager")->Value("M");
             p.Items("Category")->Value("C");
             p.Items("Hyperlink Base")->Value("http://h/");
             p.Items("Comments")->Value("c");
             p.Items("Subject")->Value("s");
             // An emptied version is still written, as 0.
             p.Items("Version")->Value(Kelo::Variant());
         },
         std::string("{\\info{\\subject s}{\\author C:\\\\x a\\{b\\} \\u26085\\'3f\\u26412\\'3f}"
                     "{\\doccomm c}") +
             Times + "{\\version0}{\\*\\manager M}{\\*\\category C}{\\*\\hlinkbase http://h/}}"},
        {"a custom Boolean", [](Properties &p) { p.Add("Reviewed", okTypeBoolean, true); },
         std::string("{\\info") + Times +
             "{\\version1}{\\*\\userprops {\\propname Reviewed}\\proptype11{\\staticval 1}}}"},
        {"a custom property linked to a bookmark",
         [](Properties &p) { p.Add("Linked", okTypeText, "v")->Bookmark("B{1}"); },
         std::string("{\\info") + Times +
             "{\\version1}{\\*\\userprops {\\propname Linked}\\proptype30{\\linkval B\\{1\\}}}}"},
        {"every type, a type outside the enumeration and values left out",
         [](Properties &p) {
             Kelo::Date date;
             Kelo::ParseDate("1999-12-31", date);
             // The declared type decides the form on output, so 2.5 under the integer type is
             // written as 2.
             p.Add("Int", okTypeInteger, 2.5);
             p.Add("Real", okTypeReal, 1.5);
             p.Add("Date", okTypeDate, date);
             p.Add("Text", okTypeText, "a{b}");
             // A type outside the enumeration is written as text, with proptype30.
             p.Add("Zero", static_cast<okPropertyDataType>(0), 7);
             // Properties without a value still get an entry: 0 for the integer and the Boolean,
             // nothing for the text, and for the date day zero, 12/30/1899.
             p.Add("NoInt", okTypeInteger);
             p.Add("NoDate", okTypeDate);
             p.Add("NoBool", okTypeBoolean);
             p.Add("NoText", okTypeText);
         },
         std::string("{\\info") + Times + "{\\version1}{\\*\\userprops " +
             "{\\propname Int}\\proptype3{\\staticval 2}"
             "{\\propname Real}\\proptype5{\\staticval 1.5}"
             "{\\propname Date}\\proptype64{\\staticval 12/31/1999}"
             "{\\propname Text}\\proptype30{\\staticval a\\{b\\}}"
             "{\\propname Zero}\\proptype30{\\staticval 7}"
             "{\\propname NoInt}\\proptype3{\\staticval 0}"
             "{\\propname NoDate}\\proptype64{\\staticval 12/30/1899}"
             "{\\propname NoBool}\\proptype11{\\staticval 0}"
             // The line breaks after the last \staticval, which delimits it.
             "{\\propname NoText}\\proptype30{\\staticval}}}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs its own document, because properties added by one row would show up in
        // the next.
        CapturedDocument doc;
        row.build(*doc->Properties());
        EXPECT_EQ(InfoOf(doc), row.expected);
    }
}

TEST(Info, NumbersAndDatesIgnoreTheLocale) {
    // Has to be a named object that outlives InfoOf, since the locale matters at the moment the
    // numbers are formatted.
    CommaLocale comma;
    CapturedDocument doc;
    Kelo::Date date;
    Kelo::ParseDate("2024-01-05", date);
    doc->Properties()->Add("Real", okTypeReal, 1.5);
    doc->Properties()->Add("Date", okTypeDate, date);
    std::string info = InfoOf(doc);
    EXPECT_NE(info.find("{\\staticval 1.5}"), std::string::npos) << info;
    // The month comes first and both parts are padded to two digits, so 5 January is 01/05.
    EXPECT_NE(info.find("{\\staticval 01/05/2024}"), std::string::npos) << info;
}
