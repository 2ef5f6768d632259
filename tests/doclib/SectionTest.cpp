/*
 * Checks how a section, its columns and its page borders take, convert and refuse values. Each
 * test adds a section to a CapturedDocument and works through the handles the library returns.
 * Lengths start out in inches, and ScaleMode(okTwips) makes the getters answer in twips, 1440 to
 * the inch. Order counts: layout has to be set before the section's first paragraph writes its
 * start, and content has to be added before the next AddSection finishes it. A refusal is often
 * followed by a getter that shows the old value still in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DocLibTest.h"

using namespace DocLibTest;

// The settings are made on the document first, and AddSection hands them to the new section.
// Landscape turns the 8.5 by 11 page into 11 by 8.5. The top margin was not set, so it shows its
// default of 0.5.
TEST(Section, TakesTheDocumentsPageSettings) {
    CapturedDocument doc;
    doc->MarginLeft(1.25);
    doc->Gutter(0.5);
    doc->Orientation(okLandscape);
    auto section = doc->AddSection();
    EXPECT_EQ(section->MarginLeft(), 1.25);
    EXPECT_EQ(section->MarginTop(), 0.5);
    EXPECT_EQ(section->Gutter(), 0.5);
    EXPECT_EQ(section->PageWidth(), 11);
    EXPECT_EQ(section->PageHeight(), 8.5);
    EXPECT_EQ(section->Orientation(), okLandscape);
    // Only the unit of the answer changes here: the same margin of 0.5 inch reads as 0.5 * 1440 =
    // 720 twips.
    doc->ScaleMode(okTwips);
    EXPECT_EQ(section->MarginTop(), 720);
}

TEST(Section, Defaults) {
    CapturedDocument doc;
    auto s = doc->AddSection();
    EXPECT_EQ(s->Break(), okSBKPage);
    EXPECT_EQ(s->PaperBin(), 0);
    EXPECT_EQ(s->PaperBinFirst(), 0);
    EXPECT_EQ(s->LineNumberingInterval(), 1);
    EXPECT_EQ(s->LineNumberingStart(), 1);
    EXPECT_EQ(s->LineNumberingRestart(), okLNRSection);
    EXPECT_FALSE(s->LineNumberingVisible());
    EXPECT_EQ(s->LineNumberingX(), 0.5);
    EXPECT_EQ(s->HeaderY(), 0.5);
    EXPECT_EQ(s->FooterY(), 0.5);
    EXPECT_EQ(s->PageNumberingStart(), 1);
    EXPECT_EQ(s->PageNumberingRestart(), okPNRContinuous);
    EXPECT_EQ(s->PageNumberingFormat(), okPNDecimal);
    EXPECT_EQ(s->VerticalAlign(), okVertTop);
    EXPECT_FALSE(s->TitlePage());
    EXPECT_EQ(s->CurrentParagraph(), nullptr);
}

// Portrait is 12240 by 15840 twips (8.5 and 11 inches times 1440). Asking for landscape a second
// time must not swap the sides back, and a refused orientation must leave them alone, so the check
// has to come before the swap.
TEST(Section, OrientationSwapsThePage) {
    CapturedDocument doc;
    auto s = doc->AddSection();
    doc->ScaleMode(okTwips);
    s->Orientation(okLandscape);
    EXPECT_EQ(s->PageWidth(), 15840);
    EXPECT_EQ(s->PageHeight(), 12240);
    s->Orientation(okLandscape);
    EXPECT_EQ(s->PageWidth(), 15840);
    EXPECT_RAISES(s->Orientation(static_cast<okOrientation>(3)), okErrPropertyOutOfRange,
                  OutOfRange("Section.Orientation"));
    EXPECT_EQ(s->PageWidth(), 15840);
}

TEST(Section, EnumeratedSettingsCheckTheirRange) {
    CapturedDocument doc;
    auto s = doc->AddSection();
    // One row per enumerated property: its setter taking a plain int, the highest value it accepts
    // and the name its error message carries. A new enumerator at the end of one of these enums
    // needs its row's last raised too.
    struct Row {
        std::function<void(int)> set;
        int last;
        const char *name;
    } rows[] = {
        {[&](int v) { s->Break(static_cast<okSectionBreak>(v)); }, 5, "Section.Break"},
        {[&](int v) { s->LineNumberingRestart(static_cast<okLineNumberingRestart>(v)); }, 3,
         "Section.LineNumberingRestart"},
        {[&](int v) { s->PageNumberingFormat(static_cast<okPageNumberingFormat>(v)); }, 5,
         "Section.PageNumberingFormat"},
        {[&](int v) { s->PageNumberingRestart(static_cast<okPageNumberingRestart>(v)); }, 2,
         "Section.PageNumberingRestart"},
        {[&](int v) { s->VerticalAlign(static_cast<okVerticalAlign>(v)); }, 4,
         "Section.VerticalAlign"},
    };
    // Valid values run from 1 to last. For Break that means 5 is taken, while 6 and 0 both raise
    // the out-of-range error.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.set(row.last);
        EXPECT_RAISES(row.set(row.last + 1), okErrPropertyOutOfRange, OutOfRange(row.name));
        EXPECT_RAISES(row.set(0), okErrPropertyOutOfRange, OutOfRange(row.name));
    }
}

// A signed 16-bit number ends at 32767, so a line number of 40000 is refused, while the page
// number start is wider and takes 100000. HeaderY is limited by its twips and not by its inches:
// 23 * 1440 = 33120 is already too much.
TEST(Section, NumbersKeptInSixteenBitsOverflow) {
    CapturedDocument doc;
    auto s = doc->AddSection();
    EXPECT_RAISES(s->LineNumberingStart(40000), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(s->LineNumberingStart(), 1);
    s->PageNumberingStart(100000);
    EXPECT_EQ(s->PageNumberingStart(), 100000);
    EXPECT_RAISES(s->HeaderY(23), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(s->HeaderY(), 0.5);
}

TEST(Section, FrozenOnceItsStartIsWritten) {
    CapturedDocument doc;
    auto s = doc->AddSection();
    // The column is added before the first paragraph because the layout can't change afterwards.
    // Its handle is kept to show that a column obtained earlier is frozen along with its section.
    auto column = s->Columns()->Add(2, 0.5);
    s->AddParagraph();
    EXPECT_TRUE(s->Emitted());
    // Each entry is one change that must be refused. Break appears twice on purpose: with the
    // value it already has, and with 9, which is out of range. Both must give the emitted error,
    // so that check comes before the range check and doesn't depend on whether the value would
    // change.
    std::vector<std::function<void()>> changes = {
        [&] { s->MarginTop(1); },
        [&] { s->MarginLeft(1); },
        [&] { s->MarginRight(1); },
        [&] { s->MarginBottom(1); },
        [&] { s->FooterY(1); },
        [&] { s->HeaderY(1); },
        [&] { s->Gutter(1); },
        [&] { s->PageWidth(5); },
        [&] { s->PageHeight(5); },
        [&] { s->LineNumberingInterval(2); },
        [&] { s->LineNumberingRestart(okLNRPage); },
        [&] { s->LineNumberingStart(3); },
        [&] { s->LineNumberingX(1); },
        [&] { s->PageNumberingFormat(okPNRomanLower); },
        [&] { s->PageNumberingRestart(okPNRSection); },
        [&] { s->PageNumberingStart(4); },
        [&] { s->PaperBinFirst(1); },
        [&] { s->VerticalAlign(okVertCenter); },
        [&] { column->Width(1); },
        [&] { column->Spacing(1); },
        [&] { s->Break(okSBKPage); },
        [&] { s->Break(static_cast<okSectionBreak>(9)); },
        [&] { s->LineNumberingVisible(true); },
        [&] { s->Orientation(okLandscape); },
        [&] { s->PaperBin(2); },
        [&] { s->TitlePage(true); },
        [&] { s->Columns()->Auto(2, 0.5); },
        [&] { s->Columns()->Add(1, 1); },
        [&] { s->Columns()->Clear(); },
        [&] { s->Columns()->LineBetween(true); },
        [&] { s->Columns()->Spacing(1); },
        [&] { s->PageBorders()->FromText(false); },
        [&] { s->PageBorders()->Location(okPBLFirstPage); },
        [&] { s->PageBorders()->Items(okPgBorderTop)->Color(255); },
        [&] { s->PageBorders()->Items(okPgBorderLeft)->Style(okBSSingle); },
        [&] { s->PageBorders()->Items(okPgBorderRight)->Width(2); },
        [&] { s->PageBorders()->Items(okPgBorderBottom)->Spacing(1); },
    };
    // Columns and borders report "Section" as well, since it is the section's start that has been
    // written. The trace gives the position in the list, which is the only way to tell which entry
    // failed.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_RAISES(changes[i](), okErrTargetEmitted, Emitted("Section"));
    }
    EXPECT_EQ(s->MarginTop(), 0.5);
    EXPECT_EQ(s->Columns()->Count(), 1);
    EXPECT_EQ(column->Width(), 2);
    // Content can still be added until the section finishes.
    s->AddParagraph();
    doc->AddSection();
    EXPECT_TRUE(s->Finished());
    EXPECT_RAISES(s->AddParagraph(), okErrTargetEmitted, Emitted("Section"));
}

// Automatic columns have a count but no objects, so Items(1) is null after Auto(3, 0.5). The first
// Add replaces that layout instead of extending it: the count goes from 3 to 1, not to 4.
TEST(Columns, AutomaticAndExplicitLayouts) {
    CapturedDocument doc;
    auto columns = doc->AddSection()->Columns();
    EXPECT_EQ(columns->Count(), 0);
    EXPECT_EQ(columns->Spacing(), 0.25);
    columns->Auto(3, 0.5);
    EXPECT_EQ(columns->Count(), 3);
    EXPECT_EQ(columns->Items(1), nullptr);
    auto column = columns->Add(2, 0.25);
    EXPECT_EQ(columns->Count(), 1);
    EXPECT_EQ(columns->Items(1), column);
    EXPECT_EQ(column->Width(), 2);
    EXPECT_EQ(column->Spacing(), 0.25);
    EXPECT_EQ(column->Parent().get(), static_cast<Object *>(doc->CurrentSection().get()));
    EXPECT_RAISES(columns->Items(2), Kelo::errSubscript, "Subscript out of range");
    EXPECT_RAISES(columns->Items(0), Kelo::errSubscript, "Subscript out of range");
    // An index above 255 fails as an overflow before it is compared with the count, so 256 gives
    // another error than 0 or 2.
    EXPECT_RAISES(columns->Items(256), Kelo::errOverflow, "Overflow");
    columns->Clear();
    EXPECT_EQ(columns->Count(), 0);
    EXPECT_EQ(columns->Spacing(), 0.25);
    // A handle of a removed column stays usable.
    column->Width(1);
    columns->Auto(-2, 0);
    EXPECT_EQ(columns->Count(), -2);
}

TEST(Columns, SpacingKeepsItsTwips) {
    CapturedDocument doc;
    auto columns = doc->AddSection()->Columns();
    columns->Spacing(0.5);
    EXPECT_EQ(columns->Spacing(), 0.5);
    doc->ScaleMode(okTwips);
    EXPECT_EQ(columns->Spacing(), 720);
}

// The spacing of 30 inches is 43200 twips, beyond 16 bits. Auto normally drops the explicit
// columns, so it must convert its arguments before it removes anything; otherwise this error would
// leave the section without its two columns. Add likewise may not leave a half-made third one.
TEST(Columns, RefusedAutoLeavesTheLayoutAsItWas) {
    CapturedDocument doc;
    auto columns = doc->AddSection()->Columns();
    columns->Add(2, 0.5);
    columns->Add(3, 0);
    EXPECT_RAISES(columns->Auto(4, 30), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(columns->Count(), 2);
    EXPECT_EQ(columns->Items(2)->Width(), 3);
    EXPECT_RAISES(columns->Add(30, 0), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(columns->Count(), 2);
}

TEST(PageBorders, Defaults) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto borders = section->PageBorders();
    EXPECT_EQ(borders->Count(), 4);
    EXPECT_EQ(borders->Location(), okPBLSection);
    EXPECT_TRUE(borders->FromText());
    for (int side = 1; side <= 4; ++side) {
        auto border = borders->Items(static_cast<okPageBorder>(side));
        EXPECT_EQ(border->Style(), okBSNone);
        EXPECT_EQ(border->Width(), 1);
        EXPECT_EQ(border->Spacing(), 0.25);
        EXPECT_EQ(border->Color(), 0u);
        EXPECT_EQ(border->Parent().get(), static_cast<Object *>(section.get()));
    }
    // Items must hand out the border object that lives in the section itself, not a copy, so the
    // addresses are compared. With a copy, a change made through the handle would never reach the
    // section.
    EXPECT_EQ(borders->Items(okPgBorderRight).get(),
              static_cast<OutputKelo::PageBorder *>(
                  &static_cast<Impl::Section *>(section.get())->Borders().Side(okPgBorderRight)));
    EXPECT_RAISES(borders->Items(static_cast<okPageBorder>(5)), Kelo::errSubscript,
                  "Subscript out of range");
}

TEST(PageBorders, ChecksAndRounding) {
    CapturedDocument doc;
    auto borders = doc->AddSection()->PageBorders();
    EXPECT_RAISES(borders->Location(static_cast<okPageBorderLocation>(4)), okErrPropertyOutOfRange,
                  OutOfRange("PageBorders.Loation"));
    auto top = borders->Items(okPgBorderTop);
    EXPECT_RAISES(top->Style(static_cast<okBorderStyle>(25)), okErrPropertyOutOfRange,
                  OutOfRange("Border.Style"));
    // Widths are rounded to whole numbers, with halves going to the even neighbour: 1.5 and 2.5
    // both become 2, and 0.75 becomes 1.
    top->Width(1.5);
    EXPECT_EQ(top->Width(), 2);
    top->Width(2.5);
    EXPECT_EQ(top->Width(), 2);
    top->Width(0.75);
    EXPECT_EQ(top->Width(), 1);
    EXPECT_RAISES(top->Width(40000), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(top->Width(), 1);
}
