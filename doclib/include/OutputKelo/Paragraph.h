#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Background;
class Document;
class FontFormat;
class Frame;
class ParagraphFormat;
class TextItem;

// One paragraph: its formatting and the text runs it contains. The formatting
// can change until the first run is added; runs can be added until the
// container adds its next child or finishes.
class OUTPUTKELO_API Paragraph : public Object {
public:
    virtual std::shared_ptr<TextItem> CurrentTextItem() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    // The container: a section or a cell.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Created on first read.
    virtual std::shared_ptr<OutputKelo::Background> Background() = 0;
    // The paragraph's base character format, created on first read.
    virtual std::shared_ptr<OutputKelo::FontFormat> FontFormat() = 0;
    virtual std::shared_ptr<ParagraphFormat> Format() const = 0;
    // The paragraph's position on the page, created on first read; a
    // paragraph in a cell takes its row's frame instead.
    virtual std::shared_ptr<OutputKelo::Frame> Frame() = 0;
    // Adds a run of text; the text is escaped for the output unless raw is true,
    // in which case it must already be RTF.
    virtual std::shared_ptr<TextItem> AddTextItem(const std::string &text = {},
                                                  bool raw = false) = 0;

protected:
    ~Paragraph() override;
};

} // namespace OutputKelo
