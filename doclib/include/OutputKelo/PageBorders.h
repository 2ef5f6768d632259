#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class PageBorder;

// The four page borders of a section and the options they share. Frozen once
// the section has written its start.
class OUTPUTKELO_API PageBorders : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual std::int32_t Count() const = 0;
    // True: measured from the text; False: from the edge of the page.
    virtual void FromText(bool value) = 0;
    virtual bool FromText() const = 0;
    // The border of one side; another index raises the run-time error 9.
    virtual std::shared_ptr<PageBorder> Items(okPageBorder index) const = 0;
    virtual void Location(okPageBorderLocation value) = 0;
    virtual okPageBorderLocation Location() const = 0;

protected:
    ~PageBorders() override;
};

} // namespace OutputKelo
