/*
 * Connects a table cell to its current paragraph, its background and borders, and the table
 * writers. WriteStart puts out the cell's definition and WriteEnd closes it, with FinishChildren
 * passing the current paragraph to FinishCurrent.
 */
#include "content/Cell.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Background.h"
#include "content/CellBorders.h"
#include "content/Paragraph.h"
#include "writers/EmitTable.h"

namespace OutputKelo {

Cell::~Cell() = default;

namespace Impl {

std::shared_ptr<OutputKelo::Paragraph> Cell::CurrentParagraph() const { return mCurrentParagraph; }

std::shared_ptr<OutputKelo::Background> Cell::Background() { return PartOf(mBackground); }

std::shared_ptr<OutputKelo::CellBorders> Cell::Borders() { return PartOf(mBorders); }

void Cell::Width(double value) {
    // Works on a copy, so a width that is refused leaves mWidth as it was. With 32000 twips before
    // this cell, a width of 767 ends at 32767 and is accepted, while 768 raises the error.
    std::int16_t width = mWidth;
    SetLength(width, value, WidthRule);
    if (RightEdgeTooFar(mEdgeBefore + width))
        RaiseLibraryError(okErrPropertyOutOfRange, {std::string(WidthRule.Name)});
    mWidth = width;
}

void Cell::WriteStart() { EmitCell(Doc(), *this); }

// A cell that never had a paragraph still needs its mark inside the table.
void Cell::WriteEnd() {
    if (!mCurrentParagraph)
        EmitEmptyCellMark(Doc());
    EndCell(Doc());
}

void Cell::FinishChildren() { FinishCurrent(mCurrentParagraph); }

std::shared_ptr<OutputKelo::Paragraph> Cell::AddParagraph() { return AddChild(mCurrentParagraph); }

} // namespace Impl
} // namespace OutputKelo
