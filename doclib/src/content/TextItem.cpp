#include "content/TextItem.h"

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/Paragraph.h"
#include "content/TextBorder.h"
#include "mdlLibrary.h"
#include "writers/EmitTextItem.h"

namespace OutputKelo {

TextItem::~TextItem() = default;

namespace Impl {

void TextItem::Attach(const std::shared_ptr<Impl::Document> &document,
                      const std::shared_ptr<Impl::Paragraph> &paragraph, const std::string &text,
                      bool raw) {
    BindLinks(document, paragraph);
    if (raw)
        AddRawText(text);
    else
        AddText(text);
}

void TextItem::CheckNotEmitted() const {
    if (mEmitted)
        RaiseTargetEmitted("TextItem");
}

Impl::Paragraph &TextItem::OwnerParagraph() const {
    return static_cast<Impl::Paragraph &>(*mParent.Required());
}

void TextItem::AddSpecial(const std::string &special) {
    CheckNotEmitted();
    std::string word = Kelo::ToLower(special);
    if (word.empty() || word.front() != '\\')
        word.insert(word.begin(), '\\');
    mText += word;
    mText += ' ';
}

void TextItem::AddText(const std::string &value) {
    CheckNotEmitted();
    mText += EscapeRtfText(value);
}

void TextItem::AddRawText(const std::string &value) {
    CheckNotEmitted();
    mText += value;
}

OutputKelo::Background *TextItem::Background() {
    if (!mBackground) {
        auto part = std::make_shared<Impl::Background>();
        part->Attach(mDocument.Required(), SharedFrom(this));
        mBackground = part;
    }
    return mBackground.get();
}

OutputKelo::TextBorder *TextItem::Border() {
    if (!mBorder) {
        auto part = std::make_shared<Impl::TextBorder>();
        part->Attach(mDocument.Required(), SharedFrom(this));
        mBorder = part;
    }
    return mBorder.get();
}

OutputKelo::FontFormat *TextItem::FontFormat() {
    if (!mFontFormat) {
        auto part = std::make_shared<Impl::FontFormat>();
        part->Attach(mDocument.Required(), SharedFrom(this));
        // The run starts equal to its paragraph, so that only what the client
        // changes afterwards is written for it.
        Impl::Paragraph &paragraph = OwnerParagraph();
        if (paragraph.HasFontFormat())
            part->CopyFrom(&paragraph.FontFormatPart());
        mFontFormat = part;
    }
    return mFontFormat.get();
}

void TextItem::Emit() {
    if (mEmitted)
        return;
    EmitTextItem(Doc(), *this);
    mEmitted = true;
}

} // namespace Impl
} // namespace OutputKelo
