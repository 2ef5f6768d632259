#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"
#include "Variant.h"

namespace OutputKelo {

class Document;
class Property;

// The document's information: the twelve built-in properties ("Title",
// "Subject", "Author", "Keywords", "Comments", "Create Time", "Revision Time",
// "Version", "Manager", "Company", "Category", "Hyperlink Base"), then the
// custom ones in the order they were added. They can change only until the
// first section.
class OUTPUTKELO_API Properties : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Adds a custom property. Any name is taken, the empty one included, and
    // any data type; a name already present (in any letter case, built-in
    // names included) raises the run-time error 457. A value left out is
    // stored as Empty.
    virtual std::shared_ptr<Property> Add(const std::string &name, okPropertyDataType dataType,
                                          const Kelo::Variant &value = {}) = 0;
    virtual std::int32_t Count() const = 0;
    // By 1-based position (missing: run-time error 9) or by name without
    // regard to case (missing: run-time error 5).
    virtual std::shared_ptr<Property> Items(std::int32_t position) const = 0;
    virtual std::shared_ptr<Property> Items(const std::string &name) const = 0;

protected:
    ~Properties() override;
};

} // namespace OutputKelo
