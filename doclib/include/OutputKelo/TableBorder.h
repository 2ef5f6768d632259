#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// One border line of a table row; frozen once the row is written.
class OUTPUTKELO_API TableBorder : public Object {
public:
    // The table row.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Color(OleColor value) = 0;
    virtual OleColor Color() const = 0;
    virtual void Style(okBorderStyle value) = 0;
    virtual okBorderStyle Style() const = 0;
    // Points.
    virtual void Width(double value) = 0;
    virtual double Width() const = 0;

protected:
    ~TableBorder() override;
};

} // namespace OutputKelo
