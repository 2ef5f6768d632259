#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "print/FontOptions.h"
#include "services/ChangeListener.h"

namespace Kelo {
class INI;
}

namespace Sorvane {

// Values of LineNumbering.
enum PrintLineNumbering : std::int32_t {
    plnNone = 0,
    plnRestartEachPage = 1,
    plnRestartEachSection = 2,
    plnContinuous = 3,
};

// Values of ProcedureSeparator.
enum PrintProcedureSeparator : std::int32_t {
    ppsNone = 0,
    ppsLine = 1,
    ppsNewPage = 2,
};

class PrintOptions;

// What a style is in the listing document.
enum class ListingStyleKind {
    Paragraph,
    Character,
};

// The part of the listing a style formats.
enum class ListingStylePart {
    // Comments and literals within a line of code.
    CodeRun,
    // A line of code, spaced as LineSpacing says.
    CodeLine,
    // A procedure's heading, which opens its block: spaced as the code, right
    // aligned, set off by the procedure separator and kept with what follows.
    Heading,
    // A line of the page header or footer, single spaced.
    PageFrame,
};

// The styles of the listing by their place in PrintOptions::Styles, for the
// writers that name them.
enum class ListingStyleId : std::size_t {
    Normal,
    Comments,
    Literals,
    Procedure,
    HeadersTop,
    HeadersBottom,
    Footers,
};

// One style of the listing: its name in the document, which with " Font"
// appended is also its section of the project document; the options that
// hold it; its kind; and the part of the listing it formats.
struct ListingStyle {
    const char *Name;
    FontOptions PrintOptions::*Font;
    ListingStyleKind Kind;
    ListingStylePart Part;
};

// One project's settings for printing its code listing: paper and margins in
// inches, line spacing, line numbering, the procedure separator, keep
// together, format before printing, and the seven styles. Every write that
// alters a stored value reports a change to the project's listener.
class PrintOptions {
public:
    // The section of the project document that holds these options (each
    // style has a section of its own besides).
    static constexpr const char *Section = "Print";
    // The options and their seven styles report every change to onChanged
    // from now on; then Reset.
    void Init(std::function<void()> onChanged);
    // Every option and style to its default. The module, project and group
    // separators keep their values.
    void Reset();

    // Section "Print" and the seven style sections of a project document.
    // Load reads each key with the current value as its default and stores it
    // through the writers.
    void Save(Kelo::INI &ini) const;
    void Load(const Kelo::INI &ini);

    // The seven styles, in the order of their sections in the project
    // document; defined below the class.
    static const std::array<ListingStyle, 7> Styles;
    // The name of a style in the document, as the table spells it.
    static constexpr const char *StyleName(ListingStyleId id);
    FontOptions &Style(const ListingStyle &style) { return this->*style.Font; }
    const FontOptions &Style(const ListingStyle &style) const { return this->*style.Font; }

    FontOptions &CommentsFont() { return mCommentsFont; }
    FontOptions &FootersFont() { return mFootersFont; }
    FontOptions &HeadersBottomFont() { return mHeadersBottomFont; }
    FontOptions &HeadersTopFont() { return mHeadersTopFont; }
    FontOptions &LiteralsFont() { return mLiteralsFont; }
    FontOptions &NormalFont() { return mNormalFont; }
    FontOptions &ProcedureFont() { return mProcedureFont; }
    const FontOptions &CommentsFont() const { return mCommentsFont; }
    const FontOptions &FootersFont() const { return mFootersFont; }
    const FontOptions &HeadersBottomFont() const { return mHeadersBottomFont; }
    const FontOptions &HeadersTopFont() const { return mHeadersTopFont; }
    const FontOptions &LiteralsFont() const { return mLiteralsFont; }
    const FontOptions &NormalFont() const { return mNormalFont; }
    const FontOptions &ProcedureFont() const { return mProcedureFont; }

    // Reformat each file into a temporary copy before printing it.
    bool Format() const { return mFormat; }
    void Format(bool value) { Store(mFormat, value); }
    bool KeepProceduresTogether() const { return mKeepProceduresTogether; }
    void KeepProceduresTogether(bool value) { Store(mKeepProceduresTogether, value); }
    std::int32_t LineNumbering() const { return mLineNumbering; }
    void LineNumbering(std::int32_t value) { Store(mLineNumbering, value); }
    // Always 1, 1.5, 2, 3, 4 or 5: a value is raised to the first of these
    // that is not below it.
    double LineSpacing() const { return mLineSpacing; }
    void LineSpacing(double value);
    double MarginBottom() const { return mMarginBottom; }
    void MarginBottom(double value) { Store(mMarginBottom, value); }
    double MarginLeft() const { return mMarginLeft; }
    void MarginLeft(double value) { Store(mMarginLeft, value); }
    double MarginRight() const { return mMarginRight; }
    void MarginRight(double value) { Store(mMarginRight, value); }
    double MarginTop() const { return mMarginTop; }
    void MarginTop(double value) { Store(mMarginTop, value); }
    double PaperHeight() const { return mPaperHeight; }
    void PaperHeight(double value) { Store(mPaperHeight, value); }
    double PaperWidth() const { return mPaperWidth; }
    void PaperWidth(double value) { Store(mPaperWidth, value); }
    std::int32_t ProcedureSeparator() const { return mProcedureSeparator; }
    void ProcedureSeparator(std::int32_t value) { Store(mProcedureSeparator, value); }
    // Kept and stored only; nothing prints by them.
    std::int32_t ModuleSeparator() const { return mModuleSeparator; }
    void ModuleSeparator(std::int32_t value) { Store(mModuleSeparator, value); }
    std::int32_t ProjectSeparator() const { return mProjectSeparator; }
    void ProjectSeparator(std::int32_t value) { Store(mProjectSeparator, value); }
    std::int32_t ProjectGroupSeparator() const { return mProjectGroupSeparator; }
    void ProjectGroupSeparator(std::int32_t value) { Store(mProjectGroupSeparator, value); }

private:
    template <class T> void Store(T &field, const T &value) {
        if (field == value)
            return;
        field = value;
        mChanges.Changed();
    }

    ChangeListener mChanges;
    double mMarginLeft = 0;
    double mMarginRight = 0;
    double mMarginTop = 0;
    double mMarginBottom = 0;
    double mPaperWidth = 0;
    double mPaperHeight = 0;
    bool mKeepProceduresTogether = false;
    bool mFormat = false;
    std::int32_t mLineNumbering = 0;
    double mLineSpacing = 0;
    std::int32_t mProcedureSeparator = 0;
    std::int32_t mModuleSeparator = 0;
    std::int32_t mProjectSeparator = 0;
    std::int32_t mProjectGroupSeparator = 0;
    FontOptions mNormalFont;
    FontOptions mCommentsFont;
    FontOptions mLiteralsFont;
    FontOptions mProcedureFont;
    FontOptions mHeadersTopFont;
    FontOptions mHeadersBottomFont;
    FontOptions mFootersFont;

    friend struct PrintOptionsKeys;
};

inline constexpr std::array<ListingStyle, 7> PrintOptions::Styles{{
    {"Normal", &PrintOptions::mNormalFont, ListingStyleKind::Paragraph, ListingStylePart::CodeLine},
    {"Comments", &PrintOptions::mCommentsFont, ListingStyleKind::Character,
     ListingStylePart::CodeRun},
    {"Literals", &PrintOptions::mLiteralsFont, ListingStyleKind::Character,
     ListingStylePart::CodeRun},
    {"Procedure", &PrintOptions::mProcedureFont, ListingStyleKind::Paragraph,
     ListingStylePart::Heading},
    {"Headers Top", &PrintOptions::mHeadersTopFont, ListingStyleKind::Paragraph,
     ListingStylePart::PageFrame},
    {"Headers Bottom", &PrintOptions::mHeadersBottomFont, ListingStyleKind::Paragraph,
     ListingStylePart::PageFrame},
    {"Footers", &PrintOptions::mFootersFont, ListingStyleKind::Paragraph,
     ListingStylePart::PageFrame},
}};

constexpr const char *PrintOptions::StyleName(ListingStyleId id) {
    return Styles[static_cast<std::size_t>(id)].Name;
}

} // namespace Sorvane
