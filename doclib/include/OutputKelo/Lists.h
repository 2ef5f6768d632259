#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class List;

// The document's numbered and bulleted lists, in the order they were added.
// Lists and their levels can change until the document is finished: the list
// tables are written last.
class OUTPUTKELO_API Lists : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Adds a list; an empty name raises okErrZeroLengthName, a name already
    // present (in any letter case) the run-time error 457.
    virtual std::shared_ptr<List> Add(const std::string &name) = 0;
    virtual std::int32_t Count() const = 0;
    // By 1-based position, or by name without regard to case; a missing one
    // raises okErrItemNotFound.
    virtual std::shared_ptr<List> Items(std::int32_t position) const = 0;
    virtual std::shared_ptr<List> Items(const std::string &name) const = 0;

protected:
    ~Lists() override;
};

} // namespace OutputKelo
