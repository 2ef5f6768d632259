#pragma once

#include <memory>

#include "OutputKelo/Header.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

class Paragraph;

// A header or footer: its group is opened at its first paragraph (or when it
// finishes empty) and closed when the section finishes it.
class Header final : public Element<OutputKelo::Header> {
public:
    ObjectKind Kind() const override { return ObjectKind::Header; }

    void Attach(okHeaderKind kind) { mKind = kind; }

    std::shared_ptr<OutputKelo::Paragraph> CurrentParagraph() const override;
    bool Emitted() const override { return IsEmitted(); }
    bool Finished() const override { return IsFinished(); }
    std::shared_ptr<OutputKelo::Paragraph> AddParagraph() override;

    okHeaderKind HeaderKind() const { return mKind; }

private:
    void WriteStart() override;
    void WriteEnd() override;
    void FinishChildren() override;

    okHeaderKind mKind = okHeader;
    std::shared_ptr<Impl::Paragraph> mCurrentParagraph;
};

} // namespace OutputKelo::Impl
