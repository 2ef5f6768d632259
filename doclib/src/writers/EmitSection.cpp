#include "writers/EmitSection.h"

#include <array>

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Column.h"
#include "content/Columns.h"
#include "content/PageBorder.h"
#include "content/PageBorders.h"
#include "content/Section.h"
#include "writers/EmitParagraph.h"
#include "writers/WordTable.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::array<std::string_view, 3> LineRestartWords = {"linerestart", "lineppage",
                                                              "linecont"};
constexpr std::array<std::string_view, 5> PageNumberingWords = {"pgndec", "pgnlcrm", "pgnucrm",
                                                                "pgnlcltr", "pgnucltr"};
constexpr std::array<std::string_view, 4> VerticalAlignWords = {"vertalt", "vertalb", "vertalc",
                                                                "vertalj"};
constexpr std::array<std::string_view, 4> PageBorderWords = {"pgbrdrt", "pgbrdrl", "pgbrdrr",
                                                             "pgbrdrb"};

} // namespace

std::string_view SectionBreakWord(okSectionBreak value) {
    switch (value) {
    case okSBKColumn:
        return "sbkcol";
    case okSBKPage:
        return "sbkpage";
    case okSBKEven:
        return "sbkeven";
    case okSBKOdd:
        return "sbkodd";
    case okSBKNone:
        break;
    }
    return "sbknone";
}

void EmitSection(Document &document, const Section &section) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    auto twips = [&document](double length) { return document.ToTwips(length); };
    if (!state.AtFirstSection) {
        // The section's last paragraph ends before the break: a reader that
        // does not take "sect" as a paragraph end would otherwise run it into
        // the next section's first.
        if (!state.AtContainerStart)
            w.EmitControlWord("par");
        w.EmitControlWord("sect");
    } else
        state.AtFirstSection = false;
    w.EmitControlWord("sectd");
    if (section.PaperBinFirst() != 0)
        w.EmitControlWord("binfsxn", section.PaperBinFirst());
    w.EmitControlWord("binsxn", section.PaperBin());
    w.EmitControlWord(SectionBreakWord(section.Break()));
    EmitColumns(document, section.ColumnLayout());
    if (section.LineNumberingVisible()) {
        w.EmitControlWord("linemod", section.LineNumberingInterval());
        w.EmitControlWord("linex", twips(section.LineNumberingX()));
        w.EmitControlWord("linestarts", section.LineNumberingStart());
        w.EmitControlWord(WordOf(LineRestartWords, section.LineNumberingRestart(), "linerestart"));
    }
    w.EmitControlWord("pgwsxn", twips(section.PageWidth()));
    w.EmitControlWord("pghsxn", twips(section.PageHeight()));
    w.EmitControlWord("margtsxn", twips(section.MarginTop()));
    w.EmitControlWord("marglsxn", twips(section.MarginLeft()));
    w.EmitControlWord("margrsxn", twips(section.MarginRight()));
    w.EmitControlWord("margbsxn", twips(section.MarginBottom()));
    w.EmitControlWord("guttersxn", twips(section.Gutter()));
    if (section.Orientation() == okLandscape)
        w.EmitControlWord("lndscpsxn");
    if (section.TitlePage())
        w.EmitControlWord("titlepg");
    w.EmitControlWord("headery", twips(section.HeaderY()));
    w.EmitControlWord("footery", twips(section.FooterY()));
    w.EmitControlWord("pgnstarts", section.PageNumberingStart());
    w.EmitControlWord(section.PageNumberingRestart() == okPNRSection ? "pgnrestart" : "pgncont");
    w.EmitControlWord(WordOf(PageNumberingWords, section.PageNumberingFormat(), "pgndec"));
    w.EmitControlWord(WordOf(VerticalAlignWords, section.VerticalAlign(), "vertalt"));
    EmitPageBorders(document, section.Borders());
    if (document.EndnoteLocation() == okELSection)
        w.EmitControlWord("endnhere");
    state.AtContainerStart = true;
}

void EndSection(Document &document) {
    if (document.State().LastWasTableRow)
        document.Writer().EmitControlWord("par");
}

void EmitColumns(Document &document, const Columns &columns) {
    if (columns.Count() < 1)
        return;
    RtfWriter &w = document.Writer();
    if (columns.LineBetween())
        w.EmitControlWord("linebetcol");
    w.EmitControlWord("cols", columns.Count());
    if (columns.IsAuto()) {
        w.EmitControlWord("colsx", document.ToTwips(columns.Spacing()));
        return;
    }
    const auto &list = columns.Explicit();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Column &column = *list[i];
        w.EmitControlWord("colno", column.Number());
        w.EmitControlWord("colw", document.ToTwips(column.Width()));
        if (i + 1 < list.size())
            w.EmitControlWord("colsr", document.ToTwips(column.Spacing()));
    }
}

void EmitPageBorders(Document &document, const PageBorders &borders) {
    bool any = false;
    for (int side = okPgBorderTop; side <= okPgBorderBottom; ++side)
        any = any || borders.Side(static_cast<okPageBorder>(side)).Style() != okBSNone;
    if (!any)
        return;
    RtfWriter &w = document.Writer();
    if (InRange(borders.Location(), okPBLSection, okPBLAllButFirst))
        w.EmitControlWord("pgbrdropt", (borders.FromText() ? 8 : 32) + (borders.Location() - 1));
    for (int side = okPgBorderTop; side <= okPgBorderBottom; ++side) {
        const PageBorder &border = borders.Side(static_cast<okPageBorder>(side));
        if (border.Style() == okBSNone)
            continue;
        w.EmitControlWord(WordOf(PageBorderWords, border.Side(), "pgbrdrt"));
        w.EmitControlWord("brsp", document.ToTwips(border.Spacing()));
        w.EmitControlWord("brdrw", RoundDown(border.Width() * 20));
        w.EmitControlWord("brdrcf", document.ColorIndex(border.Color()));
        EmitBorderStyle(document, border.Style());
    }
}

} // namespace OutputKelo::Impl
