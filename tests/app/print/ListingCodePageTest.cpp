#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CodePageModules.h"
#include "ListingSupport.h"
#include "OfficeRun.h"
#include "ScopedLocale.h"
#include "Text.h"

// Listings of sources in the code page of the user's locale, as LibreOffice
// reads them: the letters the user wrote, under any other locale other
// letters but every line.
namespace {

namespace fs = std::filesystem;

struct Listing {
    std::string Name;
    std::string Locale;
    std::string Bytes;
    // The lines LibreOffice must read, in order, procedure headings among them.
    std::vector<std::string> Lines;
};

// The lines of a text export that hold something, without their indent.
std::vector<std::string> TextLines(const std::string &text) {
    std::vector<std::string> lines;
    for (std::string line : Kelo::SplitLines(text)) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        // Runs of blanks come back with narrow spaces between them.
        for (std::size_t at = line.find("\xE2\x80\x86"); at != std::string::npos;
             at = line.find("\xE2\x80\x86", at))
            line.erase(at, 3);
        line = Kelo::Trim(line);
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// What a module of CodePageModules prints: its code after the header, and
// the heading of its one procedure.
std::vector<std::string> PrintedLines(const std::string &text, const std::string &procedure) {
    std::vector<std::string> lines = TextLines(text);
    lines.erase(lines.begin());
    lines.insert(lines.begin(), "(Declarations)");
    // The comment before the procedure prints with it.
    lines.insert(lines.begin() + 2, procedure + " [Sub]");
    return lines;
}

} // namespace

TEST(ListingCodePage, SourcesPrintInTheCodePageOfTheLocale) {
    if (!TestSupport::OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    std::vector<Listing> listings;
    const char *const procedures[] = {"Χαιρετισμός", "Приветствие", "PowitanieŁódź", "挨拶"};
    std::size_t i = 0;
    for (const TestSupport::CodePageModule &module : TestSupport::CodePageModules())
        listings.push_back({fs::path(module.Name).stem().string(), module.Locale, module.Bytes,
                            PrintedLines(module.Text, procedures[i++])});
    // Greek read as Russian: other letters, not a line fewer.
    listings.push_back(
        {"GreekAsRussian",
         "ru_RU.UTF-8",
         TestSupport::CodePageModules()[0].Bytes,
         {"(Declarations)", "Option Explicit", "Чбйсефйумьт [Sub]", "' КблзмЭсб кьуме",
          "Public Sub Чбйсефйумьт()", "MsgBox \"ГейЬ упх\" ' КблзмЭсб кьуме", "End Sub"}});
    // A lead byte without its trail byte, at the end of a line or before a
    // quote, shows as U+FFFD; the quote still ends the literal.
    listings.push_back({"Damaged",
                        "ja_JP.UTF-8",
                        "Attribute VB_Name = \"M\"\r\n"
                        "' cut \x95\r\n"
                        "x = \"\x95\" & \"\x95\x5C\"\r\n",
                        {"(Declarations)", "' cut \uFFFD", "x = \"\uFFFD\" & \"表\""}});

    TestSupport::TempDir dir;
    std::string rtfFiles;
    for (const Listing &listing : listings) {
        TestSupport::ScopedLocale locale(listing.Locale);
        const fs::path rtf = dir / (listing.Name + ".rtf");
        TestSupport::WriteAll(rtf, ListingSupport::ListingOf(listing.Bytes, "/src/M.bas"));
        rtfFiles += " " + TestSupport::Quoted(rtf.string());
    }
    TestSupport::Shell(TestSupport::Office(dir) +
                       " --convert-to 'txt:Text (encoded):UTF8' --outdir " +
                       TestSupport::Quoted(dir.Path().string()) + rtfFiles);
    for (const Listing &listing : listings) {
        SCOPED_TRACE(listing.Name);
        EXPECT_EQ(listing.Lines,
                  TextLines(TestSupport::ReadAll(dir.Path() / (listing.Name + ".txt"))));
    }
}
