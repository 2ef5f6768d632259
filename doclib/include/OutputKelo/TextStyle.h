#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Background;
class Document;
class FontFormat;
class TextBorder;

// A reusable style defining the properties of a TextItem. A run that applies
// it, or a style based on it, takes a copy of its formatting at that moment.
class OUTPUTKELO_API TextStyle : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Copies the named text style's formatting into this one and keeps its
    // name; an empty name keeps the formatting copied before.
    virtual void BasedOn(const std::string &value) = 0;
    virtual std::string BasedOn() const = 0;
    virtual std::shared_ptr<TextBorder> Border() const = 0;
    virtual std::shared_ptr<OutputKelo::FontFormat> FontFormat() const = 0;
    virtual std::string Name() const = 0;
    virtual std::shared_ptr<OutputKelo::Background> Background() const = 0;

protected:
    ~TextStyle() override;
};

} // namespace OutputKelo
