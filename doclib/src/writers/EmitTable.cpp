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
#include "writers/EmitShape.h"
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

// A border line's style, width in twips and colour.
void EmitLineWords(Document &document, okBorderStyle style, std::int32_t widthTwips,
                   OleColor color) {
    RtfWriter &w = document.Writer();
    EmitBorderStyle(document, style);
    w.EmitControlWord("brdrw", widthTwips);
    w.EmitControlWord("brdrcf", document.ColorIndex(color));
}

// One border line: nothing for no style; otherwise its side and line words.
void EmitBorderLine(Document &document, std::string_view sideWord, okBorderStyle style,
                    std::int32_t widthTwips, OleColor color) {
    if (style == okBSNone)
        return;
    document.Writer().EmitControlWord(sideWord);
    EmitLineWords(document, style, widthTwips, color);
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

// A cell's sides that the row's borders draw, for readers that do not draw a
// row's borders (LibreOffice): the outer sides on the edge cells, the inside
// lines between them; a side the cell's own borders draw stays the cell's.
void EmitRowBordersOnCell(Document &document, const RowDefinition &row, std::size_t index,
                          bool followedByRow) {
    RtfWriter &w = document.Writer();
    const RowDefinition::CellDefinition &cell = row.Cells[index];
    enum { Top, Left, Right, Bottom, InsideH, InsideV };
    bool last = index + 1 == row.Cells.size();
    const std::array<const HeldOutput *, 4> lines = {
        &row.BorderLines[row.FollowsRow ? InsideH : Top],
        &row.BorderLines[index == 0 ? Left : InsideV], &row.BorderLines[last ? Right : InsideV],
        &row.BorderLines[followedByRow ? InsideH : Bottom]};
    for (std::size_t side = 0; side < lines.size(); ++side) {
        if (cell.OwnSides[side] || lines[side]->Text.empty())
            continue;
        w.EmitControlWord(CellSideWords[side]);
        w.EmitHeld(*lines[side]);
    }
}

// The row's whole definition: its words, its borders, then every cell's
// words and right edge.
void EmitRowDefinition(Document &document, const RowDefinition &row, bool followedByRow) {
    RtfWriter &w = document.Writer();
    w.EmitHeld(row.Row);
    for (std::size_t side = 0; side < row.BorderLines.size(); ++side) {
        if (row.BorderLines[side].Text.empty())
            continue;
        w.EmitControlWord(RowSideWords[side]);
        w.EmitHeld(row.BorderLines[side]);
    }
    for (std::size_t i = 0; i < row.Cells.size(); ++i) {
        w.EmitHeld(row.Cells[i].Words);
        EmitRowBordersOnCell(document, row, i, followedByRow);
        w.EmitControlWord("cellx", row.Cells[i].RightEdge);
    }
}

} // namespace

void EmitTableRow(Document &document, const Table &row) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    auto twips = [&document](double length) { return document.ToTwips(length); };
    state.CellRightEdge = 0;
    bool followsRow = state.LastWasTableRow;
    // A row ends the paragraph before it in its flow; rows one after another,
    // or a row first in its container, need no mark.
    ObjectKind kind = row.OwnerKind();
    // A shape's text group opens with its first paragraph or row.
    OpenShapeText(document, kind);
    RowDefinition definition;
    definition.FollowsRow = followsRow;
    definition.Before = {state.AtContainerStart, state.LastWasTableRow};
    bool endsParagraph = false;
    if (kind == ObjectKind::Section || kind == ObjectKind::Header || kind == ObjectKind::Footnote ||
        kind == ObjectKind::Shape) {
        endsParagraph = !state.AtContainerStart;
        state.AtContainerStart = true;
        state.LastWasTableRow = true;
    }
    // Held with the row, so that a row that never gets a cell leaves nothing.
    definition.Row = w.Hold([&] {
        if (endsParagraph)
            w.EmitControlWord("par");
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
    });
    state.Row = std::move(definition);
    if (row.HasBorders())
        EmitTableBorders(document, row.BordersPart());
    w.BeginHold();
    state.Row.Holding = true;
}

void EndTableRow(Document &document, const Table &row) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    RowDefinition &definition = state.Row;
    // A row without cells is no row to any reader (LibreOffice can fail on
    // the whole file): it is written as nothing, and its flow goes on as if
    // it had not been added.
    if (definition.Holding && definition.Cells.empty()) {
        w.EndHold();
        state.AtContainerStart = definition.Before.AtContainerStart;
        state.LastWasTableRow = definition.Before.LastWasTableRow;
        definition = {};
        return;
    }
    if (definition.Holding) {
        HeldOutput cells = w.EndHold();
        definition.Holding = false;
        EmitRowDefinition(document, definition, row.IsFollowedByRow());
        w.EmitHeld(cells);
    }
    definition = {};
    w.EmitControlWord("intbl");
    w.EmitControlWord("row");
    w.EmitControlWord("pard");
}

void EmitCell(Document &document, const Cell &cell) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    std::int16_t rightEdge =
        NarrowToInteger(std::int64_t{state.CellRightEdge} + document.ToTwips(cell.Width()));
    RowDefinition::CellDefinition definition;
    definition.RightEdge = rightEdge;
    definition.Words = w.Hold([&] {
        EmitMergeWords(w, cell.Merge());
        w.EmitControlWord(WordOf(VerticalAlignWords, cell.VerticalAlign(), "clvertalt"));
        EmitCellShading(document, cell.HasBackground() ? cell.BackgroundPart()
                                                       : document.DefaultBackground());
        if (cell.HasBorders())
            EmitCellBorders(document, cell.BordersPart());
        if (cell.Orientation() == okReadRight)
            w.EmitControlWord("cltxbtlr");
        else if (cell.Orientation() == okReadLeft)
            w.EmitControlWord("cltxtbrl");
    });
    if (cell.HasBorders()) {
        const CellBorders &borders = cell.BordersPart();
        for (int side = okCBorderTop; side <= okCBorderBottom; ++side)
            definition.OwnSides[static_cast<std::size_t>(side - okCBorderTop)] =
                borders.HasBorder(static_cast<okCellBorder>(side)) &&
                borders.BorderOf(static_cast<okCellBorder>(side)).Style() != okBSNone;
    }
    state.Row.Cells.push_back(std::move(definition));
    state.CellRightEdge = rightEdge;
    state.FirstInCell = true;
}

void EmitEmptyCellMark(Document &document) { document.Writer().EmitControlWord("intbl"); }

void EndCell(Document &document) { document.Writer().EmitControlWord("cell"); }

void EmitTableBorders(Document &document, const TableBorders &borders) {
    RtfWriter &w = document.Writer();
    for (int side = okTBorderTop; side <= okTBorderVertical; ++side) {
        auto index = static_cast<okTableBorder>(side);
        if (!borders.HasBorder(index))
            continue;
        const TableBorder &border = borders.BorderOf(index);
        if (border.Style() == okBSNone)
            continue;
        // Written with the row's definition and on its cells when the row ends.
        document.State().Row.BorderLines[static_cast<std::size_t>(side - okTBorderTop)] =
            w.Hold([&] {
                EmitLineWords(document, border.Style(), RoundDown(border.Width() * 20),
                              border.Color());
            });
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
