#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class ParagraphBorder;

// The six border lines of a paragraph. A side exists once it is first read,
// and only a side whose style is not okBSNone is written.
class OUTPUTKELO_API ParagraphBorders : public Object {
public:
    // The paragraph.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Always 6.
    virtual std::int32_t Count() const = 0;
    // The border of one side, created on first read; another index raises
    // the run-time error 9.
    virtual std::shared_ptr<ParagraphBorder> Items(okParagraphBorder index) = 0;

protected:
    ~ParagraphBorders() override;
};

} // namespace OutputKelo
