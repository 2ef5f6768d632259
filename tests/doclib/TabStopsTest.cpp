/*
 * Exercises the two collections of a paragraph through their public interface, with casts to the
 * Impl classes where a test must see whether a border exists or call CopyFrom. Borders are a fixed
 * set of sides filled in as they are asked for, while tab stops are a list that grows in the order
 * of adding. Both are set up before the paragraph gets its first text, after which changes raise
 * an error and reads still work.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DocLibTest.h"

// A paragraph's borders and tab stops: created on first read, frozen with the
// paragraph's start.
using namespace DocLibTest;

namespace {

const std::string Subscript = "Subscript out of range";

} // namespace

TEST(ParagraphBorders, SidesAreCreatedOnFirstRead) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    EXPECT_FALSE(static_cast<Impl::Paragraph *>(p.get())->HasBorders());
    auto borders = p->Borders();
    auto &set = static_cast<Impl::ParagraphBorders &>(*borders);
    EXPECT_EQ(borders->Count(), 6);
    // Count gives the 6 possible sides, not those in existence. HasBorder looks without creating,
    // so the loop leaves the set empty.
    for (int side = okPBorderTop; side <= okPBorderOutside; ++side)
        EXPECT_FALSE(set.HasBorder(static_cast<okParagraphBorder>(side)));
    auto left = borders->Items(okPBorderLeft);
    EXPECT_TRUE(set.HasBorder(okPBorderLeft));
    // A second read returns the same object, so settings made through one pointer are seen through
    // the other.
    EXPECT_EQ(borders->Items(okPBorderLeft), left);
    EXPECT_EQ(left->Style(), okBSNone);
    EXPECT_EQ(left->Width(), 1.0);
    // The default spacing depends on the side: 4 for left and outside, 1 for top and between.
    EXPECT_EQ(left->Spacing(), 4.0);
    EXPECT_EQ(left->Color(), 0u);
    EXPECT_EQ(borders->Items(okPBorderTop)->Spacing(), 1.0);
    EXPECT_EQ(borders->Items(okPBorderBetween)->Spacing(), 1.0);
    EXPECT_EQ(borders->Items(okPBorderOutside)->Spacing(), 4.0);
    // The parent is the paragraph, not the collection between them.
    EXPECT_EQ(left->Parent().get(), static_cast<Object *>(p.get()));
    // Sides run from 1 to 6, so 0 and 7 are the nearest values outside.
    EXPECT_RAISES(borders->Items(static_cast<okParagraphBorder>(0)), Kelo::errSubscript, Subscript);
    EXPECT_RAISES(borders->Items(static_cast<okParagraphBorder>(7)), Kelo::errSubscript, Subscript);
    EXPECT_RAISES(left->Style(static_cast<okBorderStyle>(25)), okErrPropertyOutOfRange,
                  OutOfRange("Border.Style"));
    left->Style(okBSEngrave);
    EXPECT_EQ(left->Style(), okBSEngrave);

    p->AddTextItem("x");
    EXPECT_RAISES(left->Width(2), okErrTargetEmitted, Emitted("Paragraph"));
    // This side is first read after the freeze. It is still handed out, and the refusal comes with
    // the attempt to change it.
    EXPECT_RAISES(borders->Items(okPBorderBottom)->Color(255), okErrTargetEmitted,
                  Emitted("Paragraph"));
    EXPECT_EQ(left->Width(), 1.0);
}

TEST(ParagraphBorders, CopyTakesOnlyTheSidesTheSourceHas) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto source = section->AddParagraph()->Borders();
    source->Items(okPBorderTop)->Style(okBSDouble);
    source->Items(okPBorderTop)->Width(0.5);
    source->Items(okPBorderTop)->Spacing(3);
    source->Items(okPBorderTop)->Color(0xFF);
    auto target = section->AddParagraph()->Borders();
    // Set before the copy and absent from the source, so it must come through untouched.
    target->Items(okPBorderLeft)->Style(okBSDot);
    static_cast<Impl::ParagraphBorders &>(*target).CopyFrom(
        &static_cast<Impl::ParagraphBorders &>(*source));
    auto top = target->Items(okPBorderTop);
    EXPECT_EQ(top->Style(), okBSDouble);
    EXPECT_EQ(top->Width(), 0.5);
    EXPECT_EQ(top->Spacing(), 3);
    EXPECT_EQ(top->Color(), 0xFFu);
    EXPECT_EQ(target->Items(okPBorderLeft)->Style(), okBSDot);
    // Asked through HasBorder, since Items would create the side and hide whether the copy had
    // done so.
    EXPECT_FALSE(static_cast<Impl::ParagraphBorders &>(*target).HasBorder(okPBorderBottom));
}

TEST(TabStops, AddChecksAlignLeaderAndPosition) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    auto stops = p->TabStops();
    auto first = stops->Add(1);
    EXPECT_EQ(first->Position(), 1.0);
    EXPECT_EQ(first->Align(), okTabLeft);
    EXPECT_EQ(first->Leader(), okTabLeaderNone);
    EXPECT_EQ(first->Parent().get(), static_cast<Object *>(p.get()));
    // Leader 0 is accepted and reads back as no leader, while 5 below is refused.
    EXPECT_EQ(stops->Add(2, okTabLeft, static_cast<okTabLeader>(0))->Leader(), okTabLeaderNone);
    struct Row {
        const char *name;
        std::function<void()> add;
        std::int32_t number;
        std::string description;
    } rows[] = {
        {"align 6", [&] { stops->Add(2, static_cast<okTabAlign>(6)); }, okErrPropertyOutOfRange,
         OutOfRange("TabStops.Add.Align")},
        {"leader 5", [&] { stops->Add(2, okTabLeft, static_cast<okTabLeader>(5)); },
         okErrPropertyOutOfRange, OutOfRange("TabStops.Add.Leader")},
        {"23 inches", [&] { stops->Add(23); }, Kelo::errOverflow, "Overflow"},
        {"item 0", [&] { stops->Items(0); }, Kelo::errSubscript, "Subscript out of range"},
        {"item 3", [&] { stops->Items(3); }, Kelo::errSubscript, "Subscript out of range"},
    };
    // A refused call must leave the list as it was, so the count is still 2 after each case. 23
    // inches are 33120 twips, more than the 32767 a signed 16-bit number holds; 22 inches, 31680
    // twips, would fit.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_RAISES(row.add(), row.number, row.description);
        EXPECT_EQ(stops->Count(), 2);
    }
    // The scale applies when a position is read or given, not to what is stored: the stop set at 2
    // inches now reads 2880. The 720 added below is therefore half an inch.
    doc->ScaleMode(okTwips);
    EXPECT_EQ(stops->Items(2)->Position(), 2880);
    stops->Clear();
    EXPECT_EQ(stops->Count(), 0);
    stops->Add(720, okTabBar, okTabLeaderDots);

    p->AddTextItem("x");
    EXPECT_RAISES(stops->Add(1), okErrTargetEmitted, Emitted("Paragraph"));
    EXPECT_RAISES(stops->Clear(), okErrTargetEmitted, Emitted("Paragraph"));
    EXPECT_EQ(stops->Count(), 1);
}

TEST(TabStops, CopyAddsTheStopsAfterThoseSet) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto source = section->AddParagraph()->TabStops();
    source->Add(3, okTabRight, okTabLeaderDots);
    // Added after the stop at 3 but lying before it, which shows below that a copy does not sort
    // by position: the target ends up with 5, 3, 1.
    source->Add(1, okTabCenter);
    auto target = section->AddParagraph()->TabStops();
    target->Add(5);
    auto &into = static_cast<Impl::TabStops &>(*target);
    into.CopyFrom(&static_cast<Impl::TabStops &>(*source));
    ASSERT_EQ(target->Count(), 3);
    EXPECT_EQ(target->Items(1)->Position(), 5.0);
    EXPECT_EQ(target->Items(2)->Position(), 3.0);
    EXPECT_EQ(target->Items(2)->Leader(), okTabLeaderDots);
    EXPECT_EQ(target->Items(3)->Align(), okTabCenter);
    // Copied into itself, each stop is taken once.
    into.CopyFrom(&into);
    EXPECT_EQ(target->Count(), 6);
}
