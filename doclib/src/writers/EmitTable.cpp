#include "writers/EmitTable.h"

#include <array>
#include <string_view>

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Background.h"
#include "content/Cell.h"
#include "content/CellBorders.h"
#include "content/Table.h"
#include "content/TableBorders.h"
#include "writers/EmitParagraph.h"
#include "writers/EmitShading.h"
#include "writers/WordTable.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::array<std::string_view, 3> AlignWords = {"trql", "trqc", "trqr"};
constexpr std::array<std::string_view, 6> RowSideWords = {"trbrdrt", "trbrdrl", "trbrdrr",
                                                          "trbrdrb", "trbrdrh", "trbrdrv"};
constexpr std::array<std::string_view, 4> CellSideWords = {"clbrdrt", "clbrdrl", "clbrdrr",
                                                           "clbrdrb"};
constexpr std::array<std::string_view, 3> VerticalAlignWords = {"clvertalt", "clvertalb",
                                                                "clvertalc"};

// One border line: nothing for no style; otherwise its side, style, width in
// twips and colour.
void EmitBorderLine(Document &document, std::string_view sideWord, okBorderStyle style,
                    std::int32_t widthTwips, OleColor color) {
    if (style == okBSNone)
        return;
    RtfWriter &w = document.Writer();
    w.EmitControlWord(sideWord);
    EmitBorderStyle(document, style);
    w.EmitControlWord("brdrw", widthTwips);
    w.EmitControlWord("brdrcf", document.ColorIndex(color));
}

void EmitMergeWords(RtfWriter &w, okCellMerge merge) {
    switch (merge) {
    case okMergeFirstHorizontal:
        w.EmitControlWord("clmgf");
        break;
    case okMergeFirstVertical:
        w.EmitControlWord("clvmgf");
        break;
    case okMergeFirstBoth:
        w.EmitControlWord("clmgf");
        w.EmitControlWord("clvmgf");
        break;
    case okMergeHorizontal:
        w.EmitControlWord("clmrg");
        break;
    case okMergeVertical:
        w.EmitControlWord("clvmrg");
        break;
    case okMergeNone:
        break;
    }
}

} // namespace

void EmitTableRow(Document &document, const Table &row) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    auto twips = [&document](double length) { return document.ToTwips(length); };
    state.CellRightEdge = 0;
    // A row ends the paragraph before it in its flow; rows one after another,
    // or a row first in its container, need no mark.
    ObjectKind kind = row.OwnerKind();
    // A shape's text group opens with its first paragraph or row.
    if (kind == ObjectKind::Shape && state.ShapeTextPending) {
        w.OpenGroup();
        w.EmitControlWord("shptxt");
        state.ShapeTextPending = false;
    }
    if (kind == ObjectKind::Section || kind == ObjectKind::Header || kind == ObjectKind::Footnote ||
        kind == ObjectKind::Shape) {
        if (!state.AtContainerStart)
            w.EmitControlWord("par");
        state.AtContainerStart = true;
        state.LastWasTableRow = true;
    }
    w.EmitControlWord("trowd");
    w.EmitControlWord("trgaph", twips(row.Gap()));
    w.EmitControlWord(WordOf(AlignWords, row.Align(), "trql"));
    w.EmitControlWord("trleft", twips(row.Left()));
    std::int32_t height = twips(row.Height());
    w.EmitControlWord("trrh", row.HeightExactly() ? -height : height);
    if (row.Header())
        w.EmitControlWord("trhdr");
    if (row.KeepTogether())
        w.EmitControlWord("trkeep");
    if (row.HasBorders())
        EmitTableBorders(document, row.BordersPart());
}

void EndTableRow(Document &document) {
    RtfWriter &w = document.Writer();
    w.EmitControlWord("intbl");
    w.EmitControlWord("row");
    w.EmitControlWord("pard");
}

void EmitCell(Document &document, const Cell &cell) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    std::int16_t rightEdge =
        NarrowToInteger(std::int64_t{state.CellRightEdge} + document.ToTwips(cell.Width()));
    EmitMergeWords(w, cell.Merge());
    w.EmitControlWord(WordOf(VerticalAlignWords, cell.VerticalAlign(), "clvertalt"));
    EmitCellShading(document,
                    cell.HasBackground() ? cell.BackgroundPart() : document.DefaultBackground());
    if (cell.HasBorders())
        EmitCellBorders(document, cell.BordersPart());
    if (cell.Orientation() == okReadRight)
        w.EmitControlWord("cltxbtlr");
    else if (cell.Orientation() == okReadLeft)
        w.EmitControlWord("cltxtbrl");
    w.EmitControlWord("cellx", rightEdge);
    state.CellRightEdge = rightEdge;
    state.FirstInCell = true;
}

void EmitEmptyCellMark(Document &document) { document.Writer().EmitControlWord("intbl"); }

void EndCell(Document &document) { document.Writer().EmitControlWord("cell"); }

void EmitTableBorders(Document &document, const TableBorders &borders) {
    for (int side = okTBorderTop; side <= okTBorderVertical; ++side) {
        auto index = static_cast<okTableBorder>(side);
        if (!borders.HasBorder(index))
            continue;
        const TableBorder &border = borders.BorderOf(index);
        EmitBorderLine(document, WordOf(RowSideWords, side, ""), border.Style(),
                       RoundDown(border.Width() * 20), border.Color());
    }
}

void EmitCellBorders(Document &document, const CellBorders &borders) {
    for (int side = okCBorderTop; side <= okCBorderBottom; ++side) {
        auto index = static_cast<okCellBorder>(side);
        if (!borders.HasBorder(index))
            continue;
        const CellBorder &border = borders.BorderOf(index);
        // Whole points, so the width is always a multiple of 20 twips.
        EmitBorderLine(document, WordOf(CellSideWords, side, ""), border.Style(),
                       static_cast<std::int32_t>(border.Width()) * 20, border.Color());
    }
}

} // namespace OutputKelo::Impl
