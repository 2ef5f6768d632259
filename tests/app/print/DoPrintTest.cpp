#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ErrorInfo.h"
#include "Golden.h"
#include "ListingSupport.h"
#include "ProjectTestSupport.h"
#include "format/LineEnd.h"
#include "print/FontOptions.h"
#include "print/PrintOptions.h"
#include "services/mdlError.h"

using namespace Sorvane;
using ListingSupport::ListingOf;
using TestSupport::Replace;

namespace {

const char *const Module1 = "Attribute VB_Name = \"Module1\"\r\n"
                            "Option Explicit\r\n"
                            "Private mCount As Long\r\n"
                            "\r\n"
                            "' Entry point\r\n"
                            "Public Sub Main()\r\n"
                            "    mCount = 10 ' start\r\n"
                            "    MsgBox \"Hi #1 & bye\"\r\n"
                            "End Sub\r\n"
                            "\r\n"
                            "Private Function Parse(ByVal s As String) As Long\r\n"
                            "    Parse = &HFF\r\n"
                            "End Function\r\n"
                            "' trailing note\r\n";

std::size_t Count(const std::string &text, const std::string &part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(DoPrint, SmallModuleMatchesItsGoldenListing) {
    std::string rtf = ListingOf(Module1, "/work/src/Module1.bas");
    EXPECT_TRUE(TestSupport::MatchesGolden("Module1", ListingSupport::Comparable(rtf)));
}

TEST(DoPrint, HeaderFooterAndIndentsOfTheListing) {
    std::string rtf = ListingSupport::Comparable(ListingOf(Module1, "/work/src/Module1.bas"));
    EXPECT_NE(std::string::npos, rtf.find("Module1.bas\\tab"));
    EXPECT_NE(std::string::npos, rtf.find("STYLEREF Procedure"));
    EXPECT_NE(std::string::npos, rtf.find("/work/src/Module1.bas"));
    EXPECT_NE(std::string::npos, rtf.find("Thursday, March 04, 1999 07:12:27 pm\\tab Page "));
    EXPECT_NE(std::string::npos, rtf.find("NUMPAGES"));
    // Four blanks at 1/12 in each: a hanging indent of 480 twips, twice.
    EXPECT_EQ(3u, Count(rtf, "\\fi-480\\li480"));
    EXPECT_EQ(0u, Count(rtf, "trailing note"));
    EXPECT_EQ(0u, Count(rtf, "Attribute"));
}

// A UTF-8 mark before the first line is not printed, and the class header
// behind it is left out as always; CRs before a CR LF end one line with it.
// Each source lists exactly as its plain CR LF twin does.
TEST(DoPrint, AMarkAndStrayCrsListAsThePlainSource) {
    const std::string header = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n";
    const std::string plain = header + Module1;
    const std::vector<std::string> variants = {
        "\xEF\xBB\xBF" + plain,
        Replace(plain, "\r\n", "\r\r\n"),
        "\xEF\xBB\xBF" + Replace(plain, "\r\n", "\n"),
    };
    const std::string expected = ListingSupport::Comparable(ListingOf(plain, "/m.cls"));
    for (const std::string &source : variants) {
        SCOPED_TRACE(testing::PrintToString(source.substr(0, 24)));
        EXPECT_EQ(expected, ListingSupport::Comparable(ListingOf(source, "/m.cls")));
    }
}

// The listing reads lines as the formatter does: CRs before a CR LF beyond
// what one line end holds end empty lines of their own.
TEST(DoPrint, CrsBeyondWhatALineEndHoldsListAsEmptyLines) {
    const std::string source = "a = 1" + std::string(MaxLineEndCrs + 2, '\r') + "\nb = 2\r\n";
    EXPECT_EQ(ListingSupport::Comparable(ListingOf("a = 1\r\n\r\n\r\nb = 2\r\n", "/m.bas")),
              ListingSupport::Comparable(ListingOf(source, "/m.bas")));
}

// Text that is no module is refused with its own error, as the reformatter
// refuses it: UTF-16 whichever way it is ordered, and bytes holding a NUL
// wherever the NUL is.
TEST(DoPrint, TextThatIsNoModuleIsRefused) {
    struct Case {
        std::string Source;
        std::int32_t Number;
    };
    const Case cases[] = {
        {std::string("\xFF\xFE'\0 \0x\0\r\0\n\0", 12), errUtf16Source},
        {std::string("\xFE\xFF\0'\0 \0x\0\r\0\n", 12), errUtf16Source},
        {std::string("'\0 \0x\0\r\0\n\0", 10), errUtf16Source},
        {std::string("\0'\0 \0x\0\r\0\n", 10), errUtf16Source},
        {std::string("\0Sub A()\r\nx = 1\r\nEnd Sub\r\n", 26), errNulSource},
        {std::string("Sub A()\r\nx = 1\0\tz\r\nEnd Sub\r\n", 28), errNulSource},
        {std::string("Sub A()\r\nx = 1\r\nEnd Sub\r\n\0", 26), errNulSource},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.Source));
        try {
            ListingOf(row.Source, "/m.bas");
            ADD_FAILURE() << "no error";
        } catch (const Kelo::ErrorInfo &error) {
            EXPECT_EQ(row.Number, error.Number);
        }
    }
}

TEST(DoPrint, SourceBytesPrintAsTheirWindows1252Characters) {
    std::string rtf = ListingOf("x = \"\x80\xE9\xFF\xC3\xA9\" ' {a} \\b\tc\r\n", "/m.bas");
    EXPECT_NE(std::string::npos, rtf.find("\\'80\\'e9\\'ff\\'c3\\'a9"));
    EXPECT_NE(std::string::npos, rtf.find("' \\{a\\} \\\\b\\tab c"));
}

TEST(DoPrint, ThreeHundredLeadingBlanksIndentByHalfTheTextWidth) {
    std::string line = std::string(300, ' ') + "x = 1\r\n";
    std::string rtf = ListingOf("Sub A()\r\n" + line + "End Sub\r\n", "/m.bas");
    // Letter paper with half-inch margins: 7.5 in of text, 3.75 in at most.
    EXPECT_NE(std::string::npos, rtf.find("\\fi-5400\\li5400"));
    EXPECT_NE(std::string::npos, rtf.find(std::string(300, ' ')));
}

TEST(DoPrint, LineNumberingFromThePrintOptions) {
    // A restart on every page is the word processor's; the listing numbers
    // its code lines itself otherwise, in a gutter before the code (the
    // heading is not numbered).
    struct Row {
        std::int32_t mode;
        bool sectionNumbering;
        bool ownNumbers;
    };
    for (const Row &row :
         {Row{0, false, false}, Row{1, true, false}, Row{2, false, true}, Row{3, false, true}}) {
        SCOPED_TRACE("mode " + std::to_string(row.mode));
        std::string rtf = ListingOf("Sub A()\r\nEnd Sub\r\n", "/m.bas", [&](Project &project) {
            project.PrintOptions().LineNumbering(row.mode);
        });
        EXPECT_EQ(row.sectionNumbering, rtf.find("\\linemod1") != std::string::npos);
        EXPECT_EQ(row.sectionNumbering, rtf.find("\\lineppage") != std::string::npos);
        EXPECT_EQ(row.ownNumbers, rtf.find("{\\tab 1\\tab }{Sub A()}") != std::string::npos);
        EXPECT_EQ(row.ownNumbers, rtf.find("{\\tab 2\\tab }{End Sub}") != std::string::npos);
        EXPECT_EQ(std::string::npos, rtf.find("\\tab 3"));
    }
}

TEST(DoPrint, KeepProceduresTogetherChainsABlockThatFitsAndStartsALongerOneOnANewPage) {
    // A word processor gives up on a chain longer than a page and leaves the
    // heading at the foot of the page before, so a block of about a page or
    // more is not chained but starts a page of its own.
    struct Row {
        const char *name;
        bool keep;
        int lines;
        std::size_t chained;
        bool newPage;
    };
    for (const Row &row :
         {Row{"short", true, 10, 11, false}, Row{"about a page", true, 56, 0, true},
          Row{"longer", true, 200, 0, true}, Row{"option off", false, 10, 0, false},
          Row{"option off, longer", false, 200, 0, false}}) {
        SCOPED_TRACE(row.name);
        std::string source = "Sub A()\r\n";
        for (int i = 0; i < row.lines; ++i)
            source += "    x = 1\r\n";
        source += "End Sub\r\n";
        std::string rtf =
            ListingSupport::Comparable(ListingOf(source, "/m.bas", [&](Project &project) {
                project.PrintOptions().KeepProceduresTogether(row.keep);
            }));
        std::regex chainedLine(R"(\\pard\\s0\\[^{]*\\keepn)");
        EXPECT_EQ(row.chained, static_cast<std::size_t>(std::distance(
                                   std::sregex_iterator(rtf.begin(), rtf.end(), chainedLine),
                                   std::sregex_iterator())));
        EXPECT_EQ(row.newPage, rtf.find("\\pagebb") != std::string::npos);
    }
}

TEST(DoPrint, ReportsTheCharactersReadAfterEveryLine) {
    TestSupport::TempDir dir;
    std::string source;
    for (int i = 0; i < 10; ++i)
        source += "' 345678901234567890\r\n";
    TestSupport::WriteAll(dir.Path() / "ten.bas", source);
    auto project = ListingSupport::NewProject();
    DoPrint engine;
    auto document = CreateDocument();
    document->TempPath(dir.Path().string());
    document->Filename(dir / "out.rtf");
    AddListingStyleSheet(*document, project->PrintOptions());
    Progress progress;
    progress.MainTotal(1);
    progress.Start();
    std::vector<std::int32_t> seen;
    ListingSupport::PumpHooks hooks;
    hooks.OnPump = [&] {
        if (seen.empty() || seen.back() != progress.SubValue())
            seen.push_back(progress.SubValue());
    };
    engine.Process(dir / "ten.bas", dir / "ten.bas", document, project->PrintOptions(), progress);
    EXPECT_EQ(220, progress.SubTotal());
    EXPECT_EQ((std::vector<std::int32_t>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200}), seen);
    progress.DoStop();
}

TEST(DoPrint, AMissingFileStopsWithFileNotFoundAndReleasesTheDocument) {
    TestSupport::TempDir dir;
    auto project = ListingSupport::NewProject();
    DoPrint engine;
    auto document = CreateDocument();
    document->TempPath(dir.Path().string());
    AddListingStyleSheet(*document, project->PrintOptions());
    Progress progress;
    try {
        engine.Process(dir / "missing.bas", dir / "missing.bas", document, project->PrintOptions(),
                       progress);
        FAIL() << "no error";
    } catch (const Kelo::ErrorInfo &error) {
        EXPECT_EQ(Kelo::errFileNotFound, error.Number);
    }
    EXPECT_EQ(1, document.use_count());
}
