#include "GoldenCases.h"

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
// "Comments" \cs5, "Literals" \cs6) applied to a few code lines, and the
// document's information.
void BuildStyled(Document &doc) {
    doc.Fonts()->Add("Courier New")->Family(okModern);
    doc.DefaultFontName("Courier New");
    auto styles = doc.ParagraphStyles();
    for (const char *name : {"Footers", "Headers Bottom", "Headers Top", "Normal"})
        styles->Add(name)->FontFormat()->Size(10);
    auto procedure = styles->Add("Procedure");
    procedure->BasedOn("Normal");
    procedure->NextStyle("Normal");
    procedure->Format()->Align(okAlignRight);
    procedure->FontFormat()->Bold(true);
    auto comments = doc.TextStyles()->Add("Comments");
    comments->FontFormat()->Size(10);
    comments->FontFormat()->Italic(true);
    comments->FontFormat()->Color(0x008000);
    auto literals = doc.TextStyles()->Add("Literals");
    literals->FontFormat()->Size(10);
    literals->Background()->Texture(okTextureSolid);
    literals->Background()->Color(0x00FFFF);
    auto properties = doc.Properties();
    properties->Items("Title")->Value("Module1.bas");
    properties->Items("Author")->Value("Sorvane");
    properties->Items("Company")->Value("Quorvant");
    properties->Add("Reviewed", okTypeBoolean, true);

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
    };
    return cases;
}

} // namespace DocLibTest
