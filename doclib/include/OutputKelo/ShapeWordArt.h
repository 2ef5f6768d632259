/*
 * Declares the abstract interface for the text effect of a shape, reached through
 * Shape::WordArt(). Text decides whether the effect is written at all; the font, size, alignment
 * and style flags only matter once it holds something.
 */
#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// The text effect of the text-effect kinds: nothing is written while Text is
// empty. FontName is kept as given; Size is in points.
class OUTPUTKELO_API ShapeWordArt : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Align(okWordArtAlign value) = 0;
    virtual okWordArtAlign Align() const = 0;
    virtual void Bold(bool value) = 0;
    virtual bool Bold() const = 0;
    virtual void FontName(const std::string &value) = 0;
    virtual std::string FontName() const = 0;
    virtual void Italic(bool value) = 0;
    virtual bool Italic() const = 0;
    virtual void Normalize(bool value) = 0;
    virtual bool Normalize() const = 0;
    // A flag of the text effect, separate from the ShapeShadow object that Shape::Shadow()
    // returns.
    virtual void Shadow(bool value) = 0;
    virtual bool Shadow() const = 0;
    virtual void Size(double value) = 0;
    virtual double Size() const = 0;
    virtual void SmallCaps(bool value) = 0;
    virtual bool SmallCaps() const = 0;
    virtual void Strikethrough(bool value) = 0;
    virtual bool Strikethrough() const = 0;
    // Setting an empty string again drops the whole effect from the output, whatever the other
    // settings hold.
    virtual void Text(const std::string &value) = 0;
    virtual std::string Text() const = 0;
    virtual void Underline(bool value) = 0;
    virtual bool Underline() const = 0;
    virtual void Vertical(bool value) = 0;
    virtual bool Vertical() const = 0;

protected:
    ~ShapeWordArt() override;
};

} // namespace OutputKelo
