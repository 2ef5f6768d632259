#include "content/Paragraph.h"

#include "Document.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/ParagraphFormat.h"
#include "content/TextItem.h"
#include "writers/EmitParagraph.h"

namespace OutputKelo {

Paragraph::~Paragraph() = default;

namespace Impl {

void Paragraph::Attach(const std::shared_ptr<Impl::Document> &document,
                       const std::shared_ptr<ContentObject> &container) {
    BindLinks(document, container);
    mFormat = std::make_shared<Impl::ParagraphFormat>();
    mFormat->Attach(document, SharedFrom(this));
}

OutputKelo::TextItem *Paragraph::CurrentTextItem() const { return mCurrentTextItem.get(); }

OutputKelo::Background *Paragraph::Background() {
    if (!mBackground) {
        auto part = std::make_shared<Impl::Background>();
        part->Attach(mDocument.Required(), SharedFrom(this));
        mBackground = part;
    }
    return mBackground.get();
}

OutputKelo::FontFormat *Paragraph::FontFormat() {
    if (!mFontFormat) {
        auto part = std::make_shared<Impl::FontFormat>();
        part->Attach(mDocument.Required(), SharedFrom(this));
        mFontFormat = part;
    }
    return mFontFormat.get();
}

OutputKelo::ParagraphFormat *Paragraph::Format() const { return mFormat.get(); }

void Paragraph::Emit() {
    if (mEmitted)
        return;
    EmitParagraph(Doc(), *this);
    mEmitted = true;
}

void Paragraph::FinishChildren() {
    if (mCurrentTextItem)
        mCurrentTextItem->Emit();
}

void Paragraph::Finish() {
    if (mFinished)
        return;
    Emit();
    FinishChildren();
    mFinished = true;
}

// The steps every add member takes before it creates its child.
void Paragraph::AddStarted() {
    if (mFinished)
        RaiseTargetEmitted("Paragraph");
    Emit();
    FinishChildren();
}

OutputKelo::TextItem *Paragraph::AddTextItem(const std::string &text, bool raw) {
    AddStarted();
    auto item = std::make_shared<Impl::TextItem>();
    item->Attach(mDocument.Required(), SharedFrom(this), text, raw);
    mChildren.push_back(item);
    mCurrentTextItem = item;
    return item.get();
}

} // namespace Impl
} // namespace OutputKelo
