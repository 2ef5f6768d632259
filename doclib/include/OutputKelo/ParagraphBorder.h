#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// The line along one side of a paragraph. It can change until its paragraph
// has written its start.
class OUTPUTKELO_API ParagraphBorder : public Object {
public:
    // The paragraph, not the set of borders.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Color(OleColor value) = 0;
    virtual OleColor Color() const = 0;
    // Points between the line and the text.
    virtual void Spacing(double value) = 0;
    virtual double Spacing() const = 0;
    virtual void Style(okBorderStyle value) = 0;
    virtual okBorderStyle Style() const = 0;
    // Points.
    virtual void Width(double value) = 0;
    virtual double Width() const = 0;

protected:
    ~ParagraphBorder() override;
};

} // namespace OutputKelo
