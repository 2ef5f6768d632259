#pragma once

#include <memory>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class Paragraph;

// A footnote or endnote anchored where it was added in its paragraph: the
// paragraphs of the note's text. No reference mark is written for it; a
// client that wants one adds the special character Special::Footnote() to a
// run first. Paragraphs can be added until its paragraph adds its next child
// or finishes.
class OUTPUTKELO_API Footnote : public Object {
public:
    virtual std::shared_ptr<Paragraph> CurrentParagraph() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    // The paragraph.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual bool IsEndnote() const = 0;
    virtual std::shared_ptr<Paragraph> AddParagraph() = 0;

protected:
    ~Footnote() override;
};

} // namespace OutputKelo
