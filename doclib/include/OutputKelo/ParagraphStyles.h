#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class ParagraphStyle;

// The document's paragraph styles, in the order they were added. Styles can
// be added and changed only until the first section.
class OUTPUTKELO_API ParagraphStyles : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Adds a style; an empty name raises okErrZeroLengthName, a name already
    // present (in any letter case) the run-time error 457.
    virtual std::shared_ptr<ParagraphStyle> Add(const std::string &name) = 0;
    virtual std::int32_t Count() const = 0;
    // By 1-based position, or by name without regard to case; a missing one
    // raises okErrItemNotFound.
    virtual std::shared_ptr<ParagraphStyle> Items(std::int32_t position) const = 0;
    virtual std::shared_ptr<ParagraphStyle> Items(const std::string &name) const = 0;

protected:
    ~ParagraphStyles() override;
};

} // namespace OutputKelo
