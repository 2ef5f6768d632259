/*
 * Declares the abstract interface, reached through Shape::TextFormat(), that holds the four text
 * margins of a shape and its text direction.
 */
#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// The inner margins of a shape's text box and the direction of its text.
class OUTPUTKELO_API ShapeTextFormat : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual double SpacingTop() const = 0;
    virtual void SpacingTop(double value) = 0;
    virtual double SpacingLeft() const = 0;
    virtual void SpacingLeft(double value) = 0;
    virtual double SpacingRight() const = 0;
    virtual void SpacingRight(double value) = 0;
    virtual double SpacingBottom() const = 0;
    virtual void SpacingBottom(double value) = 0;
    virtual void Flow(okShapeTextFlow value) = 0;
    virtual okShapeTextFlow Flow() const = 0;

protected:
    // Protected, so code holding a plain pointer to this interface cannot delete it; lifetime is
    // left to the shared_ptr that Shape returns.
    ~ShapeTextFormat() override;
};

} // namespace OutputKelo
