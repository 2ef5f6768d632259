#pragma once

#include <memory>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class Paragraph;
class Table;

// A header or footer of a section, of one of the kinds of okHeaderKind: the
// paragraphs and table rows the pages of the section repeat. Content can be
// added until the section adds its next child or finishes.
class OUTPUTKELO_API Header : public Object {
public:
    virtual std::shared_ptr<Paragraph> CurrentParagraph() const = 0;
    virtual std::shared_ptr<Table> CurrentTable() const = 0;
    // The header's group has been opened; paragraphs may still be added.
    virtual bool Emitted() const = 0;
    // The group has been closed; nothing more may be added.
    virtual bool Finished() const = 0;
    // The section.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual std::shared_ptr<Paragraph> AddParagraph() = 0;
    // Closes the current paragraph or row and starts a new table row.
    virtual std::shared_ptr<Table> AddTable() = 0;

protected:
    ~Header() override;
};

} // namespace OutputKelo
