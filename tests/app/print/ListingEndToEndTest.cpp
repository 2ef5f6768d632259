#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Corpus.h"
#include "ListingSupport.h"
#include "OfficeRun.h"
#include "Paths.h"
#include "StubViewer.h"
#include "Text.h"
#include "VbSource.h"
#include "Windows1252.h"
#include "print/PrintOptions.h"
#include "project/Files.h"

// The listing of a project as readers take it: LibreOffice turns it into text
// and into PDF, and the text must hold every line of code in order, the PDF
// every page's header and footer.
namespace {

namespace fs = std::filesystem;

using TestSupport::Office;
using TestSupport::Quoted;
using TestSupport::Shell;

bool IsBlank(const std::string &line) { return line.find_first_not_of(" \t") == std::string::npos; }

bool IsCommentOnly(const std::string &line) {
    std::string code = Kelo::Trim(line);
    return code.rfind('\'', 0) == 0 || Kelo::StartsWith(code + " ", "Rem ");
}

// The lines of a source that its listing prints, blank ones set aside,
// decoded: everything after the header but the Attribute lines, and after the
// last procedure only up to the last line of code.
std::vector<std::string> PrintedLines(const std::string &bytes) {
    std::vector<std::string> lines = Kelo::SplitLines(bytes);
    lines.erase(lines.begin(),
                lines.begin() + static_cast<std::ptrdiff_t>(TestSupport::VbHeader(bytes).size()));
    std::erase_if(lines, [](const std::string &line) {
        return Kelo::StartsWith(Kelo::Trim(line), "Attribute ");
    });
    static const std::regex procedureEnd(R"(^\s*End\s+(Sub|Function|Property)\b.*)",
                                         std::regex::icase);
    bool hasProcedures = std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return std::regex_match(line, procedureEnd);
    });
    if (hasProcedures)
        while (!lines.empty() && (IsBlank(lines.back()) || IsCommentOnly(lines.back())))
            lines.pop_back();
    std::vector<std::string> printed;
    for (const std::string &line : lines)
        if (!IsBlank(line))
            printed.push_back(Kelo::Windows1252ToText(line));
    return printed;
}

// A procedure heading of the listing.
const std::regex &Heading() {
    static const std::regex heading(
        R"(^(\(Declarations\)|\S+ \[(Sub|Function|Property Get|Property Set|Property Let)\])$)");
    return heading;
}

// The body lines of the text export, blank lines and headings set aside,
// exactly as the reader gives them.
std::vector<std::string> BodyLines(const std::string &text) {
    std::vector<std::string> body;
    for (std::string line : Kelo::SplitLines(text)) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (!IsBlank(line) && !std::regex_match(line, Heading()))
            body.push_back(line);
    }
    return body;
}

// A line of pdftotext's layout split into its leading number, if any, and
// the rest.
struct PageLine {
    long long Number = 0;
    std::string Text;
};

PageLine SplitNumber(const std::string &line) {
    static const std::regex numbered(R"(^\s*([0-9]+)\s+(.*)$)");
    std::smatch match;
    if (std::regex_match(line, match, numbered))
        return {std::stoll(match[1]), match[2]};
    return {0, Kelo::Trim(line)};
}

// A page's lines without the blank ones.
std::vector<std::string> PageLines(const std::string &page) {
    std::vector<std::string> lines = Kelo::SplitLines(page);
    std::erase_if(lines, IsBlank);
    return lines;
}

// Prints the project of the given sources (copied into dir) with RunPrint and
// has LibreOffice read the listing; checks text, headers and footers.
// Headings only where each fits on one line of the page and of its header, so
// that pdftotext's lines show them whole.
// Returns the PDF's pages as pdftotext lays them out.
std::vector<std::string> CheckListing(const TestSupport::TempDir &tempDir,
                                      const std::vector<fs::path> &sources, bool checkHeadings,
                                      std::int32_t lineNumbering = 0) {
    const fs::path &dir = tempDir.Path();
    std::size_t number = 0;
    auto project = ListingSupport::NewProject();
    project->PrintOptions().LineNumbering(lineNumbering);
    project->Name((dir / "Listing.svk").string());
    std::vector<std::string> expected;
    std::vector<std::string> fileNames;
    for (const fs::path &source : sources) {
        // Numbered, so that files of one name from different projects stay apart.
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%04zu_", ++number);
        fs::path copy = dir / "src" / (prefix + source.filename().string());
        fs::create_directories(copy.parent_path());
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        EXPECT_NE(nullptr, project->Files().Add(copy.string()));
    }
    for (const std::string &name : project->AllFileNames()) {
        std::vector<std::string> lines = PrintedLines(TestSupport::ReadAll(name));
        expected.insert(expected.end(), lines.begin(), lines.end());
        fileNames.push_back(name);
    }
    Sorvane::Progress progress;
    TestSupport::StubViewer viewer;
    project->RunPrint(true, progress);
    fs::path rtf = dir / "Listing.rtf";
    if (!fs::exists(rtf)) {
        ADD_FAILURE() << "no listing";
        return {};
    }

    Shell(Office(tempDir) + " --convert-to 'txt:Text (encoded):UTF8' --outdir " +
          Quoted(dir.string()) + " " + Quoted(rtf.string()));
    Shell(Office(tempDir) + " --convert-to pdf --outdir " + Quoted(dir.string()) + " " +
          Quoted(rtf.string()));
    std::vector<std::string> body = BodyLines(TestSupport::ReadAll(dir / "Listing.txt"));
    // The listing's own line numbers stand before the code, between tabs.
    static const std::regex ownNumber(R"(^\t[0-9]+\t)");
    if (lineNumbering == 2 || lineNumbering == 3)
        for (std::string &line : body)
            line = std::regex_replace(line, ownNumber, "", std::regex_constants::format_first_only);
    EXPECT_EQ(expected.size(), body.size());
    for (std::size_t i = 0; i < std::min(expected.size(), body.size()); ++i)
        if (expected[i] != body[i]) {
            ADD_FAILURE() << "line " << i + 1 << "\n  expected: " << expected[i]
                          << "\n  read:     " << body[i];
            break;
        }

    std::string pdfText =
        Shell("pdftotext -layout " + Quoted((dir / "Listing.pdf").string()) + " -");
    std::vector<std::string> pages;
    std::stringstream split(pdfText);
    std::string page;
    while (std::getline(split, page, '\f'))
        if (!IsBlank(page))
            pages.push_back(page);
    EXPECT_FALSE(pages.empty());
    std::size_t file = 0;
    std::string lastHeading;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        EXPECT_EQ(std::string::npos, pages[k].find("<Field>"));
        std::string footer =
            "Page " + std::to_string(k + 1) + " of " + std::to_string(pages.size());
        EXPECT_NE(std::string::npos, pages[k].find(footer));
        // Each page names its file and path; the files follow in order.
        while (file < fileNames.size() && pages[k].find(fileNames[file]) == std::string::npos)
            ++file;
        if (file >= fileNames.size()) {
            ADD_FAILURE() << pages[k];
            break;
        }
        EXPECT_NE(std::string::npos, pages[k].find(Kelo::GetFileName(fileNames[file])));
        // The header names the first heading on the page, else the last before.
        std::vector<std::string> lines = Kelo::SplitLines(pages[k]);
        std::vector<std::string> headings;
        for (std::size_t i = 2; i < lines.size(); ++i)
            if (std::regex_match(Kelo::Trim(lines[i]), Heading()))
                headings.push_back(Kelo::Trim(lines[i]));
        std::string shown = headings.empty() ? lastHeading : headings.front();
        if (checkHeadings) {
            EXPECT_NE(std::string::npos, lines.front().find(shown)) << lines.front();
        }
        if (!headings.empty())
            lastHeading = headings.back();
        // With procedures kept together no page ends with a heading (the
        // last line is the footer's).
        std::vector<std::string> printed = PageLines(pages[k]);
        if (printed.size() >= 2) {
            EXPECT_FALSE(std::regex_match(SplitNumber(printed[printed.size() - 2]).Text, Heading()))
                << pages[k];
        }
    }
    return pages;
}

} // namespace

TEST(ListingEndToEnd, FixtureProjectReadsBackAsItsCode) {
    if (!TestSupport::OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    fs::path fixtures = fs::path(SORVANE_FIXTURES_DIR) / "print";
    CheckListing(dir,
                 {fixtures / "Listing.vbp", fixtures / "Module1.bas", fixtures / "Class1.cls",
                  fixtures / "Form1.frm", fixtures / "Text1252.bas", fixtures / "Odd.bas"},
                 true);
    if (const char *keep = std::getenv("SORVANE_KEEP_LISTING"))
        fs::copy_file(dir.Path() / "Listing.pdf", keep, fs::copy_options::overwrite_existing);
}

// A fixed sample of the corpus, about a quarter of its lines: every file with
// bytes above 127, every form, the largest file, and every tenth of the rest.
TEST(ListingEndToEnd, CorpusSampleReadsBackAsItsCode) {
    SKIP_WITHOUT_CORPUS();
    if (!TestSupport::OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    std::vector<fs::path> all = TestSupport::VbSourceFiles(TestSupport::CorpusFolder());
    fs::path largest;
    std::uintmax_t largestSize = 0;
    for (const fs::path &path : all) {
        if (fs::file_size(path) > largestSize) {
            largestSize = fs::file_size(path);
            largest = path;
        }
    }
    std::vector<fs::path> sample;
    std::size_t rest = 0;
    for (const fs::path &path : all) {
        std::string bytes = TestSupport::ReadAll(path);
        bool high = std::any_of(bytes.begin(), bytes.end(),
                                [](char c) { return static_cast<unsigned char>(c) > 127; });
        bool form = Kelo::EqualsNoCase(path.extension().string(), ".frm");
        if (high || form || path == largest || rest++ % 10 == 0)
            sample.push_back(path);
    }
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    CheckListing(dir, sample, false);
}

// The line numbers of the PDF, page by page: the listing numbers its code
// lines itself through each file (2) or the whole listing (3), with no number
// on a heading, header or footer line; a restart on every page (1) is the
// word processor's own count of the page's text lines.
TEST(ListingEndToEnd, LineNumbersMatchTheMode) {
    if (!TestSupport::OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    // Two modules over several pages each; no code line starts with a digit.
    std::vector<std::size_t> codeLines;
    TestSupport::TempDir sources;
    std::vector<fs::path> files;
    for (const char *name : {"First", "Second"}) {
        std::string text =
            "Attribute VB_Name = \"" + std::string(name) + "\"\r\nOption Explicit\r\n";
        std::size_t count = 1;
        for (int p = 1; p <= 4; ++p) {
            text += "Public Sub P" + std::to_string(p) + "()\r\n";
            for (int i = 0; i < 30; ++i)
                text += "    x = x + " + std::to_string(i) + "\r\n";
            text += "End Sub\r\n";
            count += 32;
        }
        codeLines.push_back(count);
        files.push_back(sources.Path() / (std::string(name) + ".bas"));
        TestSupport::WriteAll(files.back(), text);
    }
    for (std::int32_t mode : {1, 2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        TestSupport::TempDir dir;
        TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
        std::vector<std::string> pages = CheckListing(dir, files, false, mode);
        ASSERT_GT(pages.size(), 2u);
        std::vector<long long> seen;
        for (std::size_t k = 0; k < pages.size(); ++k) {
            SCOPED_TRACE("page " + std::to_string(k + 1));
            std::vector<std::string> lines = PageLines(pages[k]);
            ASSERT_GT(lines.size(), 3u);
            std::vector<long long> onPage;
            for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
                PageLine line = SplitNumber(lines[i]);
                if (mode != 1 && std::regex_match(line.Text, Heading())) {
                    EXPECT_EQ(0, line.Number) << lines[i];
                } else {
                    onPage.push_back(line.Number);
                }
            }
            if (mode == 1) {
                for (std::size_t i = 0; i < onPage.size(); ++i)
                    EXPECT_EQ(static_cast<long long>(i + 1), onPage[i]);
            } else {
                for (std::size_t i : {std::size_t{0}, std::size_t{1}, lines.size() - 1})
                    EXPECT_EQ(0, SplitNumber(lines[i]).Number) << lines[i];
                seen.insert(seen.end(), onPage.begin(), onPage.end());
            }
        }
        if (mode == 1)
            continue;
        std::vector<long long> expected;
        long long next = 0;
        for (std::size_t count : codeLines) {
            if (mode == 2)
                next = 0;
            for (std::size_t i = 0; i < count; ++i)
                expected.push_back(++next);
        }
        EXPECT_EQ(expected, seen);
    }
}

// Keep Procedures Together in the PDF: short procedures around ones of about
// a page, of wrapped lines and of over three pages; every procedure that fits
// on a page prints whole on one, a longer one starts a page.
TEST(ListingEndToEnd, KeptProceduresStayWholeOnTheirPage) {
    if (!TestSupport::OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    struct Procedure {
        std::string Name;
        int Lines;
        std::size_t Width;
        bool Fits;
    };
    const std::vector<Procedure> procedures = {
        {"A", 20, 10, true}, {"B", 20, 10, true},    {"Wrapped", 50, 150, false},
        {"D", 25, 10, true}, {"Page", 52, 10, true}, {"Long", 200, 10, false},
        {"G", 10, 10, true}};
    std::string text = "Attribute VB_Name = \"Kept\"\r\nOption Explicit\r\n";
    for (const Procedure &p : procedures) {
        text += "Public Sub " + p.Name + "()\r\n";
        for (int i = 1; i <= p.Lines; ++i)
            text += "    x = \"" + std::string(p.Width, 'w') + "\" ' " + std::to_string(i) + "\r\n";
        text += "End Sub ' of " + p.Name + "\r\n";
    }
    TestSupport::TempDir sources;
    fs::path file = sources.Path() / "Kept.bas";
    TestSupport::WriteAll(file, text);
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::vector<std::string> pages = CheckListing(dir, {file}, true);
    // The page of a text's first line, from the body (the header names
    // procedures too).
    auto pageOf = [&](const std::string &part) {
        for (std::size_t k = 0; k < pages.size(); ++k) {
            std::vector<std::string> lines = PageLines(pages[k]);
            for (std::size_t i = 2; i < lines.size(); ++i)
                if (Kelo::Trim(lines[i]) == part)
                    return std::make_pair(k, i);
        }
        ADD_FAILURE() << "not found: " << part;
        return std::make_pair(pages.size(), std::size_t{0});
    };
    for (const Procedure &p : procedures) {
        SCOPED_TRACE(p.Name);
        auto heading = pageOf(p.Name + " [Sub]");
        if (p.Fits) {
            EXPECT_EQ(heading.first, pageOf("End Sub ' of " + p.Name).first);
        } else {
            EXPECT_EQ(2u, heading.second);
        }
    }
}
