/*
 * Sets a project's print options to their defaults and moves them to and from its project
 * document. One key table drives both directions for the plain options, while the style table
 * drives them for the fonts, each of which saves and reads its own section. Values that are loaded
 * or reset pass through the same writers as any other change, so they are normalised and reported
 * only when they differ from what is held. Init has to come first for those reports to reach the
 * project.
 */
#include "print/PrintOptions.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "INI.h"
#include "OptionTable.h"

namespace Sorvane {

// The keys of section "Print" in file order with the option each holds; the
// reader stores through the option's writer so that it is normalised.
struct PrintOptionsKeys {
    using P = PrintOptions;
    using Table = Kelo::OptionTable<P, bool, std::int32_t, double>;

    // The member and the writer in a row must belong to the same option: Load falls back on the
    // member's value and then stores it through the writer. The key text is what existing
    // documents are read by, so changing it loses their setting.
    static constexpr Table::Key Keys[] = {
        {"Margin Left", &P::mMarginLeft, &P::MarginLeft},
        {"Margin Right", &P::mMarginRight, &P::MarginRight},
        {"Margin Bottom", &P::mMarginBottom, &P::MarginBottom},
        {"Margin Top", &P::mMarginTop, &P::MarginTop},
        {"Paper Height", &P::mPaperHeight, &P::PaperHeight},
        {"Paper Width", &P::mPaperWidth, &P::PaperWidth},
        {"Keep Procedures Together", &P::mKeepProceduresTogether, &P::KeepProceduresTogether},
        {"Format", &P::mFormat, &P::Format},
        {"Procedure Separator", &P::mProcedureSeparator, &P::ProcedureSeparator},
        {"Module Separator", &P::mModuleSeparator, &P::ModuleSeparator},
        {"Project Separator", &P::mProjectSeparator, &P::ProjectSeparator},
        {"Project Group Separator", &P::mProjectGroupSeparator, &P::ProjectGroupSeparator},
        {"Line Numbering", &P::mLineNumbering, &P::LineNumbering},
        {"Line Spacing", &P::mLineSpacing, &P::LineSpacing},
    };

    // Each place the writers name a style by holds that style.
    static_assert([] {
        // The id serves directly as an index into Styles, so reordering the enum or the table
        // alone stops the build here instead of printing with the wrong font.
        auto holds = [](ListingStyleId id, FontOptions PrintOptions::*font) {
            return PrintOptions::Styles[static_cast<std::size_t>(id)].Font == font;
        };
        return holds(ListingStyleId::Normal, &P::mNormalFont) &&
               holds(ListingStyleId::Comments, &P::mCommentsFont) &&
               holds(ListingStyleId::Literals, &P::mLiteralsFont) &&
               holds(ListingStyleId::Procedure, &P::mProcedureFont) &&
               holds(ListingStyleId::HeadersTop, &P::mHeadersTopFont) &&
               holds(ListingStyleId::HeadersBottom, &P::mHeadersBottomFont) &&
               holds(ListingStyleId::Footers, &P::mFootersFont);
    }());

    static void Save(const PrintOptions &options, Kelo::INI &ini) {
        Table::Save(options, ini, PrintOptions::Section, Keys);
        for (const ListingStyle &style : PrintOptions::Styles)
            options.Style(style).Save(style.Name, ini);
    }

    static void Load(PrintOptions &options, const Kelo::INI &ini) {
        Table::Load(options, ini, PrintOptions::Section, Keys,
                    [](PrintOptions &owner, const auto &field, auto value) {
                        // A hand-edited document may hold a number beyond any
                        // page; keep the current value rather than carry it
                        // into a print run.
                        if constexpr (std::is_same_v<decltype(value), double>)
                            if (!std::isfinite(value))
                                value = owner.*field.Member;
                        // A "Line Spacing" of 1.2 in the document is thus held as 1.5. A replaced
                        // non-finite number equals the held value, so storing it reports nothing.
                        field.Store(owner, value);
                    });
        for (const ListingStyle &style : PrintOptions::Styles)
            options.Style(style).ReadFromFile(style.Name, ini);
    }
};

void PrintOptions::Init(std::function<void()> onChanged) {
    for (const ListingStyle &style : Styles)
        Style(style).Init(onChanged);
    // The styles took copies above; the callback is moved only now, as it would be empty for them
    // afterwards.
    mChanges.Listen(std::move(onChanged));
    Reset();
}

void PrintOptions::LineSpacing(double value) {
    // Stands when no step below is large enough: 1.2 gives 1.5, 0 gives 1, and 4.5 or 10 gives 5.
    double snapped = 5;
    for (double allowed : {1.0, 1.5, 2.0, 3.0, 4.0}) {
        if (value <= allowed) {
            snapped = allowed;
            break;
        }
    }
    Store(mLineSpacing, snapped);
}

void PrintOptions::Reset() {
    KeepProceduresTogether(true);
    Format(false);
    LineSpacing(1);
    LineNumbering(plnNone);
    ProcedureSeparator(ppsLine);
    // With the half-inch margins below, this leaves 7.5 by 10 inches for the page's contents.
    PaperHeight(11);
    PaperWidth(8.5);
    MarginBottom(0.5);
    MarginLeft(0.5);
    MarginRight(0.5);
    MarginTop(0.5);

    // Each style's own Reset comes before its settings, so that the values set here are the ones
    // that remain.
    mCommentsFont.Reset();
    mCommentsFont.Name("Courier New");
    mCommentsFont.Size(10);
    mCommentsFont.Color(0x008000);
    mCommentsFont.Italic(true);

    for (FontOptions *style : {&mFootersFont, &mHeadersBottomFont}) {
        style->Reset();
        style->Name("Arial");
        style->Size(10);
        style->Bold(true);
    }

    mHeadersTopFont.Reset();
    mHeadersTopFont.Name("Arial");
    mHeadersTopFont.Size(14);
    mHeadersTopFont.Bold(true);

    mLiteralsFont.Reset();
    mLiteralsFont.Name("Courier New");
    mLiteralsFont.Size(10);
    mLiteralsFont.Color(0x0000FF);
    mLiteralsFont.Bold(true);

    mNormalFont.Reset();
    mNormalFont.Name("Courier New");
    mNormalFont.Size(10);

    mProcedureFont.Reset();
    mProcedureFont.Name("Courier New");
    mProcedureFont.Size(12);
}

void PrintOptions::Save(Kelo::INI &ini) const { PrintOptionsKeys::Save(*this, ini); }

void PrintOptions::Load(const Kelo::INI &ini) { PrintOptionsKeys::Load(*this, ini); }

} // namespace Sorvane
