/*
 * Checks the RTF words that a section's settings turn into. A section's words go out when its
 * first paragraph is added, or when the next section is added if it has none, so the tests set
 * properties first and then capture what that call writes. One table pairs setters with the
 * fragment they should produce. The tests after it cover settings that write nothing and the way
 * one section ends and the next begins.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"

using namespace DocLibTest;

namespace {

// The start of a section, as written when its first paragraph is added.
std::string SectionStart(CapturedDocument &doc, const std::shared_ptr<Section> &section) {
    // The paragraph is really added, so this changes the document and gives a section's start only
    // once, after its settings are made. The paragraph's own words are not in the result, as the
    // exact match in DefaultSection shows.
    return doc.Written([&] { section->AddParagraph(); });
}

} // namespace

// The whole string is compared, so an added, missing or moved word fails here. Distances are in
// twips, 1440 to the inch: the default page of 12240 by 15840 is 8.5 by 11 inches, with margins of
// 720, half an inch.
TEST(EmitSection, DefaultSection) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    EXPECT_EQ(SectionStart(doc, section),
              "\\sectd\\binsxn0\\sbkpage\\pgwsxn12240\\pghsxn15840\\margtsxn720\\marglsxn720"
              "\\margrsxn720\\margbsxn720\\guttersxn0\\headery720\\footery720\\pgnstarts1\\pgncont"
              "\\pgndec\\vertalt\\endnhere");
    auto second = doc->AddSection();
    // The first section ended in a paragraph that is still open, so its \par comes before \sect.
    // The 15 characters are exactly these three words.
    EXPECT_EQ(SectionStart(doc, second).substr(0, 15), "\\par\\sect\\sectd");
}

// Fragments often take in the neighbouring words, such as \sbkpage before and \pgwsxn after. That
// pins the place of the new words in the sequence and shows that nothing else comes between them.
TEST(EmitSection, SettingsAndTheirWords) {
    struct Row {
        const char *name;
        std::function<void(Section *)> set;
        const char *fragment;
    } rows[] = {
        {"line numbering per page",
         [](Section *s) {
             // The distance is given in inches, so 0.1 becomes \linex144. Interval and start are
             // left alone and come out as 1.
             s->LineNumberingVisible(true);
             s->LineNumberingRestart(okLNRPage);
             s->LineNumberingX(0.1);
         },
         "\\sbkpage\\linemod1\\linex144\\linestarts1\\lineppage\\pgwsxn"},
        {"line numbering per section",
         [](Section *s) {
             // No restart is set here, so \linerestart shows that numbering starts again in each
             // section by default. The untouched distance is 720 twips.
             s->LineNumberingVisible(true);
             s->LineNumberingInterval(5);
             s->LineNumberingStart(10);
         },
         "\\linemod5\\linex720\\linestarts10\\linerestart\\pgwsxn"},
        {"line numbering continuous",
         [](Section *s) {
             s->LineNumberingVisible(true);
             s->LineNumberingRestart(okLNRContinuous);
         },
         "\\linecont\\pgwsxn"},
        {"landscape and title page",
         [](Section *s) {
             // Landscape swaps the written page width and height, 12240 by 15840 becoming 15840 by
             // 12240, while the four margins stay on their own sides.
             s->Orientation(okLandscape);
             s->TitlePage(true);
         },
         "\\pgwsxn15840\\pghsxn12240\\margtsxn720\\marglsxn720\\margrsxn720\\margbsxn720"
         "\\guttersxn0\\lndscpsxn\\titlepg\\headery720"},
        {"breaks", [](Section *s) { s->Break(okSBKNone); }, "\\binsxn0\\sbknone"},
        {"column break", [](Section *s) { s->Break(okSBKColumn); }, "\\sbkcol"},
        {"even break", [](Section *s) { s->Break(okSBKEven); }, "\\sbkeven"},
        {"odd break", [](Section *s) { s->Break(okSBKOdd); }, "\\sbkodd"},
        {"paper bins",
         [](Section *s) {
             // A negative bin number keeps its sign. The word for the first page's bin comes
             // before \binsxn and is absent from a default section.
             s->PaperBinFirst(-2);
             s->PaperBin(7);
         },
         "\\sectd\\binfsxn-2\\binsxn7\\sbkpage"},
        {"page numbering",
         [](Section *s) {
             // The restart replaces the default \pgncont with \pgnrestart. The header and footer
             // distances are inches: 0.25 gives 360 and 1 gives 1440.
             s->PageNumberingStart(5);
             s->PageNumberingRestart(okPNRSection);
             s->PageNumberingFormat(okPNRomanUpper);
             s->VerticalAlign(okVertCenter);
             s->HeaderY(0.25);
             s->FooterY(1);
         },
         "\\headery360\\footery1440\\pgnstarts5\\pgnrestart\\pgnucrm\\vertalc"},
        {"lower roman", [](Section *s) { s->PageNumberingFormat(okPNRomanLower); }, "\\pgnlcrm"},
        {"lower letters", [](Section *s) { s->PageNumberingFormat(okPNLetterLower); },
         "\\pgnlcltr"},
        {"upper letters", [](Section *s) { s->PageNumberingFormat(okPNLetterUpper); },
         "\\pgnucltr"},
        {"bottom", [](Section *s) { s->VerticalAlign(okVertBottom); }, "\\vertalb"},
        {"justified", [](Section *s) { s->VerticalAlign(okVertJustify); }, "\\vertalj"},
        {"margins",
         [](Section *s) {
             s->MarginTop(1);
             s->MarginLeft(1.5);
             s->MarginRight(0.75);
             s->MarginBottom(2);
             s->Gutter(0.25);
         },
         "\\margtsxn1440\\marglsxn2160\\margrsxn1080\\margbsxn2880\\guttersxn360"},
        {"automatic columns", [](Section *s) { s->Columns()->Auto(2, 0.5); },
         "\\sbkpage\\cols2\\colsx720\\pgwsxn"},
        {"explicit columns",
         [](Section *s) {
             // Each column is 3 inches, 4320 twips, followed by a space of 720. The last column
             // writes no \colsr, since no column follows it.
             s->Columns()->Add(3, 0.5);
             s->Columns()->Add(3, 0.5);
             s->Columns()->LineBetween(true);
         },
         "\\sbkpage\\linebetcol\\cols2\\colno1\\colw4320\\colsr720\\colno2\\colw4320\\pgwsxn"},
        {"one page border",
         [](Section *s) {
             // Only the left side has a style, so it is the only side written. Its spacing, width
             // and colour are the defaults.
             s->PageBorders()->FromText(false);
             s->PageBorders()->Items(okPgBorderLeft)->Style(okBSSingle);
         },
         "\\vertalt\\pgbrdropt32\\pgbrdrl\\brsp360\\brdrw20\\brdrcf0\\brdrs\\endnhere"},
        {"page borders on the first page, from the text",
         [](Section *s) {
             // The location shows in the option number: 9 here, and 10 for all pages but the first
             // in a later row. The half inch of spacing becomes \brsp720.
             s->PageBorders()->Location(okPBLFirstPage);
             s->PageBorders()->Items(okPgBorderTop)->Style(okBSDouble);
             s->PageBorders()->Items(okPgBorderTop)->Width(2.5);
             s->PageBorders()->Items(okPgBorderTop)->Spacing(0.5);
         },
         "\\pgbrdropt9\\pgbrdrt\\brsp720\\brdrw40\\brdrcf0\\brdrdb\\endnhere"},
        {"shadow page border",
         [](Section *s) { s->PageBorders()->Items(okPgBorderBottom)->Style(okBSShadow); },
         "\\pgbrdrb\\brsp360\\brdrw20\\brdrcf0\\brdrs\\brdrsh\\endnhere"},
        {"all four sides in order",
         [](Section *s) {
             s->PageBorders()->Location(okPBLAllButFirst);
             // The sides are styled from last to first to show that the output order is fixed:
             // top, left, right, bottom. The default colour is met first and takes index 0, so the
             // right side's own colour gets index 1.
             for (int side = 4; side >= 1; --side)
                 s->PageBorders()->Items(static_cast<okPageBorder>(side))->Style(okBSDot);
             s->PageBorders()->Items(okPgBorderRight)->Color(0xFF0000);
         },
         "\\pgbrdropt10\\pgbrdrt\\brsp360\\brdrw20\\brdrcf0\\brdrdot\\pgbrdrl\\brsp360\\brdrw20"
         "\\brdrcf0\\brdrdot\\pgbrdrr\\brsp360\\brdrw20\\brdrcf1\\brdrdot\\pgbrdrb"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new document for each row keeps the colour indexes starting at 0 and leaves no earlier
        // section to be closed first.
        CapturedDocument doc;
        auto section = doc->AddSection();
        row.set(section.get());
        std::string start = SectionStart(doc, section);
        EXPECT_NE(start.find(row.fragment), std::string::npos) << start;
    }
}

TEST(EmitSection, NoColumnsAndNoBordersByDefault) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    // Zero columns count as no column setting, so the spacing of 1 is dropped too.
    section->Columns()->Auto(0, 1);
    // A border with a colour but no style is not drawn. Its colour must not enter the colour table
    // either, which the last check confirms.
    section->PageBorders()->Items(okPgBorderTop)->Color(255);
    std::string start = SectionStart(doc, section);
    EXPECT_EQ(start.find("\\cols"), std::string::npos);
    EXPECT_EQ(start.find("pgbrdr"), std::string::npos);
    EXPECT_TRUE(doc->Colors().Colors().empty());
}

TEST(EmitSection, EndnotesAtTheDocumentEndWriteNoEndnoteHere) {
    CapturedDocument doc;
    doc->EndnoteLocation(okELDocument);
    auto section = doc->AddSection();
    std::string start = SectionStart(doc, section);
    // \vertalt is 8 characters long. Finding it at the very end shows that \endnhere, the last
    // word by default, was left out.
    EXPECT_EQ(start.substr(start.size() - 8), "\\vertalt");
}

TEST(EmitSection, AnEmptySectionIsWrittenWhole) {
    CapturedDocument doc;
    auto first = doc->AddSection();
    // The first section has no paragraph to trigger its output, so adding the next one must write
    // it and finish it.
    std::string written = doc.Written([&] { doc->AddSection(); });
    EXPECT_TRUE(first->Emitted());
    EXPECT_TRUE(first->Finished());
    EXPECT_EQ(written.substr(0, 6), "\\sectd");
    // A section ending in a paragraph writes nothing at its end: the next
    // section, written with its first paragraph, ends the paragraph before its
    // \sect, so that no reader runs the two sections' text together.
    auto second = doc->CurrentSection();
    second->AddParagraph()->AddTextItem("x");
    // The text item is held back until something follows it, so the capture holds just this run,
    // without \par or \sect.
    written = doc.Written([&] { doc->AddSection(); });
    EXPECT_EQ(written, "{x}");
    EXPECT_EQ(SectionStart(doc, doc->CurrentSection()).substr(0, 15), "\\par\\sect\\sectd");
}
