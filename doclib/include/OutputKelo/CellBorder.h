#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// One border line of a cell; frozen once the cell is written.
class OUTPUTKELO_API CellBorder : public Object {
public:
    // The cell.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Color(OleColor value) = 0;
    virtual OleColor Color() const = 0;
    virtual void Style(okBorderStyle value) = 0;
    virtual okBorderStyle Style() const = 0;
    // Whole points: the value is rounded to the nearest, halves to even.
    virtual void Width(double value) = 0;
    virtual double Width() const = 0;

protected:
    ~CellBorder() override;
};

} // namespace OutputKelo
