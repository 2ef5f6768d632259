#pragma once

#include <memory>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class Paragraph;
class Table;

// A footnote or endnote anchored where it was added in its paragraph: the
// paragraphs and table rows of the note's text. No reference mark is written
// for it; a client that wants one adds the special character
// Special::Footnote() to a run first. Content can be added until its
// paragraph adds its next child or finishes.
class OUTPUTKELO_API Footnote : public Object {
public:
    virtual std::shared_ptr<Paragraph> CurrentParagraph() const = 0;
    virtual std::shared_ptr<Table> CurrentTable() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    // The paragraph.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual bool IsEndnote() const = 0;
    virtual std::shared_ptr<Paragraph> AddParagraph() = 0;
    // Closes the current paragraph or row and starts a new table row.
    virtual std::shared_ptr<Table> AddTable() = 0;

protected:
    ~Footnote() override;
};

} // namespace OutputKelo
