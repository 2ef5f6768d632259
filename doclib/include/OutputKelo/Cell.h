#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Background;
class CellBorders;
class Document;
class Paragraph;

// One cell of a table row: its width, merging, alignment, text direction,
// shading and borders, and the paragraphs it holds. Its settings can change
// until its first paragraph is added or the row moves on to its next cell.
class OUTPUTKELO_API Cell : public Object {
public:
    virtual std::shared_ptr<Paragraph> CurrentParagraph() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    // 0 until set: the text runs the normal way.
    virtual void Orientation(okCellOrientation value) = 0;
    virtual okCellOrientation Orientation() const = 0;
    // The table row.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Created on first read.
    virtual std::shared_ptr<OutputKelo::Background> Background() = 0;
    // Created on first read.
    virtual std::shared_ptr<CellBorders> Borders() = 0;
    virtual void Merge(okCellMerge value) = 0;
    virtual okCellMerge Merge() const = 0;
    // Writes the cell's definition when needed, closes the current paragraph
    // and starts a new one.
    virtual std::shared_ptr<Paragraph> AddParagraph() = 0;
    virtual void VerticalAlign(okCellVerticalAlign value) = 0;
    virtual okCellVerticalAlign VerticalAlign() const = 0;
    // More than nothing; refused with okErrPropertyOutOfRange where the
    // row's cells would end beyond 32,767 twips (about 22.75 inches).
    virtual void Width(double value) = 0;
    virtual double Width() const = 0;

protected:
    ~Cell() override;
};

} // namespace OutputKelo
