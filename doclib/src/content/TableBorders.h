#pragma once

#include "OutputKelo/TableBorders.h"
#include "content/BorderSet.h"
#include "content/TableBorder.h"

namespace OutputKelo::Impl {

// The six border lines of a table row.
class TableBorders final : public BorderSet<OutputKelo::TableBorders, OutputKelo::TableBorder,
                                            TableBorder, okTableBorder, 6> {
public:
    ObjectKind Kind() const override { return ObjectKind::TableBorders; }
};

} // namespace OutputKelo::Impl
