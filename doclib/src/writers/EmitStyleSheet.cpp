#include "writers/EmitStyleSheet.h"

#include <set>
#include <string>

#include "Document.h"
#include "content/FontFormat.h"
#include "content/ParagraphStyle.h"
#include "content/ParagraphStyles.h"
#include "content/TextStyle.h"
#include "content/TextStyles.h"
#include "writers/EmitCharFormat.h"
#include "writers/EmitParagraph.h"
#include "writers/EmitShading.h"

namespace OutputKelo::Impl {

namespace {

// The number that stands for no base style.
constexpr std::int32_t NoBaseStyle = 222;

// The style's base, or nullptr when it has none or when the chain of bases
// from it leads back to the style itself: readers loop forever on such a
// chain, so it is written without a base.
template <class Table, class Style> const Style *BaseOf(const Table &table, const Style &style) {
    if (style.BasedOn().empty())
        return nullptr;
    const Style &base = table.Find(style.BasedOn());
    std::set<const Style *> seen;
    for (const Style *at = &base; seen.insert(at).second;) {
        if (at == &style)
            return nullptr;
        if (at->BasedOn().empty())
            break;
        at = &table.Find(at->BasedOn());
    }
    return &base;
}

// A style writes what a reader would otherwise take from its base: the base
// as it is now, not as it was when the style was based on it.
void EmitParagraphStyle(Document &document, const ParagraphStyle &style) {
    RtfWriter &w = document.Writer();
    const ParagraphStyles &table = document.ParagraphStyleTable();
    const ParagraphStyle *base = BaseOf(table, style);
    w.OpenGroup();
    w.EmitControlWord("s", table.FileNumber(style));
    w.EmitControlWord("sbasedon", base ? table.FileNumber(*base) : NoBaseStyle);
    if (!style.NextStyle().empty())
        w.EmitControlWord("snext", table.FileNumber(table.Find(style.NextStyle())));
    EmitParagraphBorders(document, style.BordersPart());
    EmitParagraphShading(document, style.BackgroundPart());
    EmitParagraphFormat(document, style.FormatPart(), base ? &base->FormatPart() : nullptr);
    EmitFullCharFormat(document, style.FontFormatPart(), false,
                       base ? &base->FontFormatPart() : nullptr);
    w.EmitEntryName(style.Name());
    w.EndEntry();
    w.CloseGroup();
}

// A text style is written with what the client gave it: a run takes the
// rest from its paragraph.
void EmitTextStyle(Document &document, const TextStyle &style) {
    RtfWriter &w = document.Writer();
    const TextStyle *base = BaseOf(document.TextStyleTable(), style);
    w.OpenDestination();
    w.EmitControlWord("cs", TextStyleFileNumber(document, style));
    w.EmitControlWord("sbasedon", base ? TextStyleFileNumber(document, *base) : NoBaseStyle);
    EmitTextBorder(document, style.BorderPart());
    const FontFormat &format = style.FontFormatPart();
    EmitCharFormatChanges(document, format, base ? &base->FontFormatPart() : nullptr,
                          format.GivenProperties());
    EmitCharShading(document, style.BackgroundPart());
    w.EmitEntryName(style.Name());
    w.EndEntry();
    w.CloseGroup();
}

} // namespace

std::int32_t TextStyleFileNumber(Document &document, const TextStyle &style) {
    return style.StyleNumber() + document.ParagraphStyleTable().FileNumberCount();
}

void EmitStyleSheet(Document &document) {
    const auto &paragraphStyles = document.ParagraphStyleTable().All();
    const auto &textStyles = document.TextStyleTable().All();
    if (paragraphStyles.empty() && textStyles.empty())
        return;
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("stylesheet");
    // Number 0 is the style of every paragraph that names none; without a
    // "Normal" of the client's it is written plain, so that a reader does not
    // lend it another style's formatting.
    if (!document.ParagraphStyleTable().HasNormal()) {
        w.OpenGroup();
        w.EmitControlWord("s", 0);
        w.EmitControlWord("sbasedon", NoBaseStyle);
        w.EmitEntryName(ParagraphStyles::NormalName);
        w.EndEntry();
        w.CloseGroup();
    }
    for (const auto &style : paragraphStyles)
        EmitParagraphStyle(document, *style);
    for (const auto &style : textStyles)
        EmitTextStyle(document, *style);
    w.CloseGroup();
}

} // namespace OutputKelo::Impl
