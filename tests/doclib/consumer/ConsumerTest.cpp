#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ErrorInfo.h"
#include "GoldenCases.h"
#include "OutputKelo/OutputKelo.h"
#include "RtfCheck.h"
#include "TempDir.h"

// A real word processor reads what the library writes: LibreOffice converts
// each case to text and to PDF, and the text, the page count and the page
// sizes must come back as built.
namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string &program) {
    const char *path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string Quoted(const std::string &text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a command and returns what it printed; a failure fails the test.
std::string Shell(const std::string &command) {
    std::string output;
    std::FILE *pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
}

// The page sizes pdfinfo reports, in whole points.
std::vector<std::pair<int, int>> PageSizes(const std::string &pdf) {
    std::string info = Shell("pdfinfo -f 1 -l 99 " + Quoted(pdf));
    std::vector<std::pair<int, int>> sizes;
    std::stringstream lines(info);
    std::string line;
    while (std::getline(lines, line)) {
        double width = 0, height = 0;
        int page = 0;
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &width, &height) == 3)
            sizes.emplace_back(static_cast<int>(width + 0.5), static_cast<int>(height + 0.5));
    }
    return sizes;
}

} // namespace

TEST(Consumer, LibreOfficeReadsEveryCaseAsBuilt) {
    if (!OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    ASSERT_TRUE(OnPath("pdfinfo")) << "pdfinfo (poppler-utils) is needed beside soffice";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string files;
    for (const auto &golden : DocLibTest::GoldenCases()) {
        auto doc = OutputKelo::CreateObject("OutputKelo.Document");
        doc->Filename(dir / (std::string(golden.Name) + ".rtf"));
        golden.Build(*doc);
        doc->Finish();
        auto problems = TestSupport::RtfProblems(TestSupport::ReadAll(doc->ActualFileName()));
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        files += " " + Quoted(doc->ActualFileName());
    }
    // A profile of its own keeps the run apart from any office the user has
    // open; the time limit keeps a hung conversion from stalling the suite.
    std::string office =
        "timeout 120 soffice " +
        Quoted("-env:UserInstallation=file://" + dir.Path().string() + "/profile") +
        " --headless --invisible --norestore --nologo --nolockcheck";
    std::string out = " --outdir " + Quoted(dir / "out");
    Shell(office + " --convert-to " + Quoted("txt:Text (encoded):UTF8") + out + files);
    Shell(office + " --convert-to pdf" + out + files);

    for (const auto &golden : DocLibTest::GoldenCases()) {
        SCOPED_TRACE(golden.Name);
        std::string text = TestSupport::ReadAll(dir / ("out/" + std::string(golden.Name) + ".txt"));
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);
        EXPECT_EQ(text, golden.Text);
        EXPECT_EQ(PageSizes(dir / ("out/" + std::string(golden.Name) + ".pdf")), golden.Pages);
    }
}
