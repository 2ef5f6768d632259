#include "writers/EmitTextItem.h"

#include "Document.h"
#include "content/Background.h"
#include "content/TextBorder.h"
#include "content/TextItem.h"
#include "content/TextStyle.h"
#include "content/TextStyles.h"
#include "writers/EmitCharFormat.h"
#include "writers/EmitShading.h"
#include "writers/EmitStyleSheet.h"

namespace OutputKelo::Impl {

void EmitTextItem(Document &document, const TextItem &item) {
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    // The run holds the style its name found.
    if (const TextStyle *style = item.Style())
        w.EmitControlWord("cs", TextStyleFileNumber(document, *style));
    EmitElementCharFormat(document, item.HasFontFormat() ? &item.FontFormatPart() : nullptr,
                          item.Style(), item.OwnerParagraph());
    EmitCharShading(document, item.EffectiveBackground());
    EmitTextBorder(document, item.EffectiveBorder());
    w.EmitFragment(item.Fragment());
    w.CloseGroup();
}

} // namespace OutputKelo::Impl
