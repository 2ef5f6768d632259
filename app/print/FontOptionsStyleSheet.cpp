#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "ErrorInfo.h"
#include "OutputKelo/Background.h"
#include "OutputKelo/Document.h"
#include "OutputKelo/FontFormat.h"
#include "OutputKelo/Fonts.h"
#include "OutputKelo/ParagraphBorder.h"
#include "OutputKelo/ParagraphBorders.h"
#include "OutputKelo/ParagraphFormat.h"
#include "OutputKelo/ParagraphStyle.h"
#include "OutputKelo/ParagraphStyles.h"
#include "OutputKelo/TextStyle.h"
#include "OutputKelo/TextStyles.h"
#include "print/FontOptions.h"
#include "print/PrintOptions.h"

// What a style gives the output document: its font and its named style.
namespace Sorvane {

namespace {

// The library's underline for a style's kind; none for "no underline" and for
// a kind the dialog does not offer. The library has no dashed underline: a
// dash prints dotted.
std::optional<OutputKelo::okUnderlineStyle> LibraryUnderline(std::int32_t kind) {
    switch (kind) {
    case puSingle:
        return OutputKelo::okUnderlineSingle;
    case puWordsOnly:
        return OutputKelo::okUnderlineWord;
    case puDouble:
        return OutputKelo::okUnderlineDouble;
    case puDotted:
    case puDash:
        return OutputKelo::okUnderlineDotted;
    case puThick:
        return OutputKelo::okUnderlineThick;
    case puDotDash:
        return OutputKelo::okUnderlineDashDot;
    case puDotDotDash:
        return OutputKelo::okUnderlineDashDotDot;
    case puWave:
        return OutputKelo::okUnderlineWave;
    default:
        return std::nullopt;
    }
}

} // namespace

void FontOptions::AddToDocument(OutputKelo::Document &document) const {
    if (mName.empty())
        return;
    try {
        document.Fonts()->Add(mName);
    } catch (const Kelo::ErrorInfo &error) {
        // Two styles of one font: the table keeps the name once.
        if (error.Number != Kelo::errDuplicateKey)
            throw;
    }
}

void FontOptions::AddToStyleSheet(OutputKelo::Document &document, const ListingStyle &style,
                                  const PrintOptions &options) const {
    std::shared_ptr<OutputKelo::Background> background;
    std::shared_ptr<OutputKelo::FontFormat> font;
    std::shared_ptr<OutputKelo::ParagraphStyle> paragraphStyle;
    if (style.Kind == ListingStyleKind::Paragraph) {
        paragraphStyle = document.ParagraphStyles()->Add(style.Name);
        background = paragraphStyle->Background();
        font = paragraphStyle->FontFormat();
        std::shared_ptr<OutputKelo::ParagraphFormat> format = paragraphStyle->Format();
        format->KeepIntact(true);
        if (style.Part != ListingStylePart::PageFrame) {
            format->LineSpacingMultiple(options.LineSpacing());
            format->LineSpacingStyle(OutputKelo::okSpacingMultiple);
        }
    } else {
        std::shared_ptr<OutputKelo::TextStyle> textStyle = document.TextStyles()->Add(style.Name);
        background = textStyle->Background();
        font = textStyle->FontFormat();
    }

    if (mBackColor != pcWhite) {
        // A paragraph fills a solid background with its colour and a run
        // with its back colour; the style means the same colour for both.
        const auto backColor = static_cast<OutputKelo::OleColor>(mBackColor);
        background->Color(backColor);
        background->BackColor(backColor);
        background->Shading(100);
        background->Texture(OutputKelo::okTextureSolid);
    }

    font->FontName(mName);
    font->Size(mSize);
    font->Color(static_cast<OutputKelo::OleColor>(mColor));
    if (std::optional<OutputKelo::okUnderlineStyle> underline = LibraryUnderline(mUnderline))
        font->Underline(*underline);
    font->Bold(mBold);
    font->Italic(mItalic);
    font->Strikethrough(mStrikethrough);
    font->SmallCaps(mSmallcaps);
    font->AllCaps(mAllCaps);
    font->Shadow(mShadow);
    font->Outline(mOutline);
    font->Emboss(mEmboss);
    font->Engrave(mEngrave);

    if (style.Part != ListingStylePart::CodeLine && style.Part != ListingStylePart::Heading)
        return;
    // Code lines and headings carry paragraph settings: as character styles
    // they have none.
    if (!paragraphStyle)
        Kelo::RaiseRuntimeError(Kelo::errObjectNotSet);
    std::shared_ptr<OutputKelo::ParagraphFormat> format = paragraphStyle->Format();
    if (style.Part == ListingStylePart::Heading) {
        format->Align(OutputKelo::okAlignRight);
        if (options.ProcedureSeparator() == 1)
            paragraphStyle->Borders()
                ->Items(OutputKelo::okPBorderTop)
                ->Style(OutputKelo::okBSSingle);
        else if (options.ProcedureSeparator() == 2)
            format->PageBreakBefore(true);
        // The heading stays with its block's first line; the lines of a block
        // are chained one by one where they are printed.
        format->KeepWithNext(options.KeepProceduresTogether());
    }
}

} // namespace Sorvane

namespace Sorvane {

void AddListingStyleSheet(OutputKelo::Document &document, PrintOptions &options) {
    // Every style of the listing, in the order the document gets them: by
    // name. The fonts come first, since a style may only name a font of the
    // table.
    static constexpr auto byName = [] {
        std::array<const ListingStyle *, PrintOptions::Styles.size()> styles{};
        std::ranges::transform(PrintOptions::Styles, styles.begin(),
                               [](const ListingStyle &style) { return &style; });
        std::ranges::sort(styles, {},
                          [](const ListingStyle *style) { return std::string_view(style->Name); });
        return styles;
    }();
    for (const ListingStyle *style : byName)
        options.Style(*style).AddToDocument(document);
    for (const ListingStyle *style : byName)
        options.Style(*style).AddToStyleSheet(document, *style, options);
    // Readers print the line numbers in the character style of this name; in
    // the code's font and size the numbers line up with the code.
    const FontOptions &code = options.NormalFont();
    std::shared_ptr<OutputKelo::FontFormat> lineNumber =
        document.TextStyles()->Add("line number")->FontFormat();
    lineNumber->FontName(code.Name());
    lineNumber->Size(code.Size());
}

} // namespace Sorvane
