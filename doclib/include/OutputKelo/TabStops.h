#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class TabStop;

// All tab stops of a paragraph, in the order they were added; nothing sorts
// or merges them. They can change until the paragraph has written its start.
class OUTPUTKELO_API TabStops : public Object {
public:
    // The paragraph.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // A stop at position (a length in the unit of ScaleMode); a leader of 0
    // means none. A position beyond 32767 twips raises the overflow error 6
    // and adds nothing.
    virtual std::shared_ptr<TabStop> Add(double position, okTabAlign align = okTabLeft,
                                         okTabLeader leader = static_cast<okTabLeader>(0)) = 0;
    virtual void Clear() = 0;
    virtual std::int32_t Count() const = 0;
    // The stop at a position from 1; another index raises the run-time error 9.
    virtual std::shared_ptr<TabStop> Items(std::int32_t index) const = 0;

protected:
    ~TabStops() override;
};

} // namespace OutputKelo
