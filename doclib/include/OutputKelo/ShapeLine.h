/*
 * Declares the abstract interface through which a caller reads and changes the outline of a shape,
 * obtained from Shape::Line(). A setting is a pair of overloads under one name: the call with an
 * argument sets it, the const call without one reads it back. Parent and Document are read-only
 * links out of the object.
 */
#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// A shape's outline.
class OUTPUTKELO_API ShapeLine : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    // The return type needs its OutputKelo:: qualifier because the method has the same name as the
    // class, and the two would clash in this scope.
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void BackColor(OleColor value) = 0;
    virtual OleColor BackColor() const = 0;
    virtual void Color(OleColor value) = 0;
    virtual OleColor Color() const = 0;
    virtual void Dash(okShapeLineDash value) = 0;
    virtual okShapeLineDash Dash() const = 0;
    // 1 to 8.
    virtual void EndArrow(okShapeLineArrow value) = 0;
    virtual okShapeLineArrow EndArrow() const = 0;
    virtual void EndArrowLength(okShapeLineArrowLength value) = 0;
    virtual okShapeLineArrowLength EndArrowLength() const = 0;
    virtual void EndArrowWidth(okShapeLineArrowWidth value) = 0;
    virtual okShapeLineArrowWidth EndArrowWidth() const = 0;
    // The picture file of a picture line.
    virtual void Picture(const std::string &value) = 0;
    // Returned by value, so editing the returned string leaves the line unchanged; pass it back to
    // the setter.
    virtual std::string Picture() const = 0;
    // 1 to 8.
    virtual void StartArrow(okShapeLineArrow value) = 0;
    virtual okShapeLineArrow StartArrow() const = 0;
    virtual void StartArrowLength(okShapeLineArrowLength value) = 0;
    virtual okShapeLineArrowLength StartArrowLength() const = 0;
    virtual void StartArrowWidth(okShapeLineArrowWidth value) = 0;
    virtual okShapeLineArrowWidth StartArrowWidth() const = 0;
    virtual void Style(okShapeLineStyle value) = 0;
    virtual okShapeLineStyle Style() const = 0;
    virtual void Texture(okShapeLineTexture value) = 0;
    virtual okShapeLineTexture Texture() const = 0;
    // Points, whatever the ScaleMode.
    virtual void Width(double value) = 0;
    virtual double Width() const = 0;

protected:
    ~ShapeLine() override;
};

} // namespace OutputKelo
