#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Column;
class Document;

// The column layout of a section: automatic (a number of equal columns with
// one spacing) while no explicit column has been added, explicit otherwise.
// Frozen once the section has written its start.
class OUTPUTKELO_API Columns : public Object {
public:
    // Automatic layout: nullptr for every index. Explicit layout: the column at
    // the 1-based index; another index raises the run-time error 9. The index is
    // a byte: beyond 0..255 it raises the overflow error 6.
    virtual std::shared_ptr<Column> Items(std::int32_t index) const = 0;
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual std::shared_ptr<Column> Add(double width, double spacing) = 0;
    // Removes the explicit columns and sets count columns with one spacing.
    virtual void Auto(std::int32_t count, double spacing) = 0;
    virtual void Clear() = 0;
    virtual std::int32_t Count() const = 0;
    virtual void LineBetween(bool value) = 0;
    virtual bool LineBetween() const = 0;
    virtual void Spacing(double value) = 0;
    virtual double Spacing() const = 0;

protected:
    ~Columns() override;
};

} // namespace OutputKelo
