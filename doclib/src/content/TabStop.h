#pragma once

#include <cstdint>

#include "OutputKelo/TabStop.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// One tab stop, fixed when added; its owner is the paragraph.
class TabStop final : public Content<OutputKelo::TabStop> {
public:
    ObjectKind Kind() const override { return ObjectKind::TabStop; }

    void Attach(std::int16_t twips, okTabAlign align, okTabLeader leader) {
        mPosition = twips;
        mAlign = align;
        mLeader = leader;
    }

    okTabAlign Align() const override { return mAlign; }
    okTabLeader Leader() const override { return mLeader; }
    double Position() const override { return GetLength(mPosition); }

    std::int16_t Twips() const { return mPosition; }

private:
    // Nothing of a stop changes.
    void CheckNotEmitted() const override {}

    std::int16_t mPosition = 0;
    okTabAlign mAlign = okTabLeft;
    okTabLeader mLeader = okTabLeaderNone;
};

} // namespace OutputKelo::Impl
