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
#include "Files.h"
#include "ListingSupport.h"
#include "OfficeRun.h"
#include "StubViewer.h"
#include "VbSource.h"
#include "Windows1252.h"
#include "mdlLibrary.h"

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

// The body lines of the text export, blank lines and headings set aside.
std::vector<std::string> BodyLines(const std::string &text) {
    std::vector<std::string> body;
    for (std::string line : Kelo::SplitLines(text)) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        // The text export keeps a run of blanks apart with narrow spaces
        // between them (U+2006); the blanks themselves are all there.
        for (std::size_t at = line.find("\xE2\x80\x86"); at != std::string::npos;
             at = line.find("\xE2\x80\x86", at))
            line.erase(at, 3);
        if (!IsBlank(line) && !std::regex_match(line, Heading()))
            body.push_back(line);
    }
    return body;
}

// Prints the project of the given sources (copied into dir) with RunPrint and
// has LibreOffice read the listing; checks text, headers and footers.
// Headings only where each fits on one line of the page and of its header, so
// that pdftotext's lines show them whole.
void CheckListing(const TestSupport::TempDir &tempDir, const std::vector<fs::path> &sources,
                  bool checkHeadings) {
    const fs::path &dir = tempDir.Path();
    std::size_t number = 0;
    auto project = ListingSupport::NewProject();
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
        ASSERT_NE(nullptr, project->Files().Add(copy.string()));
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
    ASSERT_TRUE(fs::exists(rtf));

    Shell(Office(tempDir) + " --convert-to 'txt:Text (encoded):UTF8' --outdir " +
          Quoted(dir.string()) + " " + Quoted(rtf.string()));
    Shell(Office(tempDir) + " --convert-to pdf --outdir " + Quoted(dir.string()) + " " +
          Quoted(rtf.string()));
    std::vector<std::string> body = BodyLines(TestSupport::ReadAll(dir / "Listing.txt"));
    ASSERT_EQ(expected.size(), body.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(expected[i], body[i]) << "line " << i + 1;

    std::string pdfText =
        Shell("pdftotext -layout " + Quoted((dir / "Listing.pdf").string()) + " -");
    std::vector<std::string> pages;
    std::stringstream split(pdfText);
    std::string page;
    while (std::getline(split, page, '\f'))
        if (!IsBlank(page))
            pages.push_back(page);
    ASSERT_FALSE(pages.empty());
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
        ASSERT_LT(file, fileNames.size()) << pages[k];
        EXPECT_NE(std::string::npos, pages[k].find(Kelo::GetFileName(fileNames[file])));
        // The header names the first heading on the page, else the last before.
        std::vector<std::string> lines = Kelo::SplitLines(pages[k]);
        std::vector<std::string> headings;
        for (std::size_t i = 2; i < lines.size(); ++i)
            if (std::regex_match(Kelo::Trim(lines[i]), Heading()))
                headings.push_back(Kelo::Trim(lines[i]));
        std::string shown = headings.empty() ? lastHeading : headings.front();
        if (checkHeadings)
            EXPECT_NE(std::string::npos, lines.front().find(shown)) << lines.front();
        if (!headings.empty())
            lastHeading = headings.back();
    }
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
