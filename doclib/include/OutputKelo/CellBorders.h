#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class CellBorder;
class Document;

// The four border lines of a cell, each created on its first request.
class OUTPUTKELO_API CellBorders : public Object {
public:
    // The cell.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual std::int32_t Count() const = 0;
    // The border of one side; another index raises the run-time error 9.
    virtual std::shared_ptr<CellBorder> Items(okCellBorder index) = 0;

protected:
    ~CellBorders() override;
};

} // namespace OutputKelo
