#pragma once

#include "OutputKelo/CellBorders.h"
#include "content/BorderSet.h"
#include "content/CellBorder.h"

namespace OutputKelo::Impl {

// The four border lines of a cell.
class CellBorders final : public BorderSet<OutputKelo::CellBorders, OutputKelo::CellBorder,
                                           CellBorder, okCellBorder, 4> {
public:
    ObjectKind Kind() const override { return ObjectKind::CellBorders; }
};

} // namespace OutputKelo::Impl
