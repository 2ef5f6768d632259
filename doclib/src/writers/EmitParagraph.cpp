#include "writers/EmitParagraph.h"

#include <array>
#include <string>
#include <utility>

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/Frame.h"
#include "content/List.h"
#include "content/Lists.h"
#include "content/Paragraph.h"
#include "content/ParagraphBorder.h"
#include "content/ParagraphBorders.h"
#include "content/ParagraphFormat.h"
#include "content/ParagraphStyle.h"
#include "content/ParagraphStyles.h"
#include "content/TabStop.h"
#include "content/TabStops.h"
#include "content/Table.h"
#include "writers/EmitCharFormat.h"
#include "writers/EmitFrame.h"
#include "writers/EmitLists.h"
#include "writers/EmitShading.h"
#include "writers/EmitShape.h"
#include "writers/WordTable.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::array<std::string_view, 23> BorderWords = {
    "brdrs",      "brdrsh",     "brdrdb",         "brdrdot",    "brdrdash",   "brdrdashsm",
    "brdrdashd",  "brdrdashdd", "brdrtriple",     "brdrtnthsg", "brdrthtnsg", "brdrtnthtnsg",
    "brdrtnthmg", "brdrthtnmg", "brdrtnthtnmg",   "brdrtnthlg", "brdrthtnlg", "brdrtnthtnlg",
    "brdrwavy",   "brdrwavydb", "brdrdashdotstr", "brdremboss", "brdrengrave"};

constexpr std::array<std::string_view, 6> SideWords = {"brdrt", "brdrl",   "brdrr",
                                                       "brdrb", "brdrbtw", "brdrbar"};

// A left stop and no leader have no word; a bar stop is written apart.
constexpr std::array<std::string_view, 4> TabAlignWords = {"", "tqr", "tqc", "tqdec"};
constexpr std::array<std::string_view, 4> TabLeaderWords = {"", "tldot", "tlhyph", "tlul"};

// The words after "pard" of a paragraph outside a table that has no
// formatting of its own and is in no list: what its style makes it, or the
// document's defaults. They come from the style's parts, the default parts,
// the style sheet and the document's settings, which are all fixed once the
// body is written, and from colour and font numbers, which never change once
// given; so the first such paragraph of each style writes them into a string,
// which every later one takes as it is.
const std::string &StyleStart(Document &document, const Paragraph &paragraph, const Frame &frame) {
    auto &starts = document.State().StyleStarts;
    const ParagraphStyle *style = paragraph.Style();
    for (const auto &[known, words] : starts)
        if (known == style)
            return words;
    StringSink text;
    RtfWriter recorder(&text);
    std::swap(document.Writer(), recorder);
    try {
        EmitParagraphProperties(document, paragraph, frame);
    } catch (...) {
        std::swap(document.Writer(), recorder);
        throw;
    }
    std::swap(document.Writer(), recorder);
    recorder.FlushOutput();
    // The recorder's own line ends go: the words are written again where
    // the lines end in the body.
    std::string words;
    std::string_view lines = text.Text();
    for (std::size_t end; (end = lines.find("\r\n")) != std::string_view::npos;
         lines.remove_prefix(end + 2))
        words.append(lines.substr(0, end));
    starts.emplace_back(style, std::move(words));
    return starts.back().second;
}

} // namespace

std::string_view BorderStyleWord(okBorderStyle value) {
    if (value < okBSSingle || value > okBSEngrave)
        return {};
    return BorderWords[static_cast<std::size_t>(value - okBSSingle)];
}

void EmitBorderStyle(Document &document, okBorderStyle value) {
    RtfWriter &w = document.Writer();
    if (value == okBSShadow)
        w.EmitControlWord(BorderStyleWord(okBSSingle));
    w.EmitControlWord(BorderStyleWord(value));
}

void EmitParagraph(Document &document, const Paragraph &paragraph) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    ObjectKind kind = paragraph.OwnerKind();
    // A shape's text group opens with its first paragraph.
    OpenShapeText(document, kind);
    // Paragraphs of a section, a header, a note or a shape are separated by
    // paragraph marks; the first one of the container needs none. Without
    // the marks every reader runs a note's paragraphs into one.
    if (kind == ObjectKind::Section || kind == ObjectKind::Header || kind == ObjectKind::Footnote ||
        kind == ObjectKind::Shape) {
        if (!state.AtContainerStart)
            w.EmitControlWord("par");
        else
            state.AtContainerStart = false;
        state.LastWasTableRow = false;
    }
    // A cell's paragraphs lie in the table, each after the first one ended
    // by its mark, and stand where the cell's row stands.
    const Frame *frame = &document.DefaultFrame();
    if (kind == ObjectKind::Cell) {
        w.EmitControlWord("intbl");
        if (!state.FirstInCell)
            w.EmitControlWord("par");
        state.FirstInCell = false;
        // The character reset comes before the table word: a reader that meets
        // it after the word takes the paragraph for one of a nested table.
        w.EmitControlWord("pard");
        w.EmitControlWord("plain");
        w.EmitControlWord("intbl");
        if (auto cell = paragraph.Owner())
            if (auto row = std::static_pointer_cast<Table>(cell->Owner()); row && row->HasFrame())
                frame = &row->FramePart();
    } else {
        w.EmitControlWord("pard");
        if (paragraph.HasFrame())
            frame = &paragraph.FramePart();
    }
    if (kind != ObjectKind::Cell && !paragraph.HasOwnFormatting() &&
        (!paragraph.Style() || paragraph.Style()->FormatPart().ListName().empty())) {
        w.EmitControlWords(StyleStart(document, paragraph, *frame));
        return;
    }
    EmitParagraphProperties(document, paragraph, *frame);
}

void EmitParagraphProperties(Document &document, const Paragraph &paragraph, const Frame &frame) {
    RtfWriter &w = document.Writer();
    ObjectKind kind = paragraph.OwnerKind();
    EmitFrame(document, frame);
    // What a reader gives the paragraph before its own words: its style, or
    // the style numbered 0 when it names none.
    const ParagraphStyles &styles = document.ParagraphStyleTable();
    const ParagraphStyle *inherited = paragraph.Style();
    if (inherited)
        w.EmitControlWord("s", styles.FileNumber(*inherited));
    else
        inherited = styles.Normal();
    if (const ParagraphBorders *borders = paragraph.EffectiveBorders())
        EmitParagraphBorders(document, *borders);
    EmitParagraphShading(document, paragraph.EffectiveBackground());
    EmitFullCharFormat(document, paragraph.EffectiveFontFormat(), kind != ObjectKind::Cell,
                       inherited ? &inherited->FontFormatPart() : nullptr);
    EmitParagraphFormat(document, paragraph.EffectiveFormat(),
                        inherited ? &inherited->FormatPart() : nullptr);
    if (const TabStops *stops = paragraph.EffectiveTabStops())
        EmitTabStops(document, *stops);
    EmitListText(document, paragraph.EffectiveFormat());
}

void EmitParagraphBorders(Document &document, const ParagraphBorders &borders) {
    for (std::int32_t side = okPBorderTop; side <= ParagraphBorders::Sides; ++side) {
        auto index = static_cast<okParagraphBorder>(side);
        if (borders.HasBorder(index))
            EmitParagraphBorder(document, borders.Side(index));
    }
}

void EmitParagraphBorder(Document &document, const ParagraphBorder &border) {
    if (border.Style() == okBSNone)
        return;
    RtfWriter &w = document.Writer();
    w.EmitControlWord(WordOf(SideWords, border.Side(), {}));
    EmitBorderStyle(document, border.Style());
    w.EmitControlWord("brsp", RoundDown(border.Spacing() * 20));
    w.EmitControlWord("brdrw", RoundDown(border.Width() * 20));
    w.EmitControlWord("brdrcf", document.ColorIndex(border.Color()));
}

void EmitTabStops(Document &document, const TabStops &stops) {
    RtfWriter &w = document.Writer();
    for (const auto &stop : stops.Stops()) {
        if (stop->Align() == okTabBar) {
            w.EmitControlWord("tb", stop->Twips());
            continue;
        }
        if (std::string_view align = WordOf(TabAlignWords, stop->Align(), {}); !align.empty())
            w.EmitControlWord(align);
        if (std::string_view leader = WordOf(TabLeaderWords, stop->Leader(), {}); !leader.empty())
            w.EmitControlWord(leader);
        w.EmitControlWord("tx", stop->Twips());
    }
}

void EmitParagraphFormat(Document &document, const ParagraphFormat &format,
                         const ParagraphFormat *inherited) {
    RtfWriter &w = document.Writer();
    // A setting is written where it is not the default, and where it is but
    // a reader would take another one from inherited. The values are read
    // from the format's own class, so that no call goes through its table.
    auto toggle = [&w](bool value, bool inheritedOn, std::string_view on, std::string_view off) {
        if (value)
            w.EmitControlWord(on);
        else if (inheritedOn)
            w.EmitControlWord(off);
    };
    toggle(format.SuppressHyphen(), inherited && inherited->SuppressHyphen(), "hyphpar0",
           "hyphpar");
    toggle(format.KeepIntact(), inherited && inherited->KeepIntact(), "keep", "keep0");
    bool widowBase = inherited ? inherited->WidowOrphanControl() : document.WidowOrphanControl();
    if (format.WidowOrphanControl() != widowBase ||
        format.WidowOrphanControl() != document.WidowOrphanControl()) {
        if (format.WidowOrphanControl())
            w.EmitControlWord("widctlpar", RtfWriter::RtfFlag(true));
        else
            w.EmitControlWord("nowidctlpar");
    }
    toggle(format.KeepWithNext(), inherited && inherited->KeepWithNext(), "keepn", "keepn0");
    toggle(format.NoLineNumbering(), inherited && inherited->NoLineNumbering(), "noline",
           "noline0");
    toggle(format.PageBreakBefore(), inherited && inherited->PageBreakBefore(), "pagebb",
           "pagebb0");
    switch (format.Align()) {
    case okAlignRight:
        w.EmitControlWord("qr");
        break;
    case okAlignCenter:
        w.EmitControlWord("qc");
        break;
    case okAlignJustify:
        w.EmitControlWord("qj");
        break;
    default:
        if (inherited && inherited->Align() != format.Align())
            w.EmitControlWord("ql");
        break;
    }
    auto indent = [&w](std::int32_t twips, std::int32_t inheritedTwips, std::string_view word) {
        if (twips != 0 || inheritedTwips != 0)
            w.EmitControlWord(word, twips);
    };
    indent(format.IndentFirstTwips(), inherited ? inherited->IndentFirstTwips() : 0, "fi");
    indent(format.IndentLeftTwips(), inherited ? inherited->IndentLeftTwips() : 0, "li");
    indent(format.IndentRightTwips(), inherited ? inherited->IndentRightTwips() : 0, "ri");
    w.EmitControlWord("sb", RoundDown(format.SpaceBefore() * 20));
    w.EmitControlWord("sa", RoundDown(format.SpaceAfter() * 20));
    switch (format.LineSpacingStyle()) {
    case okSpacingAtLeast:
        w.EmitControlWord("sl", RoundDown(format.LineSpacingDistance() * 20));
        w.EmitControlWord("slmult0");
        break;
    case okSpacingExactly:
        w.EmitControlWord("sl", RoundDown(format.LineSpacingDistance() * -20));
        w.EmitControlWord("slmult0");
        break;
    default:
        w.EmitControlWord("sl", RoundDown(format.LineSpacingMultiple() * 240));
        w.EmitControlWord("slmult1");
        break;
    }
    // Level 9 is body text, outside the outline.
    if (format.OutlineLevel() > 0)
        w.EmitControlWord("outlinelevel", format.OutlineLevel() - 1);
    else if (inherited && inherited->OutlineLevel() != 0)
        w.EmitControlWord("outlinelevel", 9);
    if (!format.ListName().empty()) {
        // The paragraph counts in its list; borrowing another list's level
        // formatting takes an override number of its own.
        List &list = document.ListTable().Find(format.ListName());
        w.EmitControlWord("ls", format.ListFormatName().empty()
                                    ? list.ListID()
                                    : list.OverrideIndex(format.ListFormatName()));
        w.EmitControlWord("ilvl", format.ListLevel() - 1);
        list.NoteLevelUsed(format.ListLevel());
    }
}

} // namespace OutputKelo::Impl
