#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class ListLevel;

// One numbered or bulleted list with its nine levels.
class OUTPUTKELO_API List : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // Level 1 to 9; another index raises the run-time error 9.
    virtual std::shared_ptr<ListLevel> Levels(std::int32_t index) const = 0;
    virtual std::string Name() const = 0;

protected:
    ~List() override;
};

} // namespace OutputKelo
