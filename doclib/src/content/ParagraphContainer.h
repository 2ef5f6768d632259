#pragma once

#include <memory>

#include "content/Element.h"
#include "content/Paragraph.h"
#include "content/Table.h"

namespace OutputKelo::Impl {

// An element whose content is a flow of paragraphs and table rows of its own
// (a header, a note, a shape's text box): it holds its current paragraph and row, finishes them
// before the next child and when it finishes itself. The class adds its
// writers.
template <class Public> class ParagraphContainer : public Element<Public> {
public:
    std::shared_ptr<OutputKelo::Paragraph> CurrentParagraph() const override {
        return mCurrentParagraph;
    }
    bool Emitted() const override { return this->IsEmitted(); }
    bool Finished() const override { return this->IsFinished(); }
    std::shared_ptr<OutputKelo::Table> CurrentTable() const override { return mCurrentTable; }
    std::shared_ptr<OutputKelo::Paragraph> AddParagraph() override {
        return this->AddChild(mCurrentParagraph);
    }
    std::shared_ptr<OutputKelo::Table> AddTable() override {
        if (mCurrentTable)
            mCurrentTable->RowFollows();
        return this->AddChild(mCurrentTable);
    }

protected:
    void FinishChildren() override {
        this->FinishCurrent(mCurrentParagraph);
        this->FinishCurrent(mCurrentTable);
    }

private:
    std::shared_ptr<Impl::Paragraph> mCurrentParagraph;
    std::shared_ptr<Impl::Table> mCurrentTable;
};

} // namespace OutputKelo::Impl
