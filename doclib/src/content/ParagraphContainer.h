#pragma once

#include <memory>

#include "content/Element.h"
#include "content/Paragraph.h"

namespace OutputKelo::Impl {

// An element whose content is a flow of paragraphs of its own (a header, a
// note): it holds its current paragraph, finishes it before the next one and
// when it finishes itself. The class adds its writers.
template <class Public> class ParagraphContainer : public Element<Public> {
public:
    std::shared_ptr<OutputKelo::Paragraph> CurrentParagraph() const override {
        return mCurrentParagraph;
    }
    bool Emitted() const override { return this->IsEmitted(); }
    bool Finished() const override { return this->IsFinished(); }
    std::shared_ptr<OutputKelo::Paragraph> AddParagraph() override {
        return this->AddChild(mCurrentParagraph);
    }

protected:
    void FinishChildren() override { this->FinishCurrent(mCurrentParagraph); }

private:
    std::shared_ptr<Impl::Paragraph> mCurrentParagraph;
};

} // namespace OutputKelo::Impl
