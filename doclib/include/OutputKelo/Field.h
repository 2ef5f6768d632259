#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Background;
class Document;
class FontFormat;
class TextBorder;

// A field in a paragraph: an instruction the reader evaluates (a page number,
// a date), with the result to show until it does. It is written whole when
// its paragraph adds its next child or finishes; after that every change
// raises okErrTargetEmitted.
class OUTPUTKELO_API Field : public Object {
public:
    // Created on first read.
    virtual std::shared_ptr<OutputKelo::Background> Background() = 0;
    virtual std::shared_ptr<TextBorder> Border() = 0;
    // The instruction ("PAGE", "STYLEREF Procedure"); it is escaped for the
    // output.
    virtual void Code(const std::string &value) = 0;
    virtual std::string Code() const = 0;
    // Created on first read, as a copy of the paragraph's format when the
    // paragraph has one.
    virtual std::shared_ptr<OutputKelo::FontFormat> FontFormat() = 0;
    // Applies the named text style: copies its border, shading and character
    // format into the field's own parts and keeps the style's name. An empty
    // name keeps the formatting copied before; a missing style raises
    // okErrItemNotFound.
    virtual void StyleName(const std::string &value) = 0;
    virtual std::string StyleName() const = 0;
    // The result to show until the reader evaluates the field. It is written
    // as it is, so it may hold RTF; an empty result shows "<Field>", or
    // nothing for a style reference. A result whose braces do not pair up, or
    // that ends in a lone backslash, is refused with okErrPropertyOutOfRange.
    virtual void Text(const std::string &value) = 0;
    virtual std::string Text() const = 0;
    virtual bool Emitted() const = 0;
    // The paragraph.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Capitalization(okFieldCapitalization value) = 0;
    virtual okFieldCapitalization Capitalization() const = 0;
    // A date and time picture such as "dd/MM/yyyy".
    virtual void DateTimePicture(const std::string &value) = 0;
    virtual std::string DateTimePicture() const = 0;
    virtual void NumberFormat(okFieldNumberFormat value) = 0;
    virtual okFieldNumberFormat NumberFormat() const = 0;
    // A number picture such as "0.00".
    virtual void NumberPicture(const std::string &value) = 0;
    virtual std::string NumberPicture() const = 0;

protected:
    ~Field() override;
};

} // namespace OutputKelo
