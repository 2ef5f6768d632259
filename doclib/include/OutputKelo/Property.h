#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"
#include "Variant.h"

namespace OutputKelo {

class Document;

// One document property. Its value is kept as given and converted to its
// data type only when the document writes it.
class OUTPUTKELO_API Property : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // The bookmark whose text gives the value; empty for none.
    virtual void Bookmark(const std::string &value) = 0;
    virtual std::string Bookmark() const = 0;
    virtual bool BuiltIn() const = 0;
    virtual okPropertyDataType DataType() const = 0;
    virtual std::string Name() const = 0;
    virtual void Value(const Kelo::Variant &value) = 0;
    virtual Kelo::Variant Value() const = 0;

protected:
    ~Property() override;
};

} // namespace OutputKelo
