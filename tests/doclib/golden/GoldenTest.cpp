/*
 * Builds each golden case under a fixed clock, finishes it and checks the resulting RTF twice: for
 * structural problems, then byte for byte against the stored file. The second test feeds short RTF
 * strings to the same problem finder, since the golden check is worth only as much as that
 * finder's ability to report faults. Each string there is either well formed or broken in a known
 * way.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "Golden.h"
#include "GoldenCases.h"
#include "RtfCheck.h"
#include "TempDir.h"

using namespace DocLibTest;

class Golden : public ::testing::TestWithParam<GoldenCase> {};

// Each case, built with the clock fixed, matches its golden file byte for byte.
TEST_P(Golden, MatchesItsFile) {
    const GoldenCase &golden = GetParam();
    TestSupport::TempDir dir;
    // Destruction runs in reverse order of declaration: the document goes first, then the
    // variable, and the folder last, so the document never outlives the folder that TEMP names.
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / (std::string(golden.Name) + ".rtf"));
    golden.Build(*doc);
    doc->Finish();
    // The name is asked for again because the library may number a file whose requested name it
    // cannot use.
    std::string rtf = TestSupport::ReadAll(doc->ActualFileName());
    auto problems = TestSupport::RtfProblems(rtf);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_TRUE(TestSupport::MatchesGolden(golden.Name, rtf));
}

// GoogleTest takes only unique, non-empty names of letters, digits and underscores here, so each
// case's Name must keep to that.
INSTANTIATE_TEST_SUITE_P(DocLib, Golden, ::testing::ValuesIn(GoldenCases()),
                         [](const auto &param) { return std::string(param.param.Name); });

TEST(RtfCheck, FindsWhatBreaksAFile) {
    // A null problem marks a string that must pass; otherwise it is a fragment of the expected
    // message, not its whole text.
    struct Row {
        const char *rtf;
        const char *problem;
    } rows[] = {
        {"{\\rtf1 x}\r\n", nullptr},
        {"{\\rtf1 {x}\r\n", "group(s) left open"},
        {"{\\rtf1 x}}\r\n", "unbalanced }"},
        {"{\\rtf1 \\'e}\r\n", "two hexadecimal digits"},
        {"{\\rtf1 \\lineb c}\r\n", "unknown control word \\lineb"},
        {"{\\rtf1 \\u26085}\r\n", "without its fallback"},
        {"{\\rtf1{\\colortbl\\red0\\green0\\blue0;}\\cf1 x}\r\n", "colour index 1"},
        {"{\\rtf1 \\cf0 x}\r\n", "colour index 0"},
        {"{\\rtf1{\\fonttbl{\\f0\\fnil A;}}\\f1 x}\r\n", "font 1"},
        {"{\\rtf1 caf\xC3\xA9}\r\n", "outside printable ASCII"},
        {"{\\rtf1 x}\n", "LF without CR"},
        {"{\\rtf1 \\ x}\r\n", "unknown control symbol"},
        {"{\\rtf1{\\*\\listoverridetable{\\listoverride\\ls1}}\\ls1\\ls2 x}\r\n",
         "list 2 has no list override"},
        {"{\\rtf1\\trowd\\cellx1\\cell\\row\\trowd\\cell\\row}\r\n", nullptr},
        {"{\\rtf1\\trowd\\cell\\trowd\\cell\\row}\r\n", "\\trowd without its \\row"},
        {"{\\rtf1\\trowd\\cell}\r\n", "\\trowd without its \\row"},
        // A row's definition written again after its last cell.
        {"{\\rtf1\\trowd\\cellx1\\cell\\trowd\\cellx1\\row}\r\n", nullptr},
        {"{\\rtf1\\trowd\\cell\\trowd\\trowd\\row}\r\n", "\\trowd without its \\row"},
        {"{\\rtf1\\trowd{\\trowd\\row}\\row}\r\n", nullptr},
        {"{\\rtf1 x\\row}\r\n", "\\row without its \\trowd"},
        {"{\\rtf1{\\pict\\jpegblip\\picw1\\pich1 FFD8}}\r\n", nullptr},
        {"{\\rtf1{\\pict\\jpegblip\\picw1 FFD8}}\r\n", "without \\picw and \\pich"},
        {"{\\rtf1{\\pict\\jpegblip\\picw1\\pich1 FFD}}\r\n", "odd count"},
        {"{\\rtf1{\\pict\\picw1\\pich1 FFDX}}\r\n", "no hexadecimal digit"},
        {"{\\rtf1{\\shp{\\*\\shpinst{\\shplid1}}}}\r\n", nullptr},
        {"{\\rtf1{\\shp{\\shpinst}}}\r\n", "without \\*\\shpinst"},
        {"{\\rtf1{\\stylesheet{\\s0\\sbasedon222 A;}{\\*\\cs1\\sbasedon222 B;}}\\s0{\\cs1 x}}\r\n",
         nullptr},
        {"{\\rtf1{\\stylesheet{\\s0\\sbasedon222 A;}}\\pard\\s1 x}\r\n", "style 1"},
        {"{\\rtf1{\\stylesheet{\\s0\\sbasedon222 A;}}{\\cs2 x}}\r\n", "style 2"},
        {"{\\rtf1{\\stylesheet{\\s0\\sbasedon1 A;}{\\s1\\sbasedon0 B;}}x}\r\n", "loop"},
    };
    for (const Row &row : rows) {
        auto problems = TestSupport::RtfProblems(row.rtf);
        if (!row.problem) {
            EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
            continue;
        }
        // Joining the messages lets the fragment match any of them, and further problems do no
        // harm. An empty list gives an empty string, which fails the search.
        std::string all;
        for (const std::string &found : problems)
            all += found + "\n";
        EXPECT_NE(all.find(row.problem), std::string::npos) << row.rtf << " gave " << all;
    }
}
