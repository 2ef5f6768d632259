#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// One entry of the font table.
class OUTPUTKELO_API Font : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual std::string AltName() const = 0;
    virtual void AltName(const std::string &value) = 0;
    virtual void Family(okFontFamily value) = 0;
    virtual okFontFamily Family() const = 0;
    virtual std::string Name() const = 0;

protected:
    ~Font() override;
};

} // namespace OutputKelo
