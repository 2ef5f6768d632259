#pragma once

#include "OutputKelo/Footnote.h"
#include "content/ParagraphContainer.h"

namespace OutputKelo::Impl {

// A footnote or endnote: its group is opened at its first paragraph (or when
// it finishes empty), where it stands in its paragraph, and closed when the
// paragraph finishes it.
class Footnote final : public ParagraphContainer<OutputKelo::Footnote> {
public:
    ObjectKind Kind() const override { return ObjectKind::Footnote; }

    void Attach(bool isEndnote) { mIsEndnote = isEndnote; }

    bool IsEndnote() const override { return mIsEndnote; }

private:
    void WriteStart() override;
    void WriteEnd() override;

    bool mIsEndnote = false;
};

} // namespace OutputKelo::Impl
