#include "content/TextItem.h"

#include <string_view>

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

namespace {

// Whether the text needs a blank to end it: it ends in a control word (a
// backslash, letters and an optional number) or in a backslash still waiting
// for its character. A control symbol such as \~ or \'e9 ends by itself, and
// a blank after it would show as a space.
bool NeedsDelimiter(std::string_view text) {
    std::size_t end = text.size();
    std::size_t slashes = 0;
    while (slashes < end && text[end - 1 - slashes] == '\\')
        ++slashes;
    if (slashes > 0)
        return slashes % 2 == 1;
    while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9')
        --end;
    if (end > 0 && text[end - 1] == '-')
        --end;
    std::size_t letters = end;
    while (letters > 0 && text[letters - 1] >= 'a' && text[letters - 1] <= 'z')
        --letters;
    return letters < end && letters > 0 && text[letters - 1] == '\\';
}

} // namespace

void TextItem::AddSpecial(const std::string &special) {
    CheckNotEmitted();
    std::string word = Kelo::ToLower(special);
    if (word.empty() || word.front() != '\\')
        word.insert(word.begin(), '\\');
    // A backslash alone names nothing and would make the file unreadable.
    if (word == "\\")
        return;
    mText += word;
    if (NeedsDelimiter(word))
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
