#include "GoldenCases.h"

#include <string>

#include "OutputKelo/OutputKelo.h"

namespace DocLibTest {

using namespace OutputKelo;

namespace {

void BuildHello(Document &doc) { doc.AddSection()->AddParagraph()->AddTextItem("Hello"); }

// Two sections, the second landscape in two columns with a page border; centred
// and indented paragraphs; bold, italic, coloured and Courier runs; text that
// needs escaping and characters beyond ASCII.
void BuildTwoSections(Document &doc) {
    doc.Fonts()->Add("Arial")->Family(okSwiss);
    doc.Fonts()->Add("Courier New")->Family(okModern);
    doc.DefaultFontName("Arial");
    doc.Caption("Two {sections}");

    auto first = doc.AddSection();
    auto title = first->AddParagraph();
    title->Format()->Align(okAlignCenter);
    title->Format()->SpaceAfter(12);
    title->FontFormat()->Size(16);
    title->FontFormat()->Bold(true);
    title->AddTextItem("A centred title");

    auto indented = first->AddParagraph();
    indented->Format()->IndentLeft(0.5);
    indented->Format()->IndentFirst(-0.25);
    indented->Format()->SpaceBefore(6);
    indented->AddTextItem("Plain, ");
    indented->AddTextItem("bold")->FontFormat()->Bold(true);
    indented->AddTextItem(", ");
    indented->AddTextItem("italic")->FontFormat()->Italic(true);
    indented->AddTextItem(", ");
    indented->AddTextItem("red")->FontFormat()->Color(0x0000FF);
    indented->AddTextItem(" and ");
    auto code = indented->AddTextItem("Courier");
    code->FontFormat()->FontName("Courier New");
    code->Background()->Texture(okTextureSolid);
    code->Background()->Color(0xC0C0C0);
    indented->AddTextItem(".");

    auto special = first->AddParagraph();
    special->Background()->Texture(okTextureSolid);
    special->Background()->Color(0x00FFFF);
    special->AddTextItem("{x} \\ tab\tstop \xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC\r\n"
                         "after the break");

    auto second = doc.AddSection();
    second->Orientation(okLandscape);
    second->Columns()->Auto(2, 0.5);
    second->Columns()->LineBetween(true);
    auto borders = second->PageBorders();
    borders->Items(okPgBorderTop)->Style(okBSSingle);
    borders->Items(okPgBorderBottom)->Style(okBSDouble);
    borders->Items(okPgBorderBottom)->Width(2);
    borders->Items(okPgBorderBottom)->Color(0xFF0000);
    auto landscape = second->AddParagraph();
    landscape->Format()->Align(okAlignJustify);
    landscape->AddTextItem("The second section is landscape, in two columns.");
    second->AddParagraph()->AddTextItem("Its last paragraph.");
}

// The print run's styles in its order ("Footers" \s0 ... "Procedure" \s4,
// "Comments" \cs5, "Literals" \cs6): Procedure right-aligned under a rule,
// Comments italic green, Literals on a solid colour; and the document's
// information.
void AddListingStyles(Document &doc) {
    auto styles = doc.ParagraphStyles();
    for (const char *name : {"Footers", "Headers Bottom", "Headers Top", "Normal"})
        styles->Add(name)->FontFormat()->Size(10);
    auto procedure = styles->Add("Procedure");
    procedure->BasedOn("Normal");
    procedure->NextStyle("Normal");
    procedure->Format()->Align(okAlignRight);
    auto rule = procedure->Borders()->Items(okPBorderTop);
    rule->Style(okBSSingle);
    rule->Width(1);
    auto comments = doc.TextStyles()->Add("Comments");
    comments->FontFormat()->Size(10);
    comments->FontFormat()->Italic(true);
    comments->FontFormat()->Color(0x008000);
    auto literals = doc.TextStyles()->Add("Literals");
    literals->FontFormat()->Size(10);
    literals->Background()->Texture(okTextureSolid);
    literals->Background()->Color(0x00FFFF);
    auto properties = doc.Properties();
    properties->Items("Title")->Value("Listing of Project1");
    properties->Items("Author")->Value("Sorvane");
    properties->Items("Company")->Value("Quorvant");
    properties->Add("Reviewed", okTypeBoolean, true);
}

// The print run's styles applied to a few code lines.
void BuildStyled(Document &doc) {
    doc.Fonts()->Add("Courier New")->Family(okModern);
    doc.DefaultFontName("Courier New");
    AddListingStyles(doc);

    auto section = doc.AddSection();
    auto header = section->AddParagraph();
    header->StyleName("Headers Top");
    header->AddTextItem("Module1.bas");
    auto title = section->AddParagraph();
    title->StyleName("Procedure");
    title->AddTextItem("Sub Main");
    auto line = section->AddParagraph();
    line->StyleName("Normal");
    line->AddTextItem("MsgBox ");
    line->AddTextItem("\"Hello\"")->StyleName("Literals");
    line->AddTextItem(" ");
    line->AddTextItem("' greet")->StyleName("Comments");
    auto end = section->AddParagraph();
    end->StyleName("Normal");
    end->AddTextItem("End Sub");
    auto footer = section->AddParagraph();
    footer->StyleName("Footers");
    footer->AddTextItem("Page 1");
}

// The header and footer of a listing section: the file name and, at a right
// tab, the procedure the page shows; a top border over "Page n of N" and, at
// a right tab, the date. The fields carry results for readers that do not
// evaluate them.
void AddListingHeaders(Section &section, const std::string &file) {
    auto top = section.AddHeader(okHeader)->AddParagraph();
    top->StyleName("Headers Top");
    top->TabStops()->Add(7.5, okTabRight);
    top->AddTextItem(file + "\t");
    top->AddField("STYLEREF Procedure", "Main");

    auto bottom = section.AddHeader(okFooter)->AddParagraph();
    bottom->StyleName("Footers");
    auto rule = bottom->Borders()->Items(okPBorderTop);
    rule->Style(okBSSingle);
    rule->Width(0.5);
    bottom->TabStops()->Add(7.5, okTabRight);
    bottom->AddTextItem("Page ");
    bottom->AddField("PAGE", "1");
    bottom->AddTextItem(" of ");
    bottom->AddField("NUMPAGES", "7");
    bottom->AddTextItem("\t");
    bottom->AddField("DATE", "01/05/2024")->DateTimePicture("dd/MM/yyyy");
}

// One page of a listing: a procedure heading with a dotted leader to the
// right margin, then numbered code lines of three runs each.
void AddListingPage(Section &section, int page,
                    const std::function<void(int, Paragraph &)> &extra) {
    auto heading = section.AddParagraph();
    // The second page's heading is no procedure: the header's style
    // reference shows the last procedure before it.
    heading->StyleName(page == 2 ? "Normal" : "Procedure");
    heading->Format()->PageBreakBefore(page > 1);
    heading->TabStops()->Add(7.5, okTabRight, okTabLeaderDots);
    heading->AddTextItem("Sub Page" + std::to_string(page) + "()")->FontFormat()->Bold(true);
    heading->AddTextItem("\tpage " + std::to_string(page));
    for (int line = 1; line <= 12; ++line) {
        auto code = section.AddParagraph();
        code->StyleName("Normal");
        code->AddTextItem("    ");
        code->AddTextItem("Debug.Print")->FontFormat()->Italic(true);
        code->AddTextItem(" " + std::to_string(page * 100 + line))->StyleName("Literals");
        extra(line, *code);
    }
}

// Two sections of three pages, lines numbered anew on every page, with the
// listing's header and footer, a bookmark pair, a footnote of two paragraphs,
// an endnote (which readers put on a page of its own after the sections) and
// special characters.
void BuildListing(Document &doc) {
    doc.Fonts()->Add("Courier New")->Family(okModern);
    doc.DefaultFontName("Courier New");
    AddListingStyles(doc);
    const char *files[] = {"Module1.bas", "Class1.cls"};
    for (const char *file : files) {
        auto section = doc.AddSection();
        section->LineNumberingVisible(true);
        section->LineNumberingRestart(okLNRPage);
        section->LineNumberingX(0.1);
        AddListingHeaders(*section, file);
        bool first = file == files[0];
        for (int page = 1; page <= 3; ++page)
            AddListingPage(*section, page, [&](int line, Paragraph &code) {
                if (!first || page != 1)
                    return;
                if (line == 2)
                    code.AddBookmark("B1");
                if (line == 4)
                    code.AddBookmark("B1", false);
                if (line == 6) {
                    auto mark = code.AddTextItem(" ' see");
                    mark->StyleName("Comments");
                    mark->AddSpecial(Special::Footnote());
                    auto note = code.AddFootnote();
                    auto text = note->AddParagraph()->AddTextItem();
                    text->AddSpecial(Special::Footnote());
                    text->AddText(" First note paragraph.");
                    note->AddParagraph()->AddTextItem("Second note paragraph.");
                }
                if (line == 8) {
                    code.AddTextItem(" ' and")->AddSpecial(Special::Footnote());
                    auto end = code.AddFootnote(true)->AddParagraph()->AddTextItem();
                    end->AddSpecial(Special::Footnote());
                    end->AddText(" The endnote.");
                }
                if (line == 10) {
                    auto special = code.AddTextItem(" ' ");
                    special->AddSpecial(Special::LeftDoubleQuote());
                    special->AddText("quoted");
                    special->AddSpecial(Special::RightDoubleQuote());
                    special->AddText(" ");
                    special->AddSpecial(Special::EmDash());
                    special->AddText(" ");
                    special->AddSpecial(Special::Bullet());
                    special->AddText(" a");
                    special->AddSpecial(Special::NonBreakingSpace());
                    special->AddText("b");
                }
            });
    }
}

// The body text of the listing as a reader shows it.
std::string ListingText() {
    std::string text;
    for (int section = 1; section <= 2; ++section) {
        for (int page = 1; page <= 3; ++page) {
            text += "Sub Page" + std::to_string(page) + "()\tpage " + std::to_string(page) + "\n";
            for (int line = 1; line <= 12; ++line) {
                text += "    Debug.Print " + std::to_string(page * 100 + line);
                if (section == 1 && page == 1 && line == 6)
                    text += " ' see1";
                if (section == 1 && page == 1 && line == 8)
                    text += " ' and1";
                if (section == 1 && page == 1 && line == 10)
                    text += " ' \u201cquoted\u201d \u2014 \u2022 a\u00a0b";
                text += "\n";
            }
        }
    }
    return text;
}

} // namespace

const std::vector<GoldenCase> &GoldenCases() {
    static const std::vector<GoldenCase> cases = {
        {"Hello", BuildHello, "Hello\n", {{612, 792}}},
        {"TwoSections",
         BuildTwoSections,
         "A centred title\n"
         "Plain, bold, italic, red and Courier.\n"
         "{x} \\ tab\tstop \xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC\n"
         "after the break\n"
         "The second section is landscape, in two columns.\n"
         "Its last paragraph.\n",
         {{612, 792}, {792, 612}}},
        {"Styled",
         BuildStyled,
         "Module1.bas\n"
         "Sub Main\n"
         "MsgBox \"Hello\" ' greet\n"
         "End Sub\n"
         "Page 1\n",
         {{612, 792}}},
        {"Listing", BuildListing, ListingText(), std::vector<std::pair<int, int>>(6, {612, 792}),
         1},
    };
    return cases;
}

} // namespace DocLibTest
