#include "content/TextItem.h"

#include "LibraryErrors.h"
#include "LibraryRoutines.h"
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

void TextItem::Renew(const std::string &text, bool raw) {
    Restart();
    ForgetStyleAndParts();
    mText.clear();
    Attach(text, raw);
}

void TextItem::AddSpecial(const std::string &special) {
    CheckNotEmitted();
    std::string word = Kelo::ToLower(special);
    // A special that names nothing adds nothing; anything else must be one
    // word or symbol, so that it cannot end the run's group or swallow text.
    // A backslash alone is neither: it would take the next character along.
    if (!word.empty() && !IsControlWordOrSymbol(word))
        RaiseLibraryError(okErrPropertyOutOfRange, {"TextItem.AddSpecial"});
    mText += ControlWordFragment(word);
}

void TextItem::AddText(const std::string &value) {
    CheckNotEmitted();
    // Escaped in place: a run taken up again keeps its buffer.
    AppendRtfText(mText, value);
}

void TextItem::AddRawText(const std::string &value) {
    CheckNotEmitted();
    ValidateRawRtf(value, RawTextName);
    mText += value;
}

void TextItem::WriteStart() { EmitTextItem(Doc(), *this); }

} // namespace Impl
} // namespace OutputKelo
