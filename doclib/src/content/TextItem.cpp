#include "content/TextItem.h"

#include "Document.h"
#include "RtfWriter.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/Paragraph.h"
#include "content/TextBorder.h"
#include "content/TextStyles.h"
#include "mdlLibrary.h"
#include "writers/EmitTextItem.h"

namespace OutputKelo {

TextItem::~TextItem() = default;

namespace Impl {

void TextItem::Attach(const std::string &text, bool raw) {
    if (raw)
        AddRawText(text);
    else
        AddText(text);
}

Impl::Paragraph &TextItem::OwnerParagraph() const {
    return static_cast<Impl::Paragraph &>(*mParent.Required());
}

void TextItem::AddSpecial(const std::string &special) {
    CheckNotEmitted();
    mText += ControlWordFragment(Kelo::ToLower(special));
}

void TextItem::AddText(const std::string &value) {
    CheckNotEmitted();
    mText += EscapeRtfText(value);
}

void TextItem::AddRawText(const std::string &value) {
    CheckNotEmitted();
    mText += value;
}

std::shared_ptr<OutputKelo::Background> TextItem::Background() { return PartOf(mBackground); }

std::shared_ptr<OutputKelo::TextBorder> TextItem::Border() { return PartOf(mBorder); }

std::shared_ptr<OutputKelo::FontFormat> TextItem::FontFormat() {
    if (!mFontFormat) {
        PartOf(mFontFormat);
        // The run starts equal to its paragraph, so that only what the client
        // changes afterwards is written for it.
        auto paragraph = std::static_pointer_cast<Impl::Paragraph>(mParent.Object());
        if (paragraph && paragraph->HasFontFormat())
            mFontFormat->CopyFrom(&paragraph->FontFormatPart());
    }
    return mFontFormat;
}

void TextItem::StyleName(const std::string &value) {
    CheckNotEmitted();
    ApplyStyleByName(Doc().TextStyleTable(), value, mStyleName, [this](const TextStyle &style) {
        // The run's font format is made first, as a copy of its paragraph's,
        // so that the style's format then takes its place whole.
        FontFormat();
        mFontFormat->CopyFrom(&style.FontFormatPart());
        PartOf(mBackground)->CopyFrom(&style.BackgroundPart());
        PartOf(mBorder)->CopyFrom(&style.BorderPart());
    });
}

void TextItem::WriteStart() { EmitTextItem(Doc(), *this); }

} // namespace Impl
} // namespace OutputKelo
