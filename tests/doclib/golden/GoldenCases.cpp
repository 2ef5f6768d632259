#include "GoldenCases.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ErrorInfo.h"
#include "OutputKelo/OutputKelo.h"
#include "PictureFiles.h"
#include "TempDir.h"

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
    literals->Background()->BackColor(0x00FFFF);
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

// A table of two rows of three cells (widths, borders, a solid and a shaded
// cell, a merge, an empty cell), a list of two levels with one paragraph
// drawn in another list's format, a paragraph framed at a place on the page,
// a table in the header of both pages and one in a footnote.
void BuildTablesListsFrames(Document &doc) {
    auto steps = doc.Lists()->Add("Steps");
    steps->Levels(2)->Style(okLNSLetterLower);
    steps->Levels(2)->Format("\\L2)");
    steps->Levels(2)->StartAt(2);
    steps->Levels(2)->TabPosition(0.5);
    auto bullets = doc.Lists()->Add("Bullets");
    bullets->Levels(1)->Style(okLNSBullet);
    bullets->Levels(1)->Format("\\'b7");
    bullets->Levels(1)->FontFormat()->Color(0x800000);

    auto section = doc.AddSection();
    auto header = section->AddHeader(okHeader)->AddTable();
    for (const char *text : {"Header left", "Header right"}) {
        auto cell = header->AddCell();
        cell->Width(3.5);
        cell->Borders()->Items(okCBorderBottom)->Style(okBSSingle);
        cell->AddParagraph()->AddTextItem(text);
    }
    section->AddParagraph()->AddTextItem("Tables, lists and frames");

    const double widths[] = {1.5, 2, 2.5};
    auto boxed = [&widths](const std::shared_ptr<Table> &row, int k) {
        auto cell = row->AddCell();
        cell->Width(widths[k]);
        for (int side = okCBorderTop; side <= okCBorderBottom; ++side)
            cell->Borders()->Items(static_cast<okCellBorder>(side))->Style(okBSSingle);
        return cell;
    };
    auto first = section->AddTable();
    first->Header(true);
    for (int k = 0; k < 3; ++k) {
        auto cell = boxed(first, k);
        cell->Borders()->Items(okCBorderBottom)->Width(2);
        if (k == 1) {
            cell->Background()->Texture(okTextureSolid);
            cell->Background()->Color(0x99FFFF);
            cell->AddParagraph()->AddTextItem("Solid");
        } else if (k == 2) {
            cell->Background()->Texture(okTextureShaded);
            cell->Background()->Shading(25);
            cell->VerticalAlign(okCVACenter);
            cell->AddParagraph()->AddTextItem("Shaded");
        } else {
            cell->AddParagraph()->AddTextItem("Name");
        }
    }
    auto second = section->AddTable();
    second->Height(0.5);
    auto merged = boxed(second, 0);
    merged->Merge(okMergeFirstHorizontal);
    merged->AddParagraph()->AddTextItem("Across two");
    boxed(second, 1)->Merge(okMergeHorizontal);
    boxed(second, 2);

    const struct {
        const char *text;
        int level;
        const char *format;
    } items[] = {{"First step", 1, ""},
                 {"A detail", 2, ""},
                 {"Second step", 1, ""},
                 {"Drawn as a bullet", 1, "Bullets"}};
    for (const auto &item : items) {
        auto p = section->AddParagraph();
        p->Format()->ListName("Steps");
        p->Format()->ListLevel(static_cast<std::uint8_t>(item.level));
        p->Format()->ListFormatName(item.format);
        p->Format()->IndentLeft(0.25 * item.level + 0.25);
        p->Format()->IndentFirst(-0.25);
        p->AddTextItem(item.text);
    }

    auto noted = section->AddParagraph();
    noted->Format()->PageBreakBefore(true);
    noted->AddTextItem("A note with a table");
    auto note = noted->AddFootnote();
    note->AddParagraph()->AddTextItem("The note:");
    auto row = note->AddTable();
    for (const char *text : {"N1", "N2"})
        row->AddCell()->AddParagraph()->AddTextItem(text);
    noted->AddTextItem(".");

    auto framed = section->AddParagraph();
    auto frame = framed->Frame();
    frame->Visible(true);
    frame->ReferenceX(okFRHPage);
    frame->ReferenceY(okFRVPage);
    frame->Left(1);
    frame->Top(2);
    frame->Width(2.5);
    framed->AddTextItem("In a frame");
}

std::string Picture(const std::string &name) {
    return std::string(SORVANE_PICTURES_DIR) + "/" + name;
}

// A shape anchored in a paragraph of its own, below the paragraph's text;
// the space after the paragraph, in inches, keeps the next one clear of it.
std::shared_ptr<Shape> AnchoredShape(Section &section, const std::string &caption, okShapeKind kind,
                                     double space) {
    auto paragraph = section.AddParagraph();
    paragraph->Format()->SpaceAfter(space * 72);
    paragraph->AddTextItem(caption);
    auto shape = paragraph->AddShape(kind);
    shape->ReferenceY(okSRYParagraph);
    shape->Top(0.3);
    shape->Left(0.5);
    return shape;
}

// A rectangle with a red fill, a 2-point line and text inside, in which a
// shape is refused; an ellipse turned by 45 degrees and flipped; a text
// effect; a JPEG picture in line at 2 x 1 inches; a bitmap and a GIF picture
// in frames.
void BuildShapes(Document &doc) {
    doc.Fonts()->Add("Arial")->Family(okSwiss);
    doc.DefaultFontName("Arial");
    auto section = doc.AddSection();

    auto box = AnchoredShape(*section, "A red box:", okSKRectangle, 1.2);
    box->Width(1);
    box->Height(0.75);
    box->Fill()->Style(okSFSSolid);
    box->Fill()->Color(0x0000FF);
    box->Line()->Width(2);
    auto inside = box->AddParagraph();
    inside->AddTextItem("inside");
    try {
        inside->AddShape(okSKEllipse);
    } catch (const Kelo::ErrorInfo &) {
        // Shapes cannot contain shapes: the box keeps its text alone.
    }

    auto ellipse = AnchoredShape(*section, "A turned ellipse:", okSKEllipse, 1.8);
    ellipse->Width(1.5);
    ellipse->Height(0.5);
    ellipse->Top(0.45);
    ellipse->Rotation(45);
    ellipse->FlipH(true);
    ellipse->Fill()->Style(okSFSSolid);
    ellipse->Fill()->Color(0x00C000);

    auto effect = AnchoredShape(*section, "A text effect:", okSKTextPlainText, 1);
    effect->Width(2);
    effect->Height(0.5);
    effect->WordArt()->Text("WOW");
    effect->WordArt()->FontName("Arial");
    effect->Fill()->Style(okSFSSolid);
    effect->Fill()->Color(0xFF0000);

    auto inLine = section->AddParagraph();
    inLine->AddTextItem("A picture in line: ");
    auto photo = inLine->AddShape(okSKPictureFrame);
    photo->InLine(true);
    photo->Width(2);
    photo->Height(1);
    photo->Fill()->Picture(Picture("photo.jpg"));

    // The bitmap is built for the run, in the run's TEMP folder.
    const char *temp = std::getenv("TEMP");
    std::filesystem::path folder = temp ? temp : std::filesystem::temp_directory_path();
    std::string bitmap = (folder / "frame.bmp").string();
    TestSupport::WriteAll(bitmap, TestSupport::BitmapFile(96, 48));
    auto bitmapFrame = AnchoredShape(*section, "A bitmap in a frame:", okSKPictureFrame, 1);
    bitmapFrame->Width(1);
    bitmapFrame->Height(0.5);
    bitmapFrame->Fill()->Picture(bitmap);

    auto gifFrame = AnchoredShape(*section, "A GIF picture in a frame:", okSKPictureFrame, 1);
    gifFrame->Width(0.5);
    gifFrame->Height(0.5);
    gifFrame->Fill()->Picture(Picture("badge.gif"));
    section->AddParagraph()->AddTextItem("The end.");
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
        // A text export leaves frames, headers and notes out (only the
        // note's number shows); the merged cell keeps the tab of the cell it
        // covers.
        {"TablesListsFrames",
         BuildTablesListsFrames,
         "Tables, lists and frames\n"
         "Name\tSolid\tShaded\n"
         "Across two\t\n"
         "    1. First step\n"
         "        b) A detail\n"
         "    2. Second step\n"
         "    \xE2\x80\xA2 Drawn as a bullet\n"
         "A note with a table1.\n",
         {{612, 792}, {612, 792}}},
        // The text of the shapes is in frames of their own, which the
        // reader leaves out of the text of the page.
        {"Shapes",
         BuildShapes,
         "A red box:\n"
         "A turned ellipse:\n"
         "A text effect:\n"
         "A picture in line: \n"
         "A bitmap in a frame:\n"
         "A GIF picture in a frame:\n"
         "The end.\n",
         {{612, 792}}},
    };
    return cases;
}

} // namespace DocLibTest
