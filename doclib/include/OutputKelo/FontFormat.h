#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// Character formatting: font, size in points, colour, underline, animation,
// sub- and superscript positions in whole points, and the on/off attributes.
class OUTPUTKELO_API FontFormat : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void AllCaps(bool value) = 0;
    virtual bool AllCaps() const = 0;
    virtual void Animation(okTextAnimation value) = 0;
    virtual okTextAnimation Animation() const = 0;
    virtual void Bold(bool value) = 0;
    virtual bool Bold() const = 0;
    // Turning emboss on turns engrave off, and the reverse.
    virtual void Emboss(bool value) = 0;
    virtual bool Emboss() const = 0;
    virtual bool Engrave() const = 0;
    virtual void Engrave(bool value) = 0;
    // Empty, or the name of a font of the document's font table.
    virtual void FontName(const std::string &value) = 0;
    virtual std::string FontName() const = 0;
    virtual void Color(OleColor value) = 0;
    virtual OleColor Color() const = 0;
    virtual void Hidden(bool value) = 0;
    virtual bool Hidden() const = 0;
    virtual void Italic(bool value) = 0;
    virtual bool Italic() const = 0;
    virtual void Outline(bool value) = 0;
    virtual bool Outline() const = 0;
    virtual void Shadow(bool value) = 0;
    virtual bool Shadow() const = 0;
    virtual void Size(double value) = 0;
    virtual double Size() const = 0;
    virtual void SmallCaps(bool value) = 0;
    virtual bool SmallCaps() const = 0;
    virtual void Strikethrough(bool value) = 0;
    virtual bool Strikethrough() const = 0;
    virtual void StrikethroughDouble(bool value) = 0;
    virtual bool StrikethroughDouble() const = 0;
    // Turning subscript on turns superscript off.
    virtual void Subscript(bool value) = 0;
    virtual bool Subscript() const = 0;
    virtual void SubscriptPosition(double value) = 0;
    virtual double SubscriptPosition() const = 0;
    virtual void Superscript(bool value) = 0;
    virtual bool Superscript() const = 0;
    virtual void SuperscriptPosition(double value) = 0;
    virtual double SuperscriptPosition() const = 0;
    virtual void Underline(okUnderlineStyle value) = 0;
    virtual okUnderlineStyle Underline() const = 0;

protected:
    ~FontFormat() override;
};

} // namespace OutputKelo
