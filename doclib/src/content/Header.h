#pragma once

#include "OutputKelo/Header.h"
#include "content/ParagraphContainer.h"

namespace OutputKelo::Impl {

// A header or footer: its group is opened at its first paragraph (or when it
// finishes empty) and closed when the section finishes it.
class Header final : public ParagraphContainer<OutputKelo::Header> {
public:
    ObjectKind Kind() const override { return ObjectKind::Header; }

    void Attach(okHeaderKind kind) { mKind = kind; }

    okHeaderKind HeaderKind() const { return mKind; }

private:
    void WriteStart() override;
    void WriteEnd() override;

    okHeaderKind mKind = okHeader;
};

} // namespace OutputKelo::Impl
