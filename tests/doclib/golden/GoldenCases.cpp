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
    };
    return cases;
}

} // namespace DocLibTest
