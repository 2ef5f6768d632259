/*
 * Follows table rows from creation to their release. AddTable gives one row, not a whole table,
 * and the row passes through two states: its first cell makes it emitted, which fixes its
 * properties but lets it take more cells, and the next content of the section makes it finished.
 * Cells go the same way with paragraphs as their content. Tests therefore set properties before
 * adding content, and look at the body only after a later step has finished the row.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "content/Table.h"

using namespace DocLibTest;

TEST(Table, NewRowAndCellDefaults) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto row = section->AddTable();
    EXPECT_EQ(section->CurrentTable(), row);
    EXPECT_EQ(row->Parent().get(), static_cast<Object *>(section.get()));
    EXPECT_EQ(row->CurrentCell(), nullptr);
    EXPECT_DOUBLE_EQ(row->Gap(), 95 / 1440.0);
    // The default left edge is the gap turned negative, 95 twips to the left of the margin.
    EXPECT_DOUBLE_EQ(row->Left(), -95 / 1440.0);
    EXPECT_EQ(row->Align(), okTALeft);
    EXPECT_EQ(row->Height(), 0);
    EXPECT_FALSE(row->HeightExactly() || row->Header() || row->KeepTogether());
    EXPECT_FALSE(row->Emitted() || row->Finished());
    EXPECT_EQ(row->Borders()->Count(), 6);

    auto cell = row->AddCell();
    EXPECT_EQ(row->CurrentCell(), cell);
    EXPECT_EQ(cell->Parent().get(), static_cast<Object *>(row.get()));
    EXPECT_EQ(cell->Width(), 1);
    EXPECT_EQ(cell->Orientation(), 0);
    EXPECT_EQ(cell->Merge(), okMergeNone);
    EXPECT_EQ(cell->VerticalAlign(), okCVATop);
    EXPECT_EQ(cell->Borders()->Count(), 4);
    doc->ScaleMode(okPoints);
    // The width is converted on reading: the default of one inch is 72 points or 1440 twips.
    EXPECT_EQ(cell->Width(), 72);
    doc->ScaleMode(okTwips);
    EXPECT_EQ(cell->Width(), 1440);

    auto next = section->AddTable();
    // The scale is still twips at this point, so it must change before the gap is given in inches.
    // 1.5 inches then read as 108 points.
    doc->ScaleMode(okInches);
    next->Gap(1.5);
    EXPECT_EQ(next->Gap(), 1.5);
    doc->ScaleMode(okPoints);
    EXPECT_EQ(next->Gap(), 108);
}

TEST(Table, RowFreezesAtItsFirstCell) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto row = section->AddTable();
    row->Height(0.5);
    // Border and frame are fetched while the row is open, to show below that pointers held from
    // before the freeze are refused too.
    auto top = row->Borders()->Items(okTBorderTop);
    top->Style(okBSSingle);
    auto frame = row->Frame();
    frame->Visible(true);
    row->AddCell();
    EXPECT_TRUE(row->Emitted());
    EXPECT_RAISES(row->Height(1), okErrTargetEmitted, Emitted("Table"));
    EXPECT_RAISES(row->Align(okTARight), okErrTargetEmitted, Emitted("Table"));
    // The value is out of range as well, but the frozen state is checked first and decides the
    // error.
    EXPECT_RAISES(row->Align(okTableAlign(9)), okErrTargetEmitted, Emitted("Table"));
    EXPECT_RAISES(top->Width(2), okErrTargetEmitted, Emitted("Table"));
    // Reading a part of a written row still gives one, frozen with it.
    EXPECT_RAISES(row->Borders()->Items(okTBorderBottom)->Style(okBSSingle), okErrTargetEmitted,
                  Emitted("Table"));
    EXPECT_RAISES(frame->Left(1), okErrTargetEmitted, Emitted("Table"));
    EXPECT_EQ(row->Height(), 0.5);
    // Any paragraph after the row ends it. Until then it was emitted yet could still take cells.
    section->AddParagraph();
    EXPECT_TRUE(row->Finished());
    EXPECT_RAISES(row->AddCell(), okErrTargetEmitted, Emitted("Table"));
}

TEST(Table, CellFreezesAtItsFirstParagraphOrTheNextCell) {
    CapturedDocument doc;
    auto row = doc->AddSection()->AddTable();
    auto first = row->AddCell();
    auto border = first->Borders()->Items(okCBorderTop);
    auto shading = first->Background();
    first->Width(2);
    auto p = first->AddParagraph();
    // The first paragraph fixes the cell's properties but leaves it open for further paragraphs.
    EXPECT_TRUE(first->Emitted());
    EXPECT_FALSE(first->Finished());
    EXPECT_RAISES(first->Width(3), okErrTargetEmitted, Emitted("Cell"));
    EXPECT_RAISES(first->Merge(okCellMerge(0)), okErrTargetEmitted, Emitted("Cell"));
    EXPECT_RAISES(border->Style(okBSSingle), okErrTargetEmitted, Emitted("Cell"));
    EXPECT_RAISES(shading->Texture(okTextureSolid), okErrTargetEmitted, Emitted("Cell"));
    EXPECT_EQ(first->CurrentParagraph(), p);
    // Starting the next cell finishes this one, and only then is another paragraph refused.
    auto second = row->AddCell();
    EXPECT_TRUE(first->Finished());
    EXPECT_RAISES(first->AddParagraph(), okErrTargetEmitted, Emitted("Cell"));
    EXPECT_FALSE(second->Emitted());
    second->Orientation(okReadLeft);
    // No cell follows the second one, so finishing the row has to finish it.
    static_cast<Impl::Table *>(row.get())->Finish();
    EXPECT_TRUE(second->Finished());
    EXPECT_RAISES(second->VerticalAlign(okCVABottom), okErrTargetEmitted, Emitted("Cell"));
}

TEST(Table, RangesAndSides) {
    CapturedDocument doc;
    auto row = doc->AddSection()->AddTable();
    EXPECT_RAISES(row->Align(okTableAlign(4)), okErrPropertyOutOfRange, OutOfRange("Table.Align"));
    EXPECT_RAISES(row->Borders()->Items(okTableBorder(0)), Kelo::errSubscript,
                  "Subscript out of range");
    EXPECT_RAISES(row->Borders()->Items(okTableBorder(7)), Kelo::errSubscript,
                  "Subscript out of range");
    EXPECT_RAISES(row->Borders()->Items(okTBorderTop)->Style(okBorderStyle(25)),
                  okErrPropertyOutOfRange, OutOfRange("Border.Style"));
    EXPECT_RAISES(row->Left(23), Kelo::errOverflow, "Overflow");
    // The overflow left the old value in place.
    EXPECT_DOUBLE_EQ(row->Left(), -95 / 1440.0);
    // A row's border keeps a fraction of a point, in contrast to a cell's border below.
    row->Borders()->Items(okTBorderTop)->Width(0.75);
    EXPECT_EQ(row->Borders()->Items(okTBorderTop)->Width(), 0.75);
    EXPECT_EQ(row->Borders()->Items(okTBorderTop)->Parent().get(),
              static_cast<Object *>(row.get()));

    auto cell = row->AddCell();
    EXPECT_RAISES(cell->Orientation(okCellOrientation(4)), okErrPropertyOutOfRange,
                  OutOfRange("Cell.Orientation"));
    EXPECT_RAISES(cell->Merge(okCellMerge(7)), okErrPropertyOutOfRange, OutOfRange("Cell.Merge"));
    EXPECT_RAISES(cell->VerticalAlign(okCellVerticalAlign(0)), okErrPropertyOutOfRange,
                  OutOfRange("Cell.VerticalAlign"));
    EXPECT_RAISES(cell->Width(23), Kelo::errOverflow, "Overflow");
    EXPECT_RAISES(cell->Borders()->Items(okCellBorder(5)), Kelo::errSubscript,
                  "Subscript out of range");
    auto side = cell->Borders()->Items(okCBorderLeft);
    EXPECT_EQ(side->Parent().get(), static_cast<Object *>(cell.get()));
    EXPECT_EQ(cell->Borders()->Items(okCBorderLeft), side);
    // Cell border widths are rounded to whole numbers, with halves going to the even one: 0.5
    // becomes 0 and 1.5 becomes 2.
    side->Width(0.5);
    EXPECT_EQ(side->Width(), 0);
    side->Width(1.5);
    EXPECT_EQ(side->Width(), 2);
    EXPECT_RAISES(side->Style(okBorderStyle(0)), okErrPropertyOutOfRange,
                  OutOfRange("Border.Style"));
}

// A cell of a single twip and merges without their first cell are the
// client's to choose; the row is still written whole. A row without cells
// is no row, and writes nothing.
TEST(Table, OddRowsAreStillWrittenWhole) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    section->AddTable();
    auto odd = section->AddTable();
    odd->AddCell()->Width(1 / 1440.0);
    odd->AddCell();
    odd->AddCell()->Merge(okMergeHorizontal);
    // The odd row is written when the next one begins. That last row has no cells and adds nothing
    // to the body.
    doc.Written([&] { section->AddTable(); });
    std::string body = WithoutLineEnds(doc.Body());
    // \cellx gives each cell's right edge, so the widths add up: 1, then 1 + 1440 = 1441, then
    // 2881. The edges come first, and each cell is closed with \cell even when it has no
    // paragraph.
    EXPECT_NE(body.find("\\cellx1\\clvertalt\\cellx1441\\clmrg\\clvertalt\\cellx2881\\intbl\\cell"
                        "\\intbl\\cell\\intbl\\cell\\intbl\\row"),
              std::string::npos)
        << body;
    // The empty row before them left nothing.
    EXPECT_EQ(body.find("\\trowd"), body.rfind("\\trowd")) << body;
}

TEST(Table, FinishedSectionTakesNoRow) {
    CapturedDocument doc;
    auto first = doc->AddSection();
    // A new section finishes the one before it.
    doc->AddSection();
    EXPECT_RAISES(first->AddTable(), okErrTargetEmitted, Emitted("Section"));
}

// A streamed table keeps only its current row, cell and paragraph.
TEST(Table, FinishedRowsAndCellsAreFreed) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    std::weak_ptr<Table> firstRow;
    std::weak_ptr<Cell> firstCell;
    {
        // The block drops the test's own pointers at its end, so the weak pointers tell whether
        // the library still holds the row and its first cell.
        auto row = section->AddTable();
        firstRow = row;
        firstCell = row->AddCell();
        row->AddCell()->AddParagraph();
    }
    // Counted while the row above is still the current one, so its objects are part of the
    // starting figure.
    std::int64_t before = Impl::ContentObject::LiveCount();
    for (int i = 0; i < 50; ++i) {
        auto row = section->AddTable();
        for (int k = 0; k < 4; ++k)
            row->AddCell()->AddParagraph()->AddTextItem("x");
    }
    EXPECT_TRUE(firstRow.expired());
    EXPECT_TRUE(firstCell.expired());
    // The loop makes 50 rows with 200 cells and 200 paragraphs. At most 4 more objects than before
    // may be alive, so memory does not grow with the length of the table.
    EXPECT_LE(Impl::ContentObject::LiveCount(), before + 4);
}
