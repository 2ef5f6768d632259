#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Background;
class Bookmark;
class Document;
class Field;
class FontFormat;
class Frame;
class Footnote;
class ParagraphBorders;
class ParagraphFormat;
class Shape;
class TabStops;
class TextItem;

// One paragraph: its formatting and what it contains (text runs, fields,
// bookmarks, notes, shapes), written in the order they were added. The formatting
// can change until the first child is added; children can be added until the
// container adds its next child or finishes.
class OUTPUTKELO_API Paragraph : public Object {
public:
    virtual std::shared_ptr<Bookmark> CurrentBookmark() const = 0;
    virtual std::shared_ptr<Field> CurrentField() const = 0;
    virtual std::shared_ptr<Footnote> CurrentFootnote() const = 0;
    virtual std::shared_ptr<Shape> CurrentShape() const = 0;
    virtual std::shared_ptr<TextItem> CurrentTextItem() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    // The container: a section, a header, a note, a cell or a shape.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Created on first read.
    virtual std::shared_ptr<OutputKelo::Background> Background() = 0;
    // Created on first read.
    virtual std::shared_ptr<ParagraphBorders> Borders() = 0;
    // The paragraph's base character format, created on first read.
    virtual std::shared_ptr<OutputKelo::FontFormat> FontFormat() = 0;
    virtual std::shared_ptr<ParagraphFormat> Format() const = 0;
    // The paragraph's position on the page, created on first read; a
    // paragraph in a cell takes its row's frame instead.
    virtual std::shared_ptr<OutputKelo::Frame> Frame() = 0;
    // A mark of a bookmark: its start, or its end when isStart is false.
    virtual std::shared_ptr<Bookmark> AddBookmark(const std::string &name, bool isStart = true) = 0;
    virtual std::shared_ptr<Field> AddField(const std::string &code = {},
                                            const std::string &text = {}) = 0;
    // A footnote, or an endnote when isEndnote is true; a paragraph in a
    // shape's text box, at any depth, cannot hold one (run-time error 5).
    virtual std::shared_ptr<Footnote> AddFootnote(bool isEndnote = false) = 0;
    // A drawing object anchored here; a paragraph in a shape's text box, at
    // any depth, cannot hold one (okErrShapesCantContainShapes).
    virtual std::shared_ptr<Shape> AddShape(okShapeKind kind) = 0;
    // Adds a run of text; the text is escaped for the output unless raw is true,
    // in which case it must already be RTF.
    virtual std::shared_ptr<TextItem> AddTextItem(const std::string &text = {},
                                                  bool raw = false) = 0;
    // Applies the named paragraph style: copies its formatting into the
    // paragraph's own parts and keeps the style's name. An empty name keeps
    // the formatting copied before; a missing style raises okErrItemNotFound.
    virtual void StyleName(const std::string &value) = 0;
    virtual std::string StyleName() const = 0;
    // Created on first read.
    virtual std::shared_ptr<OutputKelo::TabStops> TabStops() = 0;

protected:
    ~Paragraph() override;
};

} // namespace OutputKelo
