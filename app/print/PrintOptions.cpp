#include "print/PrintOptions.h"

#include <cmath>
#include <utility>
#include <variant>

#include "INI.h"
#include "project/Project.h"

namespace Sorvane {

namespace {

constexpr const char *PrintSection = "Print";

using PrintField =
    std::variant<bool PrintOptions::*, std::int32_t PrintOptions::*, double PrintOptions::*>;
using PrintWriter = std::variant<void (PrintOptions::*)(bool), void (PrintOptions::*)(std::int32_t),
                                 void (PrintOptions::*)(double)>;

struct PrintKey {
    const char *Key;
    PrintField Field;
    PrintWriter Writer;
};

} // namespace

// The keys of section "Print" in file order with the option each holds; the
// reader stores through the option's writer so that it is normalised.
struct PrintOptionsKeys {
    using P = PrintOptions;
    static constexpr PrintKey Table[] = {
        {"Margin Left", &P::mMarginLeft, static_cast<void (P::*)(double)>(&P::MarginLeft)},
        {"Margin Right", &P::mMarginRight, static_cast<void (P::*)(double)>(&P::MarginRight)},
        {"Margin Bottom", &P::mMarginBottom, static_cast<void (P::*)(double)>(&P::MarginBottom)},
        {"Margin Top", &P::mMarginTop, static_cast<void (P::*)(double)>(&P::MarginTop)},
        {"Paper Height", &P::mPaperHeight, static_cast<void (P::*)(double)>(&P::PaperHeight)},
        {"Paper Width", &P::mPaperWidth, static_cast<void (P::*)(double)>(&P::PaperWidth)},
        {"Keep Procedures Together", &P::mKeepProceduresTogether,
         static_cast<void (P::*)(bool)>(&P::KeepProceduresTogether)},
        {"Format", &P::mFormat, static_cast<void (P::*)(bool)>(&P::Format)},
        {"Procedure Separator", &P::mProcedureSeparator,
         static_cast<void (P::*)(std::int32_t)>(&P::ProcedureSeparator)},
        {"Module Separator", &P::mModuleSeparator,
         static_cast<void (P::*)(std::int32_t)>(&P::ModuleSeparator)},
        {"Project Separator", &P::mProjectSeparator,
         static_cast<void (P::*)(std::int32_t)>(&P::ProjectSeparator)},
        {"Project Group Separator", &P::mProjectGroupSeparator,
         static_cast<void (P::*)(std::int32_t)>(&P::ProjectGroupSeparator)},
        {"Line Numbering", &P::mLineNumbering,
         static_cast<void (P::*)(std::int32_t)>(&P::LineNumbering)},
        {"Line Spacing", &P::mLineSpacing, static_cast<void (P::*)(double)>(&P::LineSpacing)},
    };

    // The style sections, in the order they are written.
    static constexpr std::pair<const char *, FontOptions P::*> Styles[] = {
        {"Normal", &P::mNormalFont},          {"Comments", &P::mCommentsFont},
        {"Literals", &P::mLiteralsFont},      {"Procedure", &P::mProcedureFont},
        {"Headers Top", &P::mHeadersTopFont}, {"Headers Bottom", &P::mHeadersBottomFont},
        {"Footers", &P::mFootersFont},
    };

    // The order in which documents have always read them back.
    static constexpr std::pair<const char *, FontOptions P::*> ReadOrder[] = {
        {"Comments", &P::mCommentsFont},
        {"Footers", &P::mFootersFont},
        {"Headers Bottom", &P::mHeadersBottomFont},
        {"Headers Top", &P::mHeadersTopFont},
        {"Normal", &P::mNormalFont},
        {"Procedure", &P::mProcedureFont},
        {"Literals", &P::mLiteralsFont},
    };

    static void Save(const PrintOptions &options, Kelo::INI &ini) {
        for (const PrintKey &entry : Table) {
            std::visit([&](auto field) { ini.Write(PrintSection, entry.Key, options.*field); },
                       entry.Field);
        }
        for (const auto &[styleName, style] : Styles)
            (options.*style).Save(styleName, ini);
    }

    static void Load(PrintOptions &options, const Kelo::INI &ini) {
        for (const PrintKey &entry : Table) {
            std::visit(
                [&](auto writer) {
                    using Writer = decltype(writer);
                    if constexpr (std::is_same_v<Writer, void (P::*)(bool)>) {
                        bool current = options.*std::get<bool P::*>(entry.Field);
                        (options.*writer)(ini.ReadBoolean(PrintSection, entry.Key, current));
                    } else if constexpr (std::is_same_v<Writer, void (P::*)(std::int32_t)>) {
                        std::int32_t current = options.*std::get<std::int32_t P::*>(entry.Field);
                        (options.*writer)(ini.ReadLong(PrintSection, entry.Key, current));
                    } else {
                        double current = options.*std::get<double P::*>(entry.Field);
                        double value = ini.ReadDouble(PrintSection, entry.Key, current);
                        // A hand-edited document may hold a number beyond any
                        // page; keep the current value rather than carry it
                        // into a print run.
                        (options.*writer)(std::isfinite(value) ? value : current);
                    }
                },
                entry.Writer);
        }
        for (const auto &[styleName, style] : ReadOrder)
            (options.*style).ReadFromFile(styleName, ini);
    }
};

void PrintOptions::Init(const std::shared_ptr<Sorvane::Project> &project) {
    mProject.Object(project);
    for (const auto &[styleName, style] : PrintOptionsKeys::Styles)
        (this->*style).Init(project);
    Reset();
}

void PrintOptions::NotifyChanged() {
    if (auto project = mProject.Object())
        project->Changed();
}

void PrintOptions::LineSpacing(double value) {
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
    PaperHeight(11);
    PaperWidth(8.5);
    MarginBottom(0.5);
    MarginLeft(0.5);
    MarginRight(0.5);
    MarginTop(0.5);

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
