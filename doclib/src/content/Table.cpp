#include "content/Table.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Cell.h"
#include "content/Frame.h"
#include "content/TableBorders.h"
#include "writers/EmitTable.h"

namespace OutputKelo {

Table::~Table() = default;

namespace Impl {

std::shared_ptr<OutputKelo::Cell> Table::CurrentCell() const { return mCurrentCell; }

std::shared_ptr<OutputKelo::TableBorders> Table::Borders() { return PartOf(mBorders); }

std::shared_ptr<OutputKelo::Frame> Table::Frame() { return PartOf(mFrame); }

void Table::WriteStart() { EmitTableRow(Doc(), *this); }

void Table::WriteEnd() { EndTableRow(Doc(), *this); }

void Table::FinishChildren() { FinishCurrent(mCurrentCell); }

std::shared_ptr<OutputKelo::Cell> Table::AddCell() {
    // A cell that would end beyond what a row can hold is refused here, while
    // the row and its cells are still as they were.
    std::int32_t edge = mCurrentCell ? mCurrentCell->RightEdge() : 0;
    if (!IsFinished() && Cell::RightEdgeTooFar(edge + Cell::DefaultWidth))
        RaiseLibraryError(okErrPropertyOutOfRange, {std::string(Cell::WidthRule.Name)});
    return AddChild(mCurrentCell, edge);
}

} // namespace Impl
} // namespace OutputKelo
