#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class TextStyle;

// All text styles in the document, in the order they were added. Styles can
// be added and changed only until the first section.
class OUTPUTKELO_API TextStyles : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Adds a style; an empty name raises okErrZeroLengthName, a name already
    // present (in any letter case) the run-time error 457.
    virtual std::shared_ptr<TextStyle> Add(const std::string &name) = 0;
    virtual std::int32_t Count() const = 0;
    // By 1-based position, or by name without regard to case; a missing one
    // raises okErrItemNotFound.
    virtual std::shared_ptr<TextStyle> Items(std::int32_t position) const = 0;
    virtual std::shared_ptr<TextStyle> Items(const std::string &name) const = 0;

protected:
    ~TextStyles() override;
};

} // namespace OutputKelo
