/*
 * Checks the control words at the start of a paragraph: style, borders, shading, font, format and
 * tab stops, in the order they are written. The tests set properties on a new paragraph and then
 * call ParagraphStart, which adds the first run and returns what that caused to be written.
 * Properties therefore have to be set before that call. Tables of rows cover the single settings,
 * each row in a fresh document so that colours and styles are numbered from the beginning, and the
 * last test covers how a paragraph differs from its style.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "writers/EmitParagraph.h"

using namespace DocLibTest;

namespace {

// The start of a paragraph, as written when its first run is added.
std::string ParagraphStart(CapturedDocument &doc, const std::shared_ptr<Paragraph> &paragraph) {
    // The run is held back until something follows it, so the x is not in the returned text.
    return doc.Written([&] { paragraph->AddTextItem("x"); });
}

} // namespace

TEST(EmitParagraph, FirstAndNextParagraphOfASection) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto first = section->AddParagraph();
    // With nothing set, the start still spells out its defaults: 24 half-points is a 12 point
    // font, and 240 with \slmult1 is single line spacing.
    EXPECT_EQ(ParagraphStart(doc, first), "\\pard\\plain\\fs24\\cf0\\sb0\\sa0\\sl240\\slmult1");
    // Adding the next paragraph writes the run of the first; the paragraph mark
    // comes with the second paragraph's start.
    EXPECT_EQ(doc.Written([&] { section->AddParagraph(); }), "{x}");
    // The paragraph was added inside the capture above, so it is fetched from the section here.
    auto second = section->CurrentParagraph();
    EXPECT_EQ(ParagraphStart(doc, second),
              "\\par\\pard\\plain\\fs24\\cf0\\sb0\\sa0\\sl240\\slmult1");
}

TEST(EmitParagraph, DefaultFontComesBeforeTheSize) {
    CapturedDocument doc;
    // The font is added to the table before it is named as the default; as the first one it has
    // index 0 and is written \f0.
    doc->Fonts()->Add("Arial");
    doc->DefaultFontName("Arial");
    auto p = doc->AddSection()->AddParagraph();
    EXPECT_EQ(ParagraphStart(doc, p), "\\pard\\plain\\f0\\fs24\\cf0\\sb0\\sa0\\sl240\\slmult1");
}

TEST(EmitParagraph, FormatWords) {
    // A multiple of 1.5 lines is written as 1.5 * 240 = 360, and outline level 1 as 0, because RTF
    // counts outline levels from zero.
    struct Row {
        const char *name;
        std::function<void(ParagraphFormat *)> set;
        const char *words; // what follows \cf0
    } rows[] = {
        {"default", [](ParagraphFormat *) {}, "\\sb0\\sa0\\sl240\\slmult1"},
        {"switches",
         [](ParagraphFormat *f) {
             // The calls are not in the order of the output: the words follow a fixed order of
             // their own, whatever was set first.
             f->SuppressHyphen(true);
             f->KeepIntact(true);
             f->KeepWithNext(true);
             f->NoLineNumbering(true);
             f->PageBreakBefore(true);
         },
         "\\hyphpar0\\keep\\keepn\\noline\\pagebb\\sb0\\sa0\\sl240\\slmult1"},
        {"widow control off", [](ParagraphFormat *f) { f->WidowOrphanControl(false); },
         "\\nowidctlpar\\sb0\\sa0\\sl240\\slmult1"},
        {"right", [](ParagraphFormat *f) { f->Align(okAlignRight); },
         "\\qr\\sb0\\sa0\\sl240\\slmult1"},
        {"centred", [](ParagraphFormat *f) { f->Align(okAlignCenter); },
         "\\qc\\sb0\\sa0\\sl240\\slmult1"},
        {"justified", [](ParagraphFormat *f) { f->Align(okAlignJustify); },
         "\\qj\\sb0\\sa0\\sl240\\slmult1"},
        {"indents",
         [](ParagraphFormat *f) {
             // Indents are in inches, 1440 twips each: -0.25 gives -360, and the negative first
             // line hangs to the left of the paragraph.
             f->IndentFirst(-0.25);
             f->IndentLeft(0.5);
             f->IndentRight(1);
         },
         "\\fi-360\\li720\\ri1440\\sb0\\sa0\\sl240\\slmult1"},
        {"spacing",
         [](ParagraphFormat *f) {
             // Spacing is in points, 20 twips each, so 4.35 becomes 87.
             f->SpaceBefore(6);
             f->SpaceAfter(4.35);
         },
         "\\sb120\\sa87\\sl240\\slmult1"},
        {"exact line spacing",
         [](ParagraphFormat *f) {
             // 12.5 points are 250 twips. The minus sign is what tells a reader that the height is
             // exact; the same value without it, in the next row, means at least.
             f->LineSpacingStyle(okSpacingExactly);
             f->LineSpacingDistance(12.5);
         },
         "\\sb0\\sa0\\sl-250\\slmult0"},
        {"at least",
         [](ParagraphFormat *f) {
             f->LineSpacingStyle(okSpacingAtLeast);
             f->LineSpacingDistance(12.5);
         },
         "\\sb0\\sa0\\sl250\\slmult0"},
        {"one and a half lines", [](ParagraphFormat *f) { f->LineSpacingMultiple(1.5); },
         "\\sb0\\sa0\\sl360\\slmult1"},
        {"outline level", [](ParagraphFormat *f) { f->OutlineLevel(1); },
         "\\sb0\\sa0\\sl240\\slmult1\\outlinelevel0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto p = doc->AddSection()->AddParagraph();
        row.set(p->Format().get());
        std::string start = ParagraphStart(doc, p);
        // The common beginning is exactly 20 characters long, so the row's words can be compared
        // from there. A change to the default font or size words would move this limit.
        EXPECT_EQ(start.substr(0, 20), "\\pard\\plain\\fs24\\cf0");
        EXPECT_EQ(start.substr(20), row.words);
    }
}

TEST(EmitParagraph, WidowControlOnWhereTheDocumentHasItOff) {
    CapturedDocument doc;
    doc->WidowOrphanControl(false);
    auto p = doc->AddSection()->AddParagraph();
    auto same = p;
    // A paragraph that leaves the setting alone writes no word for it. The search would also hit
    // \nowidctlpar, so this rules out both words.
    EXPECT_EQ(ParagraphStart(doc, same).find("widctlpar"), std::string::npos);
    auto on = doc->CurrentSection()->AddParagraph();
    // Here the paragraph differs from the document, and only then is the word written, with its 1.
    on->Format()->WidowOrphanControl(true);
    EXPECT_NE(ParagraphStart(doc, on).find("\\cf0\\widctlpar1\\sb0"), std::string::npos);
}

TEST(EmitParagraph, ShadingWords) {
    struct Row {
        const char *name;
        std::function<void(Background *)> set;
        const char *words; // what follows \pard
    } rows[] = {
        // A solid fill carries its colour in both pattern colours: readers
        // differ in the one they fill with.
        {"solid",
         [](Background *b) {
             // Colours get their numbers in the order they are first used. The fill comes before
             // the text here and takes 0, so the text colour, 0 in an unshaded paragraph, is \cf1.
             b->Texture(okTextureSolid);
             b->Color(0x00FFFF);
         },
         "\\shading10000\\cfpat0\\cbpat0\\plain\\fs24\\cf1"},
        {"shaded",
         [](Background *b) {
             // 50 percent is written in hundredths of a percent, as 5000.
             b->Texture(okTextureShaded);
             b->Shading(50);
             b->Color(0xFF);
         },
         // The mixed colour follows as solid shading.
         "\\shading5000\\cfpat0\\shading10000\\cfpat1\\cbpat1\\plain"},
        {"pattern",
         [](Background *b) {
             // The background colour is written first and so gets number 0, and the pattern's own
             // colour gets 1, although the calls are made the other way round.
             b->Texture(okTextureCross);
             b->Color(0xFF);
             b->BackColor(0xFF00);
         },
         "\\bgcross\\cbpat0\\cfpat1\\plain"},
        {"vertical pattern", [](Background *b) { b->Texture(okTextureVertical); },
         "\\bgvert\\cbpat0\\cfpat1\\plain"},
        {"none", [](Background *b) { b->Color(0xFF); }, "\\plain"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto p = doc->AddSection()->AddParagraph();
        row.set(p->Background().get());
        std::string start = ParagraphStart(doc, p);
        // Skips the five characters of \pard and compares only as much as the row gives. For the
        // row without a texture, \plain right after \pard shows that a colour alone writes no
        // shading.
        EXPECT_EQ(start.substr(5, std::string(row.words).size()), row.words) << start;
    }
}

// Entry style - 1 belongs to each style, and the first one, no border, has an empty word. The
// order must match the enum.
TEST(EmitParagraph, BorderStyleWords) {
    const char *words[] = {"",
                           "brdrs",
                           "brdrsh",
                           "brdrdb",
                           "brdrdot",
                           "brdrdash",
                           "brdrdashsm",
                           "brdrdashd",
                           "brdrdashdd",
                           "brdrtriple",
                           "brdrtnthsg",
                           "brdrthtnsg",
                           "brdrtnthtnsg",
                           "brdrtnthmg",
                           "brdrthtnmg",
                           "brdrtnthtnmg",
                           "brdrtnthlg",
                           "brdrthtnlg",
                           "brdrtnthtnlg",
                           "brdrwavy",
                           "brdrwavydb",
                           "brdrdashdotstr",
                           "brdremboss",
                           "brdrengrave"};
    for (int style = 1; style <= 24; ++style)
        EXPECT_EQ(Impl::BorderStyleWord(static_cast<okBorderStyle>(style)), words[style - 1]);
    // Values on either side of the range give an empty word too, so they must not index past the
    // table.
    EXPECT_EQ(Impl::BorderStyleWord(static_cast<okBorderStyle>(0)), "");
    EXPECT_EQ(Impl::BorderStyleWord(static_cast<okBorderStyle>(25)), "");
}

TEST(EmitParagraph, BordersAndTabStops) {
    struct Row {
        const char *name;
        std::function<void(Paragraph &)> set;
        const char *fragment;
    } rows[] = {
        {"top border",
         [](Paragraph &p) {
             // The width is 0.5 * 20 = 10 twips; the spacing was not set and comes out as its
             // default for the top, 1 point or 20.
             auto top = p.Borders()->Items(okPBorderTop);
             top->Style(okBSSingle);
             top->Width(0.5);
         },
         "\\pard\\brdrt\\brdrs\\brsp20\\brdrw10\\brdrcf0\\plain"},
        {"thin border",
         [](Paragraph &p) {
             // 0.26 * 20 is 5.2, and the word takes a whole number, 5.
             auto top = p.Borders()->Items(okPBorderTop);
             top->Style(okBSSingle);
             top->Width(0.26);
         },
         "\\brdrw5\\brdrcf0"},
        {"sides in order, untouched and none left out",
         [](Paragraph &p) {
             // The sides are set out of order and come out as right, bottom, between and outside.
             // Left is set to no border and top is never touched, so neither appears. Only the
             // bottom has a spacing of its own, 2.5 * 20 = 50; the right and outside use 80 and
             // the between border 20. A shadow border needs two words, \brdrs and \brdrsh.
             p.Borders()->Items(okPBorderOutside)->Style(okBSDot);
             p.Borders()->Items(okPBorderLeft)->Style(okBSNone);
             p.Borders()->Items(okPBorderBetween)->Style(okBSDouble);
             p.Borders()->Items(okPBorderRight)->Style(okBSShadow);
             p.Borders()->Items(okPBorderBottom)->Spacing(2.5);
             p.Borders()->Items(okPBorderBottom)->Style(okBSWavy);
         },
         "\\pard\\brdrr\\brdrs\\brdrsh\\brsp80\\brdrw20\\brdrcf0\\brdrb\\brdrwavy\\brsp50\\brdrw20"
         "\\brdrcf0\\brdrbtw\\brdrdb\\brsp20\\brdrw20\\brdrcf0\\brdrbar\\brdrdot\\brsp80\\brdrw20"
         "\\brdrcf0\\plain"},
        {"tab stops in the order added",
         [](Paragraph &p) {
             // Positions are in inches and are not sorted: 3 comes first, as 4320. A stop writes
             // its alignment, its leader and then its position, but the bar stop at 2 inches is
             // \tb2880 alone and drops the dots it was given.
             p.TabStops()->Add(3);
             p.TabStops()->Add(1, okTabLeft, okTabLeaderDots);
             p.TabStops()->Add(2, okTabBar, okTabLeaderDots);
             p.TabStops()->Add(7.5, okTabRight);
             p.TabStops()->Add(4, okTabCenter, okTabLeaderHyphens);
             p.TabStops()->Add(5, okTabDecimal, okTabLeaderUnderline);
         },
         "\\slmult1\\tx4320\\tldot\\tx1440\\tb2880\\tqr\\tx10800\\tqc\\tlhyph\\tx5760\\tqdec\\tlul"
         "\\tx7200"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto p = doc->AddSection()->AddParagraph();
        row.set(*p);
        std::string start = ParagraphStart(doc, p);
        EXPECT_NE(start.find(row.fragment), std::string::npos) << start;
    }
}

// Every stop is written, however many there are.
TEST(EmitParagraph, ThreeHundredTabStops) {
    CapturedDocument doc;
    // In twips the positions are written as given, which keeps the expected text simple: stop 7 is
    // \tx70.
    doc->ScaleMode(okTwips);
    auto p = doc->AddSection()->AddParagraph();
    std::string expected;
    // 300 stops are more than an eight-bit count or index can hold, so either would show up here
    // as missing or repeated stops.
    for (int i = 1; i <= 300; ++i) {
        p->TabStops()->Add(i * 10);
        expected += "\\tx" + std::to_string(i * 10);
    }
    EXPECT_EQ(p->TabStops()->Count(), 300);
    std::string start = ParagraphStart(doc, p);
    // Compares everything from the first stop to the end, so nothing may be written after the tab
    // stops.
    EXPECT_EQ(start.substr(start.find("\\tx")), expected);
}

// A paragraph writes what differs from what a reader gives it first: the
// style it names, or the client's "Normal" when it names none.
TEST(EmitParagraph, WritesWhatItsStyleWouldOtherwiseGiveIt) {
    struct Row {
        const char *name;
        bool named;
        std::function<void(Paragraph &)> change;
        const char *expected;
    } rows[] = {
        {"the style as it is", true, [](Paragraph &) {},
         "\\pard\\s1\\plain\\b\\fs24\\cf0\\keep\\qj\\sb0\\sa0\\sl240\\slmult1"},
        {"set back to left, unkept, not bold", true,
         [](Paragraph &p) {
             // Left, not kept and not bold write nothing in a paragraph without styles. Here the
             // style says otherwise, so each needs its explicit word: \ql, \keep0 and \b0.
             p.Format()->Align(okAlignLeft);
             p.Format()->KeepIntact(false);
             p.FontFormat()->Bold(false);
         },
         "\\pard\\s1\\plain\\b0\\fs24\\cf0\\keep0\\ql\\sb0\\sa0\\sl240\\slmult1"},
        {"no style under a justified Normal", false, [](Paragraph &) {},
         "\\pard\\plain\\b0\\fs24\\cf0\\keep0\\ql\\sb0\\sa0\\sl240\\slmult1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        // Styles are numbered in the order they are added, so Normal is 0 and Signature is the \s1
        // in the expected text.
        auto normal = doc->ParagraphStyles()->Add("Normal");
        auto signature = doc->ParagraphStyles()->Add("Signature");
        // Both styles get the same settings, so the last row can only get its \b0, \keep0 and \ql
        // from a comparison with Normal, which the paragraph does not name.
        for (const auto &style : {normal, signature}) {
            style->Format()->Align(okAlignJustify);
            style->Format()->KeepIntact(true);
            style->FontFormat()->Bold(true);
        }
        auto p = doc->AddSection()->AddParagraph();
        // The style is named first, so that the row's changes are made on top of the style's
        // values.
        if (row.named)
            p->StyleName("Signature");
        row.change(*p);
        EXPECT_EQ(ParagraphStart(doc, p), row.expected);
    }
}
