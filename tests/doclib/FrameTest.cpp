/*
 * Checks a paragraph's frame: its defaults, its range checks and the RTF words it is written as.
 * The frame goes out with the start of its paragraph, so it has to be set up before the first
 * child is added; adding a text item is what triggers the writing. Distances are given in the
 * document's scale, inches at first, and come out in twips, 1440 to the inch.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "content/Frame.h"
#include "writers/EmitFrame.h"

using namespace DocLibTest;

TEST(Frame, DefaultsRangesAndGuard) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    auto frame = p->Frame();
    EXPECT_EQ(p->Frame(), frame);
    EXPECT_EQ(frame->Parent().get(), static_cast<Object *>(p.get()));
    EXPECT_FALSE(frame->Visible() || frame->HeightExact() || frame->LockAnchor());
    EXPECT_EQ(frame->ReferenceX(), okFRHColumn);
    EXPECT_EQ(frame->ReferenceY(), okFRVParagraph);
    EXPECT_EQ(frame->OrientationX(), okFOHNone);
    EXPECT_EQ(frame->OrientationY(), okFOVNone);
    EXPECT_EQ(frame->Wrap(), okWrapAround);
    // The default of 188 twips reads as about 0.13 inches, and the words expected below show it
    // again as \dfrmtxtx188.
    EXPECT_DOUBLE_EQ(frame->TextWrapX(), 188 / 1440.0);
    EXPECT_EQ(frame->TextWrapY(), 0);
    EXPECT_EQ(frame->Width(), 0);
    frame->OrientationY(okFOVOutside);
    // The value 8 is one past okFOVOutside, the highest vertical place. The refusal keeps the
    // value set just before, which is read back at the end of the test.
    EXPECT_RAISES(frame->OrientationY(okFrameOrientationY(8)), okErrPropertyOutOfRange,
                  OutOfRange("Frame.OrientationY"));
    EXPECT_RAISES(frame->OrientationX(okFrameOrientationX(7)), okErrPropertyOutOfRange,
                  OutOfRange("Frame.OrientationX"));
    EXPECT_RAISES(frame->ReferenceX(okFrameReferenceX(0)), okErrPropertyOutOfRange,
                  OutOfRange("Frame.ReferenceX"));
    EXPECT_RAISES(frame->ReferenceY(okFrameReferenceY(4)), okErrPropertyOutOfRange,
                  OutOfRange("Frame.ReferenceY"));
    EXPECT_RAISES(frame->Wrap(okFrameWrap(4)), okErrPropertyOutOfRange, OutOfRange("Frame.Wrap"));
    frame->Left(-1);
    // Changing the scale converts what is already stored: -1 inch now reads as -1440 twips.
    doc->ScaleMode(okTwips);
    EXPECT_EQ(frame->Left(), -1440);
    // A distance that is too large raises the overflow error, not the range error the enum setters
    // use.
    EXPECT_RAISES(frame->Top(40000), Kelo::errOverflow, "Overflow");
    p->AddTextItem("x");
    // The text item wrote the paragraph's start, frame included, so the refusal names Paragraph
    // and not Frame.
    EXPECT_RAISES(frame->Visible(true), okErrTargetEmitted, Emitted("Paragraph"));
    EXPECT_EQ(frame->OrientationY(), okFOVOutside);
    // The document's own frame takes changes in every state.
    doc->DefaultFrame().Width(5);
    doc->DefaultFrame().Visible(false);
}

TEST(Frame, Words) {
    // Each row sets up a frame through set and lists in words the exact control words expected for
    // it, in order; an invisible frame must write none, even with a position set.
    struct Row {
        const char *name;
        std::function<void(OutputKelo::Frame &)> set;
        const char *words;
    } rows[] = {
        {"invisible", [](OutputKelo::Frame &f) { f.Left(1); }, ""},
        // Wrapping around is the default, and said: readers take a frame
        // that does not say as not wrapped.
        {"visible default", [](OutputKelo::Frame &f) { f.Visible(true); },
         "\\phcol\\posx0\\pvpara\\posy0\\wraparound\\dfrmtxtx188\\dfrmtxty0"},
        {"size, exact height, page, negative distances, locked, no wrap",
         [](OutputKelo::Frame &f) {
             f.Visible(true);
             f.Width(2);
             f.Height(1);
             // An exact height is written as a negative number, so 1 inch becomes \absh-1440; the
             // row below leaves this off and gets \absh1440. Negative distances use words of their
             // own: -0.5 inch becomes \posnegx-720.
             f.HeightExact(true);
             f.ReferenceX(okFRHPage);
             f.ReferenceY(okFRVMargin);
             f.Left(-0.5);
             f.Top(-0.25);
             f.LockAnchor(true);
             f.Wrap(okWrapNone);
             f.TextWrapX(0);
             f.TextWrapY(0.1);
         },
         "\\absw2880\\absh-1440\\phpg\\posnegx-720\\pvmrg\\posnegy-360\\abslock\\overlay"
         "\\dfrmtxtx0\\dfrmtxty144"},
        {"least height, named places, wrap above and below",
         [](OutputKelo::Frame &f) {
             f.Visible(true);
             f.Height(1);
             f.ReferenceX(okFRHMargin);
             // A named place takes the position of the distance, so \posxo stands where \posx0
             // would. The width stays 0 in this row and no \absw is written.
             f.OrientationX(okFOHOutside);
             f.ReferenceY(okFRVPage);
             f.OrientationY(okFOVInLine);
             f.Wrap(okWrapTopBottom);
         },
         "\\absh1440\\phmrg\\posxo\\pvpg\\posyil\\nowrap\\dfrmtxtx188\\dfrmtxty0"},
    };
    // Both lists follow the order of their enums, whose first named place has the value 2; hence
    // the "- 2" in the lookups below. A new enum value needs its word at the matching index.
    const char *xWords[] = {"posxc", "posxl", "posxr", "posxi", "posxo"};
    const char *yWords[] = {"posyil", "posyt", "posyc", "posyb", "posyin", "posyout"};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto p = doc->AddSection()->AddParagraph();
        row.set(*p->Frame());
        std::string written = doc.Written([&] { p->AddTextItem("x"); });
        // Drops the first five characters and everything from \plain on. The second argument of
        // substr is a length, so the five are subtracted again; with \plain right at position 5
        // the result is empty, as the invisible row expects.
        EXPECT_EQ(written.substr(5, written.find("\\plain") - 5), row.words);
    }
    for (int x = okFOHCenter; x <= okFOHOutside; ++x)
        for (int y = okFOVInLine; y <= okFOVOutside; ++y) {
            // Each of the 5 * 6 pairs needs its own document, because the frame is fixed once the
            // text item has been added.
            CapturedDocument doc;
            auto p = doc->AddSection()->AddParagraph();
            p->Frame()->Visible(true);
            p->Frame()->OrientationX(static_cast<okFrameOrientationX>(x));
            p->Frame()->OrientationY(static_cast<okFrameOrientationY>(y));
            std::string written = doc.Written([&] { p->AddTextItem("x"); });
            // The neighbouring words are part of the search, so each place word must match whole
            // and in its position: the first pair looks for
            // \phcol\posxc\pvpara\posyil\wraparound\dfrm.
            EXPECT_NE(written.find(std::string("\\phcol\\") + xWords[x - 2] + "\\pvpara\\" +
                                   yWords[y - 2] + "\\wraparound\\dfrm"),
                      std::string::npos);
        }
}
