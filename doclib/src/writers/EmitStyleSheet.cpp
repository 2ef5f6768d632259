#include "writers/EmitStyleSheet.h"

#include <set>
#include <string>

#include "Document.h"
#include "content/ParagraphStyles.h"
#include "content/TextStyles.h"
#include "writers/EmitCharFormat.h"
#include "writers/EmitParagraph.h"
#include "writers/EmitShading.h"

namespace OutputKelo::Impl {

namespace {

// The number that stands for no base style.
constexpr std::int32_t NoBaseStyle = 222;

// The number of the style's base, or NoBaseStyle when it has none or when
// the chain of bases from it leads back to the style itself: readers loop
// forever on such a chain.
template <class Table, class Style, class Number>
std::int32_t BaseNumber(const Table &table, const Style &style, Number number) {
    if (style.BasedOn().empty())
        return NoBaseStyle;
    const Style &base = table.Find(style.BasedOn());
    std::set<const Style *> seen;
    for (const Style *at = &base; seen.insert(at).second;) {
        if (at == &style)
            return NoBaseStyle;
        if (at->BasedOn().empty())
            break;
        at = &table.Find(at->BasedOn());
    }
    return number(base);
}

void EmitParagraphStyle(Document &document, const ParagraphStyle &style) {
    RtfWriter &w = document.Writer();
    const ParagraphStyles &table = document.ParagraphStyleTable();
    auto number = [&table](const ParagraphStyle &of) { return table.FileNumber(of); };
    w.OpenGroup();
    w.EmitControlWord("s", number(style));
    w.EmitControlWord("sbasedon", BaseNumber(table, style, number));
    if (!style.NextStyle().empty())
        w.EmitControlWord("snext", number(table.Find(style.NextStyle())));
    EmitParagraphBorders(document, style.BordersPart());
    EmitParagraphShading(document, style.BackgroundPart());
    EmitParagraphFormat(document, style.FormatPart());
    EmitFullCharFormat(document, style.FontFormatPart(), false);
    w.EmitEntryName(style.Name());
    w.EndEntry();
    w.CloseGroup();
}

void EmitTextStyle(Document &document, const TextStyle &style) {
    RtfWriter &w = document.Writer();
    auto number = [&document](const TextStyle &of) { return TextStyleFileNumber(document, of); };
    w.OpenDestination();
    w.EmitControlWord("cs", number(style));
    w.EmitControlWord("sbasedon", BaseNumber(document.TextStyleTable(), style, number));
    EmitTextBorder(document, style.BorderPart());
    EmitFullCharFormat(document, style.FontFormatPart(), false);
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
