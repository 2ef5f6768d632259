#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "ErrorInfo.h"
#include "GoldenCases.h"
#include "OfficeRun.h"
#include "OutputKelo/OutputKelo.h"
#include "RtfCheck.h"
#include "TempDir.h"
#include "Windows1252.h"

// Real readers take what the library writes as it was built: LibreOffice
// converts each case to text and to PDF, and the text, the page count and the
// page sizes must come back as built; LibreOffice's flat document format and
// pandoc's plain text show how readers take the words that others have read
// wrongly before.
namespace {

namespace fs = std::filesystem;

using TestSupport::OnPath;
using TestSupport::Quoted;
using TestSupport::Shell;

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

using TestSupport::Office;

// Builds a document through the public interface and writes it to folder/name.rtf.
std::string Write(const TestSupport::TempDir &dir, const std::string &name,
                  const std::function<void(OutputKelo::Document &)> &build) {
    auto doc = OutputKelo::CreateObject("OutputKelo.Document");
    doc->Filename(dir / (name + ".rtf"));
    build(*doc);
    doc->Finish();
    return doc->ActualFileName();
}

// The file as LibreOffice reads it, in its flat markup.
std::string OfficeMarkup(const TestSupport::TempDir &dir, const std::string &file) {
    Shell(Office(dir) + " --convert-to fodt --outdir " + Quoted(dir / "out") + " " + Quoted(file));
    return TestSupport::ReadAll(dir / ("out/" + fs::path(file).stem().string() + ".fodt"));
}

// The text properties of the automatic style of the span that holds text in
// a flat document; empty when the text is in no span of its own.
std::string SpanTextProperties(const std::string &fodt, const std::string &text) {
    std::size_t at = fodt.find(">" + text + "</text:span>");
    if (at == std::string::npos)
        return {};
    const std::string key = "text:style-name=\"";
    std::size_t name = fodt.rfind(key, at);
    if (name == std::string::npos)
        return {};
    name += key.size();
    std::string style = fodt.substr(name, fodt.find('"', name) - name);
    std::size_t definition = fodt.find("style:name=\"" + style + "\"");
    std::size_t properties = fodt.find("<style:text-properties", definition);
    if (definition == std::string::npos || properties == std::string::npos)
        return {};
    return fodt.substr(properties, fodt.find("/>", properties) - properties);
}

// The value of an attribute in the text given; empty when it is not there.
std::string Attribute(const std::string &text, const std::string &name) {
    std::size_t at = text.find(" " + name + "=\"");
    if (at == std::string::npos)
        return {};
    at += name.size() + 3;
    return text.substr(at, text.find('"', at) - at);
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
    std::string office = Office(dir);
    std::string out = " --outdir " + Quoted(dir / "out");
    Shell(office + " --convert-to " + Quoted("txt:Text (encoded):UTF8") + out + files);
    Shell(office + " --convert-to pdf" + out + files);

    for (const auto &golden : DocLibTest::GoldenCases()) {
        SCOPED_TRACE(golden.Name);
        std::string text = TestSupport::ReadAll(dir / ("out/" + std::string(golden.Name) + ".txt"));
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);
        EXPECT_EQ(text, golden.Text);
        auto sizes = PageSizes(dir / ("out/" + std::string(golden.Name) + ".pdf"));
        EXPECT_EQ(sizes.size(),
                  golden.Pages.size() + static_cast<std::size_t>(golden.EndnotePages));
        sizes.resize(std::min(sizes.size(), golden.Pages.size()));
        EXPECT_EQ(sizes, golden.Pages);
    }
}

// The window caption is no text of the document, a run that turns the
// paragraph's superscript off stands on the baseline, and a shadow page
// border is a border with a shadow.
TEST(Consumer, ReadersTakeCaptionPositionAndShadowAsMeant) {
    if (!OnPath("soffice") || !OnPath("pandoc"))
        GTEST_SKIP() << "soffice or pandoc is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string caption = Write(dir, "Caption", [](OutputKelo::Document &doc) {
        doc.Caption("Window caption");
        doc.AddSection()->AddParagraph()->AddTextItem("Body text");
    });
    std::string raised = Write(dir, "Raised", [](OutputKelo::Document &doc) {
        auto paragraph = doc.AddSection()->AddParagraph();
        paragraph->FontFormat()->Superscript(true);
        paragraph->AddTextItem("raised");
        paragraph->AddTextItem("base")->FontFormat()->Superscript(false);
    });
    std::string shadow = Write(dir, "Shadow", [](OutputKelo::Document &doc) {
        auto section = doc.AddSection();
        for (int side = OutputKelo::okPgBorderTop; side <= OutputKelo::okPgBorderBottom; ++side)
            section->PageBorders()
                ->Items(static_cast<OutputKelo::okPageBorder>(side))
                ->Style(OutputKelo::okBSShadow);
        section->AddParagraph()->AddTextItem("Framed");
    });

    for (const std::string &plain : {Shell("pandoc -f rtf -t plain " + Quoted(caption)),
                                     Shell(Office(dir) + " --cat " + Quoted(caption))}) {
        EXPECT_NE(plain.find("Body text"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("Window caption"), std::string::npos) << plain;
    }

    Shell(Office(dir) + " --convert-to fodt --outdir " + Quoted(dir / "out") + " " +
          Quoted(raised) + " " + Quoted(shadow));
    std::string fodt = TestSupport::ReadAll(dir / "out/Raised.fodt");
    std::string up = Attribute(SpanTextProperties(fodt, "raised"), "style:text-position");
    EXPECT_NE(up, "");
    EXPECT_NE(up.rfind("0%", 0), 0u) << up;
    std::string base = Attribute(SpanTextProperties(fodt, "base"), "style:text-position");
    EXPECT_TRUE(base.empty() || base.rfind("0%", 0) == 0) << base;

    std::string page = TestSupport::ReadAll(dir / "out/Shadow.fodt");
    std::size_t layout = page.find("<style:page-layout-properties fo:page-width");
    ASSERT_NE(layout, std::string::npos);
    std::string properties = page.substr(layout, page.find('>', layout) - layout);
    std::string border = Attribute(properties, "fo:border");
    EXPECT_NE(border, "");
    EXPECT_NE(border, "none");
    std::string drop = Attribute(properties, "style:shadow");
    EXPECT_NE(drop, "");
    EXPECT_NE(drop, "none");
    EXPECT_EQ(drop.find(" 0in 0in"), std::string::npos) << drop;
}

// The style sheet and the information group as readers take them: the styles
// keep their base, next style, family and colours, the document's
// information reaches the PDF, and pandoc reads the file through.
TEST(Consumer, ReadersTakeStylesAndInformation) {
    if (!OnPath("soffice") || !OnPath("pandoc"))
        GTEST_SKIP() << "soffice or pandoc is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    const DocLibTest::GoldenCase *styled = nullptr;
    for (const auto &golden : DocLibTest::GoldenCases())
        if (std::string(golden.Name) == "Styled")
            styled = &golden;
    ASSERT_NE(styled, nullptr);
    std::string file = Write(dir, "Styled", styled->Build);
    Shell(Office(dir) + " --convert-to fodt --outdir " + Quoted(dir / "out") + " " + Quoted(file));
    Shell(Office(dir) + " --convert-to pdf --outdir " + Quoted(dir / "out") + " " + Quoted(file));
    std::string fodt = TestSupport::ReadAll(dir / "out/Styled.fodt");

    // The definition of a named style, up to its end.
    auto styleOf = [&fodt](const std::string &name) {
        std::size_t at = fodt.find("<style:style style:name=\"" + name + "\"");
        if (at == std::string::npos)
            return std::string();
        return fodt.substr(at, fodt.find("</style:style>", at) - at);
    };
    std::string procedure = styleOf("Procedure");
    // The base "Normal" is the reader's "Standard".
    EXPECT_EQ(Attribute(procedure, "style:parent-style-name"), "Standard") << procedure;
    EXPECT_EQ(Attribute(procedure, "style:next-style-name"), "Standard") << procedure;
    EXPECT_EQ(Attribute(procedure, "fo:text-align"), "end") << procedure;
    std::string comments = styleOf("Comments");
    EXPECT_EQ(Attribute(comments, "style:family"), "text") << comments;
    EXPECT_EQ(Attribute(comments, "fo:font-style"), "italic") << comments;
    EXPECT_EQ(Attribute(comments, "fo:color"), "#008000") << comments;
    std::string literals = styleOf("Literals");
    EXPECT_EQ(Attribute(literals, "fo:background-color"), "#ffff00") << literals;
    EXPECT_NE(fodt.find("<meta:user-defined meta:name=\"Reviewed\" meta:value-type=\"boolean\">"
                        "true</meta:user-defined>"),
              std::string::npos);

    std::string info = Shell("pdfinfo " + Quoted(dir / "out/Styled.pdf"));
    EXPECT_NE(info.find("Title:           Listing of Project1"), std::string::npos) << info;
    EXPECT_NE(info.find("Author:          Sorvane"), std::string::npos) << info;

    std::string plain = Shell("pandoc -f rtf -t plain " + Quoted(file));
    EXPECT_NE(plain.find("MsgBox \"Hello\" ' greet"), std::string::npos) << plain;
}

namespace {

int PageCount(const std::string &pdf) {
    int pages = 0;
    std::stringstream lines(Shell("pdfinfo " + Quoted(pdf)));
    std::string line;
    while (std::getline(lines, line))
        std::sscanf(line.c_str(), "Pages: %d", &pages);
    return pages;
}

std::string PageText(const std::string &pdf, int page) {
    std::string number = std::to_string(page);
    return Shell("pdftotext -layout -f " + number + " -l " + number + " " + Quoted(pdf) + " -");
}

const DocLibTest::GoldenCase &GoldenCase(const std::string &name) {
    for (const auto &golden : DocLibTest::GoldenCases())
        if (golden.Name == name)
            return golden;
    throw std::runtime_error("no golden case " + name);
}

} // namespace

// The listing's pages carry their header and footer with the fields
// evaluated, the notes keep their paragraphs apart, and the flat document
// holds the bookmark, the notes, the tab stops, the border, the fields and
// the line numbering as built.
TEST(Consumer, ListingShowsItsHeadersFootersNotesAndFields) {
    if (!OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string rtf = Write(dir, "Listing", GoldenCase("Listing").Build);
    Shell(Office(dir) + " --convert-to pdf --outdir " + Quoted(dir / "out") + " " + Quoted(rtf));
    Shell(Office(dir) + " --convert-to fodt --outdir " + Quoted(dir / "out") + " " + Quoted(rtf));

    std::string pdf = dir / "out/Listing.pdf";
    int pages = PageCount(pdf);
    ASSERT_EQ(pages, 7);
    // Six pages of the two sections, then the page of the endnotes, which
    // has no header or footer of its own.
    for (int page = 1; page < pages; ++page) {
        SCOPED_TRACE(page);
        std::string text = PageText(pdf, page);
        EXPECT_NE(text.find(page <= 3 ? "Module1.bas" : "Class1.cls"), std::string::npos) << text;
        // The header's style reference shows the page's first "Procedure"
        // paragraph, or on the second page of a file, which has none, the last
        // one before it.
        int inFile = (page - 1) % 3 + 1;
        std::string header = text.substr(0, text.find('\n'));
        EXPECT_NE(header.find("Sub Page" + std::to_string(inFile == 2 ? 1 : inFile) + "()"),
                  std::string::npos)
            << header;
        EXPECT_EQ(text.find("<Field>"), std::string::npos) << text;
        EXPECT_NE(text.find("Page " + std::to_string(page) + " of " + std::to_string(pages)),
                  std::string::npos)
            << text;
    }
    std::string first = PageText(pdf, 1);
    std::size_t note = first.find("First note paragraph.");
    ASSERT_NE(note, std::string::npos) << first;
    EXPECT_LT(first.find('\n', note), first.find("Second note paragraph.")) << first;
    EXPECT_NE(PageText(pdf, pages).find("The endnote."), std::string::npos);

    std::string fodt = TestSupport::ReadAll(dir / "out/Listing.fodt");
    for (const char *expected :
         {"<text:bookmark-start text:name=\"B1\"/>", "<text:bookmark-end text:name=\"B1\"/>",
          "text:note-class=\"footnote\"><text:note-citation>",
          "text:note-class=\"endnote\"><text:note-citation>",
          "<style:tab-stop style:position=\"7.5in\" style:type=\"right\"/>",
          "style:type=\"right\" style:leader-style=\"dotted\"", "fo:border-top=\"0.51pt solid",
          "<text:page-number", "<text:page-count", "<text:date ", "text:restart-on-page=\"true\""})
        EXPECT_NE(fodt.find(expected), std::string::npos) << expected;
    // The style reference stays a field of its own: 25.2 keeps it as one,
    // older readers as a field mark with its instruction.
    EXPECT_TRUE(fodt.find("<loext:style-ref text:reference-format=\"text\" "
                          "text:ref-name=\"Procedure\"") != std::string::npos ||
                fodt.find("field:value=\"STYLEREF Procedure") != std::string::npos);
}

// pandoc reads every golden file; it refuses a file with an unclosed group or
// a \' without its two digits, so reading is a check of the file's shape.
TEST(Consumer, PandocReadsEveryCase) {
    if (!OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    for (const auto &golden : DocLibTest::GoldenCases()) {
        SCOPED_TRACE(golden.Name);
        Shell("pandoc -f rtf -t native -o /dev/null " +
              Quoted(Write(dir, golden.Name, golden.Build)));
    }
    for (const char *broken : {"{\\rtf1 {x}\r\n", "{\\rtf1 \\'e}\r\n"}) {
        TestSupport::WriteAll(dir / "Broken.rtf", broken);
        std::string command =
            "pandoc -f rtf -t native -o /dev/null " + Quoted(dir / "Broken.rtf") + " 2>/dev/null";
        EXPECT_NE(std::system(command.c_str()), 0) << broken;
    }
}

namespace {

// The elements of a kind in a flat document, each up to its closing ">".
std::vector<std::string> Elements(const std::string &fodt, const std::string &name) {
    std::vector<std::string> found;
    for (std::size_t at = fodt.find("<" + name + " "); at != std::string::npos;
         at = fodt.find("<" + name + " ", at + 1))
        found.push_back(fodt.substr(at, fodt.find('>', at) - at));
    return found;
}

// A length such as "2.0008in" in inches; -1 when it is not in inches.
double Inches(const std::string &length) {
    if (length.size() < 3 || length.compare(length.size() - 2, 2, "in") != 0)
        return -1;
    return std::stod(length.substr(0, length.size() - 2));
}

} // namespace

// The table keeps its three columns, its merge and the chosen colour of its
// solid cell; the list keeps its number formats and start value; the frame
// stands where it was put; the header's table shows on every page and the
// note's table in the note.
TEST(Consumer, TablesListsAndFramesReadAsBuilt) {
    if (!OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string rtf = Write(dir, "TablesListsFrames", GoldenCase("TablesListsFrames").Build);
    Shell(Office(dir) + " --convert-to fodt --outdir " + Quoted(dir / "out") + " " + Quoted(rtf));
    Shell(Office(dir) + " --convert-to pdf --outdir " + Quoted(dir / "out") + " " + Quoted(rtf));
    std::string fodt = TestSupport::ReadAll(dir / "out/TablesListsFrames.fodt");

    // The body's table; the header's and the note's have two columns each.
    std::size_t solid = fodt.find(">Solid<");
    ASSERT_NE(solid, std::string::npos);
    std::size_t start = fodt.rfind("<table:table ", solid);
    std::string table = fodt.substr(start, fodt.find("</table:table>", solid) - start);
    EXPECT_EQ(Elements(table, "table:table-column").size(), 3u);
    EXPECT_NE(table.find("table:number-columns-spanned=\"2\""), std::string::npos);
    EXPECT_NE(fodt.find("fo:background-color=\"#ffff99\""), std::string::npos);
    EXPECT_EQ(fodt.find("fo:background-color=\"#000000\""), std::string::npos);

    std::vector<std::string> levels = Elements(fodt, "text:list-level-style-number");
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(Attribute(levels[0], "style:num-format"), "1");
    EXPECT_EQ(Attribute(levels[1], "style:num-format"), "a");
    EXPECT_EQ(Attribute(levels[1], "text:start-value"), "2");

    // The note's table comes in a frame of its own, in line with the text.
    std::vector<std::string> frames;
    for (const std::string &frame : Elements(fodt, "draw:frame"))
        if (Attribute(frame, "text:anchor-type") == "paragraph")
            frames.push_back(frame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Attribute(frames[0], "svg:x"), "1in");
    // The import rounds the vertical place by a part of a twip.
    EXPECT_NEAR(Inches(Attribute(frames[0], "svg:y")), 2.0, 0.002) << frames[0];

    std::string pdf = dir / "out/TablesListsFrames.pdf";
    ASSERT_EQ(PageCount(pdf), 2);
    for (int page = 1; page <= 2; ++page) {
        std::string text = PageText(pdf, page);
        EXPECT_NE(text.find("Header left"), std::string::npos) << page << "\n" << text;
        EXPECT_NE(text.find("Header right"), std::string::npos) << page << "\n" << text;
    }
    std::string notePage = PageText(pdf, 2);
    EXPECT_NE(notePage.find("N1"), std::string::npos) << notePage;
    EXPECT_NE(notePage.find("N2"), std::string::npos) << notePage;
}

// The shapes and pictures come out as drawn: the shape kinds, the box's size,
// fill and 2-point line with its text, the ellipse turned and mirrored, the
// picture in line at 2 x 1 inches, and all three pictures in the PDF.
TEST(Consumer, ShapesAndPicturesReadAsBuilt) {
    if (!OnPath("soffice") || !OnPath("pandoc"))
        GTEST_SKIP() << "soffice or pandoc is not installed";
    ASSERT_TRUE(OnPath("pdftotext") && OnPath("pdfimages")) << "poppler-utils is needed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string rtf = Write(dir, "Shapes", GoldenCase("Shapes").Build);
    Shell("pandoc -f rtf -t plain " + Quoted(rtf));
    std::string out = " --outdir " + Quoted(dir / "out") + " " + Quoted(rtf);
    Shell(Office(dir) + " --convert-to fodt" + out);
    Shell(Office(dir) + " --convert-to pdf" + out);

    std::string fodt = TestSupport::ReadAll(dir / "out/Shapes.fodt");
    for (const char *expected :
         {"<draw:custom-shape", "draw:type=\"ellipse\"", "draw:type=\"fontwork-plain-text\"",
          "draw:fill-color=\"#ff0000\"", "draw:mirror-horizontal=\"true\"",
          "svg:stroke-width=", "draw:transform=\"rotate (", "<draw:text-box>"})
        EXPECT_NE(fodt.find(expected), std::string::npos) << expected;
    // The box that holds text is read as a text frame of its size, with its
    // line as the frame's border.
    std::size_t box = fodt.find("<draw:frame draw:style-name=\"fr1\"");
    ASSERT_NE(box, std::string::npos);
    std::string frame = fodt.substr(box, fodt.find('>', box) - box);
    EXPECT_EQ(Attribute(frame, "svg:width"), "1in");
    std::size_t text = fodt.find("<draw:text-box>", box);
    EXPECT_NE(fodt.substr(text, 300).find(">inside<"), std::string::npos);
    std::size_t style = fodt.find("style:name=\"fr1\"");
    ASSERT_NE(style, std::string::npos);
    std::string properties = fodt.substr(style, fodt.find("/>", style) - style);
    EXPECT_EQ(Attribute(properties, "draw:fill-color"), "#ff0000");
    EXPECT_EQ(Attribute(properties, "fo:border").rfind("2", 0), 0u) << properties;
    std::size_t inLine = fodt.find("text:anchor-type=\"as-char\"");
    ASSERT_NE(inLine, std::string::npos);
    std::string picture = fodt.substr(fodt.rfind('<', inLine), 400);
    EXPECT_EQ(Attribute(picture, "svg:width"), "2in");
    EXPECT_EQ(Attribute(picture, "svg:height"), "1in");

    std::string pdf = dir / "out/Shapes.pdf";
    EXPECT_NE(Shell("pdftotext " + Quoted(pdf) + " -").find("inside"), std::string::npos);
    std::string images = Shell("pdfimages -list " + Quoted(pdf));
    std::stringstream lines(images);
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
        if (line.find(" image ") != std::string::npos)
            ++count;
    EXPECT_EQ(count, 3) << images;
}

namespace {

using namespace OutputKelo;

// A table whose first cell holds a text box with a table.
void BuildNested(Document &doc) {
    auto section = doc.AddSection();
    auto outer = section->AddTable();
    auto first = outer->AddCell();
    first->Width(2);
    auto box = first->AddParagraph()->AddShape(okSKTextBox);
    box->AddTable()->AddCell()->AddParagraph()->AddTextItem("inner");
    outer->AddCell()->AddParagraph()->AddTextItem("outernext");
    section->AddParagraph()->AddTextItem("after");
}

} // namespace

// A picture the library cannot write is refused where it is named, and the
// document with its PNG picture still reads; a table in a text box in a cell
// leaves the outer row's next cell in that row; pandoc reads cell paragraphs as one table, a
// character after one written as \uN and a run after subscript as written.
TEST(Consumer, PicturesNestedRowsAndCellTextReadAsBuilt) {
    if (!OnPath("soffice") || !OnPath("pandoc"))
        GTEST_SKIP() << "soffice or pandoc is not installed";
    ASSERT_TRUE(OnPath("pdfimages")) << "poppler-utils is needed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string png = std::string(SORVANE_PICTURES_DIR) + "/tiles.png";
    std::string pictures = Write(dir, "Pictures", [&](Document &doc) {
        auto paragraph = doc.AddSection()->AddParagraph();
        auto frame = paragraph->AddShape(okSKPictureFrame);
        EXPECT_THROW(frame->Fill()->Picture(dir / "missing.jpg"), std::exception);
        frame->Fill()->Picture(png);
        paragraph->AddTextItem("pictured");
    });
    std::string tables = Write(dir, "Tables", BuildNested);
    std::string text = Write(dir, "Text", [](Document &doc) {
        auto section = doc.AddSection();
        auto paragraph = section->AddParagraph();
        paragraph->AddTextItem("low")->FontFormat()->Subscript(true);
        paragraph->AddTextItem("base")->FontFormat()->Subscript(false);
        paragraph->AddTextItem(" \xCE\xB1"
                               "b");
        auto row = section->AddTable();
        row->AddCell()->AddParagraph()->AddTextItem("c1");
        row->AddCell()->AddParagraph()->AddTextItem("c2");
    });
    std::string out = " --outdir " + Quoted(dir / "out") + " ";
    Shell(Office(dir) + " --convert-to fodt" + out + Quoted(tables));
    Shell(Office(dir) + " --convert-to pdf" + out + Quoted(pictures));

    EXPECT_NE(Shell("pdftotext " + Quoted(dir / "out/Pictures.pdf") + " -").find("pictured"),
              std::string::npos);
    EXPECT_NE(Shell("pdfimages -list " + Quoted(dir / "out/Pictures.pdf")).find(" image "),
              std::string::npos);
    EXPECT_EQ(fs::exists(dir / "missing.jpg"), false);

    std::string fodt = TestSupport::ReadAll(dir / "out/Tables.fodt");
    // The outer row's second cell follows its first in the same row.
    std::size_t next = fodt.find(">outernext<");
    ASSERT_NE(next, std::string::npos) << fodt;
    std::size_t row = fodt.rfind("<table:table-row", next);
    std::size_t inner = fodt.find(">inner<");
    ASSERT_NE(inner, std::string::npos);
    EXPECT_LT(row, inner) << "the outer cell after the text box starts a row of its own";
    std::string native = Shell("pandoc -f rtf -t native " + Quoted(text));
    EXPECT_NE(native.find("Subscript [ Str \"low\" ]"), std::string::npos) << native;
    EXPECT_EQ(native.find("Subscript [ Str \"lowbase"), std::string::npos) << native;
    EXPECT_NE(native.find("Str \"base\""), std::string::npos) << native;
    EXPECT_NE(native.find("\\945b"), std::string::npos) << native;
    std::size_t table = native.find("Table\n");
    ASSERT_NE(table, std::string::npos) << native;
    EXPECT_EQ(native.find("Table\n", table + 5), std::string::npos) << native;
}

namespace {

// The automatic or named style of a name in a flat document, up to its end.
std::string StyleDefinition(const std::string &fodt, const std::string &name) {
    std::size_t at = fodt.find("<style:style style:name=\"" + name + "\"");
    if (at == std::string::npos)
        return {};
    return fodt.substr(at, fodt.find("</style:style>", at) - at);
}

// The element that holds a text, from its opening "<" to its closing ">".
std::string ElementHolding(const std::string &fodt, const std::string &tag,
                           const std::string &text) {
    std::size_t at = fodt.find(">" + text + "<");
    if (at == std::string::npos)
        return {};
    std::size_t start = fodt.rfind("<" + tag + " ", at);
    if (start == std::string::npos)
        return {};
    return fodt.substr(start, fodt.find('>', start) - start);
}

// The alignment a paragraph style gives, through its parents.
std::string Alignment(const std::string &fodt, std::string style) {
    for (int depth = 0; depth < 10 && !style.empty(); ++depth) {
        std::string definition = StyleDefinition(fodt, style);
        std::string align = Attribute(definition, "fo:text-align");
        if (!align.empty())
            return align;
        style = Attribute(definition, "style:parent-style-name");
    }
    return {};
}

} // namespace

// Small documents, one for each thing LibreOffice once read otherwise than
// built: a first style "Heading 1" leaves plain paragraphs plain and a style
// "Normal" keeps its formatting, a style or paragraph set back to left on a
// justified base is left-aligned, a run in a text style that gives only a
// font keeps its paragraph's size, a picture fill is no black box, page
// fields show their number formats, a shaded fill is a gradient, a frame
// wraps its text, percentage shading shows its mixed colour on a paragraph,
// a run and a cell, and a table's outer lines are drawn around it and its
// inside lines between its rows and cells.
TEST(Consumer, LibreOfficeReadsStylesFieldsFillsFramesAndShadingAsBuilt) {
    if (!OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    ASSERT_TRUE(OnPath("pdftotext")) << "poppler-utils is needed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    struct Case {
        const char *name;
        std::function<void(Document &)> build;
        std::function<void(const std::string &fodt, const std::string &pdfText)> check;
    } cases[] = {
        {"Styles",
         [](Document &doc) {
             doc.ParagraphStyles()->Add("Heading 1")->FontFormat()->Bold(true);
             doc.ParagraphStyles()->Add("Normal")->FontFormat()->Size(20);
             auto section = doc.AddSection();
             section->AddParagraph()->AddTextItem("Plain body");
             auto heading = section->AddParagraph();
             heading->StyleName("Heading 1");
             heading->AddTextItem("Titled");
         },
         [](const std::string &fodt, const std::string &) {
             EXPECT_EQ(ElementHolding(fodt, "text:h", "Plain body"), "") << fodt;
             std::string plain = ElementHolding(fodt, "text:p", "Plain body");
             ASSERT_NE(plain, "") << fodt;
             EXPECT_EQ(Attribute(plain, "text:outline-level"), "") << plain;
             std::string style = Attribute(plain, "text:style-name");
             std::string definition = StyleDefinition(fodt, style);
             EXPECT_EQ(definition.find("Heading"), std::string::npos) << definition;
             EXPECT_EQ(Attribute(definition, "fo:font-weight"), "") << definition;
             std::string normal = StyleDefinition(fodt, "Standard");
             EXPECT_EQ(Attribute(normal, "fo:font-size"), "20pt") << normal;
         }},
        {"LeftOnJustified",
         [](Document &doc) {
             doc.ParagraphStyles()->Add("Justified")->Format()->Align(okAlignJustify);
             auto signature = doc.ParagraphStyles()->Add("Signature");
             signature->BasedOn("Justified");
             signature->Format()->Align(okAlignLeft);
             auto section = doc.AddSection();
             auto closing = section->AddParagraph();
             closing->StyleName("Signature");
             closing->AddTextItem("Yours sincerely");
             auto own = section->AddParagraph();
             own->StyleName("Justified");
             own->Format()->Align(okAlignLeft);
             own->AddTextItem("Set back by hand");
         },
         [](const std::string &fodt, const std::string &) {
             for (const char *text : {"Yours sincerely", "Set back by hand"}) {
                 std::string style =
                     Attribute(ElementHolding(fodt, "text:p", text), "text:style-name");
                 ASSERT_NE(style, "") << text << "\n" << fodt;
                 std::string align = Alignment(fodt, style);
                 EXPECT_TRUE(align == "start" || align == "left") << text << ": " << align;
             }
         }},
        {"StyledRun",
         [](Document &doc) {
             doc.Fonts()->Add("Arial");
             doc.Fonts()->Add("Courier New");
             doc.DefaultFontName("Arial");
             doc.TextStyles()->Add("Code")->FontFormat()->FontName("Courier New");
             auto paragraph = doc.AddSection()->AddParagraph();
             paragraph->FontFormat()->Size(11);
             paragraph->AddTextItem("Call ");
             paragraph->AddTextItem("Main")->StyleName("Code");
         },
         [](const std::string &fodt, const std::string &) {
             std::string span = SpanTextProperties(fodt, "Main");
             std::string size = Attribute(span, "fo:font-size");
             std::string code = StyleDefinition(fodt, "Code");
             if (size.empty())
                 size = Attribute(code, "fo:font-size");
             EXPECT_TRUE(size.empty() || size == "11pt") << span << "\n" << code;
         }},
        {"PictureFill",
         [](Document &doc) {
             auto shape = doc.AddSection()->AddParagraph()->AddShape(okSKRectangle);
             shape->Fill()->Style(okSFSPicStretch);
             shape->Fill()->Picture(std::string(SORVANE_PICTURES_DIR) + "/tiles.png");
         },
         [](const std::string &fodt, const std::string &) {
             // A reader without picture fills shows the shape unfilled, not
             // black.
             EXPECT_EQ(fodt.find("draw:fill-color=\"#000000\""), std::string::npos) << fodt;
         }},
        {"Fields",
         [](Document &doc) {
             auto paragraph = doc.AddSection()->AddParagraph();
             paragraph->AddTextItem("Page ");
             auto page = paragraph->AddField("PAGE", "1");
             page->NumberFormat(okFldNumRoman);
             page->Capitalization(okFldCapUpper);
             paragraph->AddTextItem(" of ");
             paragraph->AddField("NUMPAGES", "1")->NumberFormat(okFldNumAlpha);
             paragraph->AddTextItem(" pages");
         },
         [](const std::string &, const std::string &pdfText) {
             EXPECT_NE(pdfText.find("Page I of a pages"), std::string::npos) << pdfText;
         }},
        {"Gradient",
         [](Document &doc) {
             auto shape = doc.AddSection()->AddParagraph()->AddShape(okSKRectangle);
             shape->Width(1);
             shape->Height(1);
             shape->Fill()->Style(okSFSShade);
             shape->Fill()->Color(0x0000FF);
         },
         [](const std::string &fodt, const std::string &) {
             EXPECT_NE(fodt.find("draw:fill=\"gradient\""), std::string::npos) << fodt;
         }},
        {"Wrapped",
         [](Document &doc) {
             auto paragraph = doc.AddSection()->AddParagraph();
             auto frame = paragraph->Frame();
             frame->Visible(true);
             frame->Width(2);
             paragraph->AddTextItem("Framed");
         },
         [](const std::string &fodt, const std::string &) {
             std::vector<std::string> frames = Elements(fodt, "draw:frame");
             ASSERT_EQ(frames.size(), 1u) << fodt;
             std::string style = StyleDefinition(fodt, Attribute(frames[0], "draw:style-name"));
             std::string wrap = Attribute(style, "style:wrap");
             EXPECT_NE(wrap, "") << style;
             EXPECT_NE(wrap, "none") << style;
         }},
        {"Shaded",
         [](Document &doc) {
             // 25 percent red on white.
             auto shade = [](Background &b) {
                 b.Texture(okTextureShaded);
                 b.Shading(25);
                 b.Color(0x0000FF);
             };
             auto section = doc.AddSection();
             auto paragraph = section->AddParagraph();
             shade(*paragraph->Background());
             paragraph->AddTextItem("shadedpara");
             shade(*section->AddParagraph()->AddTextItem("shadedrun")->Background());
             auto cell = section->AddTable()->AddCell();
             shade(*cell->Background());
             cell->AddParagraph()->AddTextItem("shadedcell");
         },
         [](const std::string &fodt, const std::string &) {
             auto color = [&fodt](const std::string &tag, const std::string &text) {
                 std::string element = ElementHolding(fodt, tag, text);
                 std::string style = Attribute(element, "text:style-name");
                 if (style.empty())
                     style = Attribute(element, "table:style-name");
                 return Attribute(StyleDefinition(fodt, style), "fo:background-color");
             };
             EXPECT_EQ(color("text:p", "shadedpara"), "#ffbfbf");
             EXPECT_EQ(Attribute(SpanTextProperties(fodt, "shadedrun"), "fo:background-color"),
                       "#ffbfbf");
             EXPECT_EQ(color("table:table-cell", "shadedcell"), "#ffbfbf");
         }},
        {"RowBorders",
         [](Document &doc) {
             // Outer sides double, lines between rows single, between
             // cells dotted.
             auto section = doc.AddSection();
             for (const char *row : {"1", "2", "3"}) {
                 auto table = section->AddTable();
                 for (int side = okTBorderTop; side <= okTBorderVertical; ++side)
                     table->Borders()
                         ->Items(static_cast<okTableBorder>(side))
                         ->Style(side == okTBorderHorizontal ? okBSSingle
                                 : side == okTBorderVertical ? okBSDot
                                                             : okBSDouble);
                 for (const char *column : {"a", "b", "c"})
                     table->AddCell()->AddParagraph()->AddTextItem(std::string("cell") + row +
                                                                   column);
             }
         },
         [](const std::string &fodt, const std::string &) {
             for (char row : {'1', '2', '3'}) {
                 for (char column : {'a', 'b', 'c'}) {
                     std::string text = std::string("cell") + row + column;
                     std::string style = StyleDefinition(
                         fodt, Attribute(ElementHolding(fodt, "table:table-cell", text),
                                         "table:style-name"));
                     const std::pair<const char *, const char *> sides[] = {
                         {"top", row == '1' ? "double" : "solid"},
                         {"left", column == 'a' ? "double" : "dotted"},
                         {"right", column == 'c' ? "double" : "dotted"},
                         {"bottom", row == '3' ? "double" : "solid"}};
                     for (const auto &[side, expected] : sides) {
                         std::string line = Attribute(style, std::string("fo:border-") + side);
                         if (line.empty())
                             line = Attribute(style, "fo:border");
                         EXPECT_NE(line.find(expected), std::string::npos)
                             << text << " " << side << "\n"
                             << style;
                     }
                 }
             }
         }},
    };
    std::string files;
    for (const Case &c : cases)
        files += " " + Quoted(Write(dir, c.name, c.build));
    std::string out = " --outdir " + Quoted(dir / "out") + files;
    Shell(Office(dir) + " --convert-to fodt" + out);
    Shell(Office(dir) + " --convert-to pdf" + out);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string base = dir / ("out/" + std::string(c.name));
        c.check(TestSupport::ReadAll(base + ".fodt"),
                Shell("pdftotext " + Quoted(base + ".pdf") + " -"));
    }
}

namespace {

// The tables of a reader's output as one line of marks: "[" and "]" around a
// table, "/" before each row, "|" before each cell, "x" for a cell a merge
// covers, and the text between. markup is HTML or a flat document's body.
std::string TableMarks(const std::string &markup) {
    const std::pair<const char *, const char *> marks[] = {{"<table ", "["},
                                                           {"<table>", "["},
                                                           {"</table>", "]"},
                                                           {"</table:table>", "]"},
                                                           {"<table:table ", "["},
                                                           {"<table:table-row", "/"},
                                                           {"<tr", "/"},
                                                           {"<td", "|"},
                                                           {"<th", "|"},
                                                           {"<table:table-cell", "|"},
                                                           {"<table:covered-table-cell", "x"}};
    std::string result;
    for (std::size_t at = 0; at < markup.size();) {
        if (markup[at] != '<') {
            std::size_t end = markup.find('<', at);
            for (char c : markup.substr(at, end - at))
                if (!std::isspace(static_cast<unsigned char>(c)))
                    result += c;
            at = end == std::string::npos ? markup.size() : end;
            continue;
        }
        for (const auto &[tag, mark] : marks) {
            if (markup.compare(at, std::strlen(tag), tag) == 0 &&
                (tag[std::strlen(tag) - 1] == '>' || tag[std::strlen(tag) - 1] == ' ' ||
                 std::string(" >/").find(markup[at + std::strlen(tag)]) != std::string::npos)) {
                result += mark;
                break;
            }
        }
        at = markup.find('>', at);
        if (at != std::string::npos)
            ++at;
        else
            at = markup.size();
    }
    return result;
}

// The body of a flat document.
std::string FlatBody(const std::string &fodt) {
    std::size_t body = fodt.find("<office:text");
    return body == std::string::npos ? std::string() : fodt.substr(body);
}

// Rows of cells one after another, each cell holding name, its row's
// number and its own.
void AddRows(Section &section, int rows, int cells, const std::string &name) {
    for (int r = 1; r <= rows; ++r) {
        auto row = section.AddTable();
        for (int c = 1; c <= cells; ++c)
            row->AddCell()->AddParagraph()->AddTextItem(name + std::to_string(r) +
                                                        std::to_string(c));
    }
}

} // namespace

// Both readers take each table with its rows and cells as built: one row
// for each row, no row twice and no empty row, whether plain, one cell, one
// row, one column, merged, 63 cells wide, of rows of different widths, or in
// a note in a cell; LibreOffice also a table in a text box in a cell, which
// pandoc reads as text of the cell around it.
TEST(Consumer, BothReadersTakeEachTableRowByRow) {
    if (!OnPath("soffice") || !OnPath("pandoc"))
        GTEST_SKIP() << "soffice or pandoc is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string wide;
    for (int c = 1; c <= 63; ++c)
        wide += "|w1" + std::to_string(c);
    struct Case {
        const char *name;
        std::function<void(Section &)> build;
        // The marks LibreOffice gives, and pandoc's where they differ; an
        // empty one skips that reader.
        std::string office;
        std::string pandoc;
    } cases[] = {
        {"Plain",
         [](Section &s) {
             s.AddParagraph()->AddTextItem("before");
             AddRows(s, 3, 3, "p");
             s.AddParagraph()->AddTextItem("after");
         },
         "before[/|p11|p12|p13/|p21|p22|p23/|p31|p32|p33]after", ""},
        {"OneCell", [](Section &s) { AddRows(s, 1, 1, "o"); }, "[/|o11]", ""},
        {"OneRow", [](Section &s) { AddRows(s, 1, 4, "r"); }, "[/|r11|r12|r13|r14]", ""},
        {"OneColumn", [](Section &s) { AddRows(s, 4, 1, "c"); }, "[/|c11/|c21/|c31/|c41]", ""},
        {"Wide",
         [](Section &s) {
             auto row = s.AddTable();
             for (int c = 1; c <= 63; ++c) {
                 auto cell = row->AddCell();
                 cell->Width(0.1);
                 cell->AddParagraph()->AddTextItem("w1" + std::to_string(c));
             }
         },
         "[/" + wide + "]", ""},
        {"Merged",
         [](Section &s) {
             auto row = s.AddTable();
             auto across = row->AddCell();
             across->Merge(okMergeFirstHorizontal);
             across->AddParagraph()->AddTextItem("m11");
             row->AddCell()->Merge(okMergeHorizontal);
             auto down = row->AddCell();
             down->Merge(okMergeFirstVertical);
             down->AddParagraph()->AddTextItem("m13");
             row = s.AddTable();
             row->AddCell()->AddParagraph()->AddTextItem("m21");
             row->AddCell()->AddParagraph()->AddTextItem("m22");
             row->AddCell()->Merge(okMergeVertical);
         },
         // pandoc keeps the merged cells as empty ones.
         "[/|m11x|m13/|m21|m22x]", "[/|m11||m13/|m21|m22|]"},
        {"Widths",
         [](Section &s) {
             AddRows(s, 1, 2, "d");
             auto row = s.AddTable();
             for (const char *text : {"d21", "d22", "d23"}) {
                 auto cell = row->AddCell();
                 cell->Width(0.5);
                 cell->AddParagraph()->AddTextItem(text);
             }
         },
         // Each row keeps its own cells; LibreOffice lays them on one grid.
         "[/|d11x|d12/|d21|d22|d23]", "[/|d11|d12|/|d21|d22|d23]"},
        {"NoteInCell",
         [](Section &s) {
             auto row = s.AddTable();
             auto p = row->AddCell()->AddParagraph();
             p->AddTextItem("see");
             auto note = p->AddFootnote();
             note->AddParagraph()->AddTextItem("note");
             for (const char *r : {"1", "2"}) {
                 auto inner = note->AddTable();
                 inner->AddCell()->AddParagraph()->AddTextItem(std::string("n") + r + "a");
                 inner->AddCell()->AddParagraph()->AddTextItem(std::string("n") + r + "b");
             }
             row->AddCell()->AddParagraph()->AddTextItem("outer");
         },
         "[/|see1note[/|n1a|n1b/|n2a|n2b]|outer]",
         // pandoc carries the row around a note into the note as a row of
         // its own, whatever the note holds.
         "[/|see1|outer][/]note[/|n1a|n1b/|n2a|n2b]"},
        {"BoxInCell",
         [](Section &s) {
             auto row = s.AddTable();
             auto cell = row->AddCell();
             cell->Width(3);
             auto box = cell->AddParagraph()->AddShape(okSKTextBox);
             box->Width(2);
             for (const char *r : {"1", "2"}) {
                 auto inner = box->AddTable();
                 inner->AddCell()->AddParagraph()->AddTextItem(std::string("b") + r + "a");
                 inner->AddCell()->AddParagraph()->AddTextItem(std::string("b") + r + "b");
             }
             row->AddCell()->AddParagraph()->AddTextItem("outer");
         },
         "[/|[/|b1a|b1b/|b2a|b2b]|outer]", ""},
    };
    std::string files;
    for (const Case &c : cases)
        files +=
            " " + Quoted(Write(dir, c.name, [&](Document &doc) { c.build(*doc.AddSection()); }));
    Shell(Office(dir) + " --convert-to fodt --outdir " + Quoted(dir / "out") + files);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string rtf = dir / (std::string(c.name) + ".rtf");
        if (!c.office.empty()) {
            std::string office = TableMarks(
                FlatBody(TestSupport::ReadAll(dir / ("out/" + std::string(c.name) + ".fodt"))));
            EXPECT_EQ(office, c.office);
        }
        if (c.name == std::string("BoxInCell"))
            continue;
        std::string pandoc = TableMarks(Shell("pandoc -f rtf -t html " + Quoted(rtf)));
        std::string expected = c.pandoc.empty() ? c.office : c.pandoc;
        EXPECT_NE(pandoc.find(expected), std::string::npos) << pandoc;
    }
}

// A picture frame whose picture was never given, or was refused, leaves the
// document whole: it is finished with the text around the frame, in line or
// floating, in the body, a header, a cell or a cell of a text box.
TEST(Consumer, APictureFrameWithoutAPictureLeavesTheTextAroundIt) {
    if (!OnPath("soffice") || !OnPath("pandoc"))
        GTEST_SKIP() << "soffice or pandoc is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    auto frames = [&](Paragraph &paragraph, const std::string &name) {
        paragraph.AddTextItem(name + "before");
        auto floating = paragraph.AddShape(okSKPictureFrame);
        EXPECT_THROW(floating->Fill()->Picture(dir / "missing.jpg"), std::exception);
        paragraph.AddTextItem(name + "middle");
        paragraph.AddShape(okSKPictureFrame)->InLine(true);
        paragraph.AddTextItem(name + "after");
    };
    std::string rtf = Write(dir, "Frames", [&](Document &doc) {
        auto section = doc.AddSection();
        frames(*section->AddHeader(okHeader)->AddParagraph(), "head");
        frames(*section->AddParagraph(), "body");
        auto cell = section->AddTable()->AddCell();
        cell->Width(6);
        frames(*cell->AddParagraph(), "cell");
        auto note = section->AddParagraph()->AddFootnote();
        auto noteCell = note->AddTable()->AddCell();
        noteCell->Width(6);
        frames(*noteCell->AddParagraph(), "note");
        section->AddParagraph()->AddTextItem("last");
    });
    Shell(Office(dir) + " --convert-to pdf --outdir " + Quoted(dir / "out") + " " + Quoted(rtf));
    std::string pdf = Shell("pdftotext " + Quoted(dir / "out/Frames.pdf") + " -");
    std::string plain = Shell("pandoc -f rtf -t plain " + Quoted(rtf));
    for (const char *name : {"head", "body", "cell", "note"}) {
        std::string text = std::string(name) + "before" + name + "middle" + name + "after";
        EXPECT_NE(pdf.find(text), std::string::npos) << text << "\n" << pdf;
        if (name != std::string("head")) {
            EXPECT_NE(plain.find(text), std::string::npos) << text << "\n" << plain;
        }
    }
    EXPECT_NE(pdf.find("last"), std::string::npos) << pdf;
    EXPECT_NE(plain.find("last"), std::string::npos) << plain;
}

// A footer added after a framed paragraph, and so after its properties in
// the file, leaves the headers and footers of the sections after it to the
// reader.
TEST(Consumer, AFooterAfterAFramedParagraphKeepsTheNextSectionsFooters) {
    if (!OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string rtf = Write(dir, "FramedFooter", [](Document &doc) {
        auto first = doc.AddSection();
        auto framed = first->AddParagraph();
        framed->Frame()->Visible(true);
        framed->Frame()->Width(3);
        framed->Frame()->Left(1);
        framed->AddTextItem("framed");
        first->AddHeader(okFooter)->AddParagraph()->AddTextItem("firstfooter");
        auto second = doc.AddSection();
        second->AddHeader(okFooter)->AddParagraph()->AddTextItem("secondfooter");
        second->AddParagraph()->AddTextItem("secondbody");
    });
    std::string fodt = OfficeMarkup(dir, rtf);
    for (const char *text : {"framed", "firstfooter", "secondfooter", "secondbody"})
        EXPECT_NE(fodt.find(text), std::string::npos) << text;
}

// A row that never gets a cell leaves nothing a reader could fail on:
// LibreOffice read no file with two such rows in a note in a header's cell.
TEST(Consumer, RowsWithoutCellsLeaveTheFileReadable) {
    if (!OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string rtf = Write(dir, "EmptyRows", [](Document &doc) {
        auto section = doc.AddSection();
        auto note =
            section->AddHeader(okHeader)->AddTable()->AddCell()->AddParagraph()->AddFootnote();
        for (const char *text : {"first", "second"}) {
            note->AddParagraph()->AddTextItem(text);
            note->AddTable();
        }
        section->AddParagraph()->AddTextItem("body");
    });
    std::string fodt = OfficeMarkup(dir, rtf);
    EXPECT_NE(fodt.find("body"), std::string::npos) << rtf;
}

// Endnotes of every length, so that the lines wrap at every place around
// them, are all endnotes to the reader.
TEST(Consumer, EveryEndnoteReadsAsAnEndnote) {
    if (!OnPath("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    const int notes = 200;
    std::string rtf = Write(dir, "Endnotes", [&](Document &doc) {
        auto paragraph = doc.AddSection()->AddParagraph();
        for (int note = 1; note <= notes; ++note) {
            paragraph->AddTextItem("Text " +
                                   std::string(static_cast<std::size_t>(note % 131), 'x'));
            paragraph->AddFootnote(true)->AddParagraph()->AddTextItem("Note " +
                                                                      std::to_string(note));
        }
    });
    Shell(Office(dir) + " --convert-to fodt --outdir " + Quoted(dir / "out") + " " + Quoted(rtf));
    std::string fodt = TestSupport::ReadAll(dir / "out/Endnotes.fodt");
    // Each note's mark, apart from the notes' settings.
    const std::string endnote = "text:note-class=\"endnote\"><text:note-citation";
    EXPECT_EQ(fodt.find("text:note-class=\"footnote\"><text:note-citation"), std::string::npos);
    std::size_t endnotes = 0;
    for (std::size_t at = fodt.find(endnote); at != std::string::npos;
         at = fodt.find(endnote, at + 1))
        ++endnotes;
    EXPECT_EQ(endnotes, static_cast<std::size_t>(notes));
}

// Pictures that were whole when they were named but are cut short or gone
// when the document is written are left out; the document is finished, and
// readers show its text and its good picture.
TEST(Consumer, ADocumentWithAPictureCutShortIsFinishedAndRead) {
    if (!OnPath("soffice") || !OnPath("pandoc"))
        GTEST_SKIP() << "soffice or pandoc is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    const std::string pictures = SORVANE_PICTURES_DIR;
    std::string gif = TestSupport::ReadAll(pictures + "/badge.gif");
    TestSupport::WriteAll(dir / "floating.gif", gif);
    TestSupport::WriteAll(dir / "inline.gif", gif);
    std::string rtf = Write(dir, "CutPicture", [&](Document &doc) {
        auto paragraph = doc.AddSection()->AddParagraph();
        paragraph->AddTextItem("Before the pictures.");
        // Each shape is written when the next one is added: a download cut
        // at two thirds by then, and a file removed.
        paragraph->AddShape(okSKPictureFrame)->Fill()->Picture(dir / "floating.gif");
        TestSupport::WriteAll(dir / "floating.gif", gif.substr(0, gif.size() * 2 / 3));
        auto inLine = paragraph->AddShape(okSKPictureFrame);
        inLine->InLine(true);
        inLine->Fill()->Picture(dir / "inline.gif");
        std::filesystem::remove(dir / "inline.gif");
        auto good = paragraph->AddShape(okSKPictureFrame);
        good->InLine(true);
        good->Fill()->Picture(pictures + "/tiles.png");
        paragraph->AddTextItem("After the pictures.");
        doc.AddSection()->AddParagraph()->AddTextItem("The last section.");
    });
    Shell(Office(dir) + " --convert-to fodt --outdir " + Quoted(dir / "out") + " " + Quoted(rtf));
    std::string fodt = TestSupport::ReadAll(dir / "out/CutPicture.fodt");
    for (const char *text : {"Before the pictures.", "After the pictures.", "The last section."})
        EXPECT_NE(fodt.find(text), std::string::npos) << text;
    // The good picture, and nothing in the place of the two others.
    EXPECT_EQ(Elements(fodt, "draw:image").size(), 1u);
    std::string plain = Shell("pandoc -f rtf -t plain " + Quoted(rtf));
    EXPECT_NE(plain.find("The last section."), std::string::npos) << plain;
}

namespace {

std::size_t Occurrences(const std::string &text, const std::string &piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

} // namespace

// A list's numbers and bullets show once in every reader: unrtf, which reads
// no list tables, shows the number each paragraph carries; LibreOffice and
// pandoc number the paragraphs from the list tables and skip what the
// paragraph carries.
TEST(Consumer, ListNumbersShowOnceInEveryReader) {
    if (!OnPath("soffice") || !OnPath("pandoc") || !OnPath("unrtf"))
        GTEST_SKIP() << "soffice, pandoc or unrtf is not installed";
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string file = Write(dir, "Numbered", [](OutputKelo::Document &doc) {
        auto steps = doc.Lists()->Add("Steps");
        steps->Levels(1)->Format("Q\\L1)");
        steps->Levels(2)->Format("R\\L1-\\L2]");
        steps->Levels(2)->Style(OutputKelo::okLNSLetterLower);
        auto dots = doc.Lists()->Add("Dots");
        dots->Levels(1)->Style(OutputKelo::okLNSBullet);
        dots->Levels(1)->Format("\\'b7");
        auto section = doc.AddSection();
        auto item = [&section](const char *list, int level, const char *text) {
            auto paragraph = section->AddParagraph();
            paragraph->Format()->ListName(list);
            paragraph->Format()->ListLevel(static_cast<std::uint8_t>(level));
            paragraph->Format()->IndentLeft(0.25 * level + 0.25);
            paragraph->Format()->IndentFirst(-0.25);
            paragraph->AddTextItem(text);
        };
        item("Steps", 1, "alpha");
        item("Steps", 2, "beta");
        item("Steps", 1, "gamma");
        item("Dots", 1, "delta");
    });
    Shell(Office(dir) + " --convert-to " + Quoted("txt:Text (encoded):UTF8") + " --outdir " +
          Quoted(dir / "out") + " " + Quoted(file));
    std::string office = TestSupport::ReadAll(dir / "out/Numbered.txt");
    std::string unrtf = Kelo::Windows1252ToText(Shell("unrtf --nopict --text " + Quoted(file)));
    std::string pandoc = Shell("pandoc -f rtf -t plain " + Quoted(file));
    for (const char *number : {"Q1)", "R1-a]", "Q2)"}) {
        EXPECT_EQ(Occurrences(office, number), 1u) << number << "\n" << office;
        EXPECT_EQ(Occurrences(unrtf, number), 1u) << number << "\n" << unrtf;
        EXPECT_EQ(Occurrences(pandoc, number), 0u) << number << "\n" << pandoc;
    }
    EXPECT_LT(unrtf.find("Q1)"), unrtf.find("alpha"));
    EXPECT_LT(unrtf.find("R1-a]"), unrtf.find("beta"));
    EXPECT_LT(unrtf.find("\xC2\xB7"), unrtf.find("delta"));
    EXPECT_EQ(Occurrences(unrtf, "\xC2\xB7"), 1u) << unrtf;
    for (const char *text : {"alpha", "beta", "gamma", "delta"})
        EXPECT_NE(pandoc.find(text), std::string::npos) << pandoc;
}
