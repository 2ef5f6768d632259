#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Columns;
class Document;
class Header;
class PageBorders;
class Paragraph;
class Table;

// One section: the page set-up of a run of pages and the stream of headers,
// footers, paragraphs and table rows it contains. Its settings can change
// until its first child is added; content can be added until the next section
// starts or the document finishes.
class OUTPUTKELO_API Section : public Object {
public:
    virtual std::shared_ptr<Header> CurrentHeader() const = 0;
    virtual std::shared_ptr<Paragraph> CurrentParagraph() const = 0;
    virtual std::shared_ptr<Table> CurrentTable() const = 0;
    // The document that owns the section.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    virtual double MarginTop() const = 0;
    virtual void MarginTop(double value) = 0;
    virtual double MarginLeft() const = 0;
    virtual void MarginLeft(double value) = 0;
    virtual double MarginRight() const = 0;
    virtual void MarginRight(double value) = 0;
    virtual double MarginBottom() const = 0;
    virtual void MarginBottom(double value) = 0;
    virtual std::shared_ptr<OutputKelo::PageBorders> PageBorders() const = 0;
    virtual void Break(okSectionBreak value) = 0;
    virtual okSectionBreak Break() const = 0;
    virtual std::shared_ptr<OutputKelo::Columns> Columns() const = 0;
    virtual void FooterY(double value) = 0;
    virtual double FooterY() const = 0;
    virtual void Gutter(double value) = 0;
    virtual double Gutter() const = 0;
    virtual void HeaderY(double value) = 0;
    virtual double HeaderY() const = 0;
    virtual void LineNumberingInterval(std::int16_t value) = 0;
    virtual std::int16_t LineNumberingInterval() const = 0;
    virtual void LineNumberingRestart(okLineNumberingRestart value) = 0;
    virtual okLineNumberingRestart LineNumberingRestart() const = 0;
    // Kept in 16 bits: a value beyond -32768..32767 raises the overflow error 6.
    virtual void LineNumberingStart(std::int32_t value) = 0;
    virtual std::int32_t LineNumberingStart() const = 0;
    virtual void LineNumberingVisible(bool value) = 0;
    virtual bool LineNumberingVisible() const = 0;
    virtual void LineNumberingX(double value) = 0;
    virtual double LineNumberingX() const = 0;
    // A changed orientation exchanges the page width and height.
    virtual void Orientation(okOrientation value) = 0;
    virtual okOrientation Orientation() const = 0;
    virtual void PageHeight(double value) = 0;
    virtual double PageHeight() const = 0;
    virtual void PageNumberingFormat(okPageNumberingFormat value) = 0;
    virtual okPageNumberingFormat PageNumberingFormat() const = 0;
    virtual void PageNumberingRestart(okPageNumberingRestart value) = 0;
    virtual okPageNumberingRestart PageNumberingRestart() const = 0;
    virtual void PageNumberingStart(std::int32_t value) = 0;
    virtual std::int32_t PageNumberingStart() const = 0;
    virtual void PageWidth(double value) = 0;
    virtual double PageWidth() const = 0;
    virtual void PaperBin(std::int16_t value) = 0;
    virtual std::int16_t PaperBin() const = 0;
    virtual void PaperBinFirst(std::int16_t value) = 0;
    virtual std::int16_t PaperBinFirst() const = 0;
    // Writes the section's start when needed, closes the current paragraph and
    // starts a new one.
    virtual std::shared_ptr<Paragraph> AddParagraph() = 0;
    // Writes the section's start when needed, closes the current paragraph or
    // row and starts a new table row.
    virtual std::shared_ptr<Table> AddTable() = 0;
    // Writes the section's start when needed (also when the kind is then
    // refused), closes the current child and starts a header or footer of
    // the kind. With facing pages the left and right kinds are allowed, else
    // okHeader and okFooter; the first-page kinds need TitlePage. A kind
    // refused so raises okErrInvalidHeaderKind, a kind outside 1 to 8 the
    // run-time error 9, a kind the section has already okErrHeaderExists.
    virtual std::shared_ptr<Header> AddHeader(okHeaderKind kind) = 0;
    virtual void TitlePage(bool value) = 0;
    virtual bool TitlePage() const = 0;
    virtual void VerticalAlign(okVerticalAlign value) = 0;
    virtual okVerticalAlign VerticalAlign() const = 0;

protected:
    ~Section() override;
};

} // namespace OutputKelo
