#pragma once

#include <memory>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// One explicit column of a section: its width and the space to the next one.
class OUTPUTKELO_API Column : public Object {
public:
    // The section.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Spacing(double value) = 0;
    virtual double Spacing() const = 0;
    virtual void Width(double value) = 0;
    virtual double Width() const = 0;

protected:
    ~Column() override;
};

} // namespace OutputKelo
