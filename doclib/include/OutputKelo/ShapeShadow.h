/*
 * Declares the abstract interface for the shadow of a shape, reached through Shape::Shadow(), with
 * overloaded setter and getter pairs for two colours, two pairs of offsets, an opacity and a
 * style.
 */
#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// A shape's shadow; the offsets are lengths.
class OUTPUTKELO_API ShapeShadow : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Color(OleColor value) = 0;
    virtual OleColor Color() const = 0;
    virtual void Color2(OleColor value) = 0;
    virtual OleColor Color2() const = 0;
    // The offsets follow the document's ScaleMode, unlike ShapeLine::Width, so the same number can
    // mean different distances in the two parts.
    virtual void OffsetX(double value) = 0;
    virtual double OffsetX() const = 0;
    virtual void OffsetX2(double value) = 0;
    virtual double OffsetX2() const = 0;
    virtual void OffsetY(double value) = 0;
    virtual double OffsetY() const = 0;
    virtual void OffsetY2(double value) = 0;
    virtual double OffsetY2() const = 0;
    virtual void Opacity(double value) = 0;
    virtual double Opacity() const = 0;
    virtual void Style(okShapeShadowStyle value) = 0;
    virtual okShapeShadowStyle Style() const = 0;

protected:
    ~ShapeShadow() override;
};

} // namespace OutputKelo
