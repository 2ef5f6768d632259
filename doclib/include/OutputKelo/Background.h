#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// The shading or pattern behind a paragraph or a text run.
class OUTPUTKELO_API Background : public Object {
public:
    // The colour behind a pattern.
    virtual void BackColor(OleColor value) = 0;
    virtual OleColor BackColor() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // The shading colour, or the line colour of a pattern.
    virtual void Color(OleColor value) = 0;
    virtual OleColor Color() const = 0;
    virtual std::shared_ptr<Object> Parent() const = 0;
    // A whole percent: the value is rounded to the nearest, halves to even.
    virtual void Shading(double value) = 0;
    virtual double Shading() const = 0;
    virtual void Texture(okTexture value) = 0;
    virtual okTexture Texture() const = 0;

protected:
    ~Background() override;
};

} // namespace OutputKelo
