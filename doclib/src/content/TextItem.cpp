#include "content/TextItem.h"

#include "RtfWriter.h"
#include "Text.h"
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

void TextItem::WriteStart() { EmitTextItem(Doc(), *this); }

} // namespace Impl
} // namespace OutputKelo
