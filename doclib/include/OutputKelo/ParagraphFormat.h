#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// The paragraph-level formatting of a paragraph, and its place in a list. Indents are lengths; the
// spacings are points and the line-spacing multiple is lines, in every scale
// mode.
class OUTPUTKELO_API ParagraphFormat : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // 0 means no outline level; 1 to 9.
    virtual std::uint8_t OutlineLevel() const = 0;
    virtual void OutlineLevel(std::uint8_t value) = 0;
    virtual void Align(okParagraphAlign value) = 0;
    virtual okParagraphAlign Align() const = 0;
    // The level within the list, 1 to 9.
    virtual void ListLevel(std::uint8_t value) = 0;
    virtual std::uint8_t ListLevel() const = 0;
    // The list whose numbering the paragraph takes part in: empty, or the name
    // of a list of Lists (kept as the list spells it). A name no list has
    // raises okErrItemNotFound and keeps the old value.
    virtual void ListName(const std::string &value) = 0;
    virtual std::string ListName() const = 0;
    // A second list whose level formatting the number takes; empty for the
    // list's own.
    virtual void ListFormatName(const std::string &value) = 0;
    virtual std::string ListFormatName() const = 0;
    virtual void SuppressHyphen(bool value) = 0;
    virtual bool SuppressHyphen() const = 0;
    virtual void IndentFirst(double value) = 0;
    virtual double IndentFirst() const = 0;
    virtual void IndentLeft(double value) = 0;
    virtual double IndentLeft() const = 0;
    virtual void IndentRight(double value) = 0;
    virtual double IndentRight() const = 0;
    virtual void KeepIntact(bool value) = 0;
    virtual bool KeepIntact() const = 0;
    virtual void KeepWithNext(bool value) = 0;
    virtual bool KeepWithNext() const = 0;
    virtual void LineSpacingDistance(double value) = 0;
    virtual double LineSpacingDistance() const = 0;
    virtual void LineSpacingMultiple(double value) = 0;
    virtual double LineSpacingMultiple() const = 0;
    virtual void LineSpacingStyle(okLineSpacingStyle value) = 0;
    virtual okLineSpacingStyle LineSpacingStyle() const = 0;
    virtual void NoLineNumbering(bool value) = 0;
    virtual bool NoLineNumbering() const = 0;
    virtual void PageBreakBefore(bool value) = 0;
    virtual bool PageBreakBefore() const = 0;
    virtual void SpaceAfter(double value) = 0;
    virtual double SpaceAfter() const = 0;
    virtual void SpaceBefore(double value) = 0;
    virtual double SpaceBefore() const = 0;
    virtual void WidowOrphanControl(bool value) = 0;
    virtual bool WidowOrphanControl() const = 0;

protected:
    ~ParagraphFormat() override;
};

} // namespace OutputKelo
