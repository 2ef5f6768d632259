#pragma once

#include <cstdint>

#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// What the six parts of a shape share: they are frozen once their shape is
// written, and the document's own parts, which stand in for a part a shape
// never created, never refuse.
template <class Public> class ShapePart : public Content<Public> {
public:
    ObjectKind Kind() const override { return ObjectKind::ShapePart; }

protected:
    void CheckNotEmitted() const override { this->CheckFormatOwner({ObjectKind::Shape}); }

    // A length kept as 32-bit twips.
    void SetLength32(std::int32_t &field, double value) {
        CheckNotEmitted();
        field = this->Doc().ToTwips(value);
    }
    double GetLength32(std::int32_t twips) const { return this->Doc().FromTwips(twips); }
};

} // namespace OutputKelo::Impl
