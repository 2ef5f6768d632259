#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Background;
class Document;
class FontFormat;
class TextBorder;

// A piece of text in a paragraph. It collects an RTF fragment and is written
// whole when its paragraph adds its next child or finishes; after that every
// change raises okErrTargetEmitted.
class OUTPUTKELO_API TextItem : public Object {
public:
    virtual bool Emitted() const = 0;
    // The paragraph.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Appends a control word: "Tab" appends "\tab " (lower case, a backslash in
    // front, one blank after), or a control symbol ("~", "\'e9"). Anything
    // else is refused with okErrPropertyOutOfRange.
    virtual void AddSpecial(const std::string &special) = 0;
    // Appends plain text, escaped for the output.
    virtual void AddText(const std::string &value) = 0;
    virtual std::shared_ptr<OutputKelo::Background> Background() = 0;
    virtual std::shared_ptr<TextBorder> Border() = 0;
    // Created on first read, as a copy of the paragraph's format when the
    // paragraph has one.
    virtual std::shared_ptr<OutputKelo::FontFormat> FontFormat() = 0;
    // Appends text that is already RTF, unchanged. Text whose braces do not
    // pair up, or that ends in a lone backslash, is refused with
    // okErrPropertyOutOfRange.
    virtual void AddRawText(const std::string &value) = 0;
    // Applies the named text style: copies its character format, shading and
    // border into the run's own parts and keeps the style's name. An empty
    // name keeps the formatting copied before; a missing style raises
    // okErrItemNotFound.
    virtual void StyleName(const std::string &value) = 0;
    virtual std::string StyleName() const = 0;
    // The fragment built so far.
    virtual std::string Text() const = 0;

protected:
    ~TextItem() override;
};

} // namespace OutputKelo
