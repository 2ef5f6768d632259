#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class TableBorder;

// The six border lines of a table row, each created on its first request.
class OUTPUTKELO_API TableBorders : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual std::int32_t Count() const = 0;
    // The border of one side; another index raises the run-time error 9.
    virtual std::shared_ptr<TableBorder> Items(okTableBorder index) = 0;

protected:
    ~TableBorders() override;
};

} // namespace OutputKelo
