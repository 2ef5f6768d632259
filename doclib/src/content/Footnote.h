#pragma once

#include <memory>

#include "OutputKelo/Footnote.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

class Paragraph;

// A footnote or endnote: its group is opened at its first paragraph (or when
// it finishes empty), where it stands in its paragraph, and closed when the
// paragraph finishes it.
class Footnote final : public Element<OutputKelo::Footnote> {
public:
    ObjectKind Kind() const override { return ObjectKind::Footnote; }

    void Attach(bool isEndnote) { mIsEndnote = isEndnote; }

    std::shared_ptr<OutputKelo::Paragraph> CurrentParagraph() const override;
    bool Emitted() const override { return IsEmitted(); }
    bool Finished() const override { return IsFinished(); }
    bool IsEndnote() const override { return mIsEndnote; }
    std::shared_ptr<OutputKelo::Paragraph> AddParagraph() override;

private:
    void WriteStart() override;
    void WriteEnd() override;
    void FinishChildren() override;

    bool mIsEndnote = false;
    std::shared_ptr<Impl::Paragraph> mCurrentParagraph;
};

} // namespace OutputKelo::Impl
