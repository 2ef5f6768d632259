#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// One tab stop; it does not change once added.
class OUTPUTKELO_API TabStop : public Object {
public:
    // The paragraph, not the collection.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual okTabAlign Align() const = 0;
    virtual okTabLeader Leader() const = 0;
    // A length in the unit of ScaleMode.
    virtual double Position() const = 0;

protected:
    ~TabStop() override;
};

} // namespace OutputKelo
