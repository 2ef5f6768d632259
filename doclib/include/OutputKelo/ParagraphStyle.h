#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Background;
class Document;
class FontFormat;
class ParagraphBorders;
class ParagraphFormat;
class TabStops;

// A named paragraph style. A paragraph that applies it, or a style based on
// it, takes a copy of its formatting at that moment; later changes to the
// style reach neither.
class OUTPUTKELO_API ParagraphStyle : public Object {
public:
    // Copies the named style's formatting into this one and keeps its name;
    // an empty name keeps the formatting copied before.
    virtual void BasedOn(const std::string &value) = 0;
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual std::string BasedOn() const = 0;
    virtual std::shared_ptr<ParagraphBorders> Borders() const = 0;
    virtual std::shared_ptr<OutputKelo::FontFormat> FontFormat() const = 0;
    virtual std::string Name() const = 0;
    // The style of the paragraph that follows; only the name is kept.
    virtual void NextStyle(const std::string &value) = 0;
    virtual std::string NextStyle() const = 0;
    virtual std::shared_ptr<OutputKelo::Background> Background() const = 0;
    virtual std::shared_ptr<ParagraphFormat> Format() const = 0;
    // Applying the style replaces a paragraph's tab stops with copies of
    // these; the style sheet does not hold them.
    virtual std::shared_ptr<OutputKelo::TabStops> TabStops() const = 0;

protected:
    ~ParagraphStyle() override;
};

} // namespace OutputKelo
