#include "writers/EmitParagraph.h"

#include <array>

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/Paragraph.h"
#include "content/ParagraphBorder.h"
#include "content/ParagraphBorders.h"
#include "content/ParagraphFormat.h"
#include "content/TabStop.h"
#include "content/TabStops.h"
#include "writers/EmitCharFormat.h"

namespace OutputKelo::Impl {

namespace {

// The pattern words of the textures 2 to 14; the solid texture has none.
constexpr std::array<std::string_view, 13> PatternWords = {
    "bgcross",  "bgdkcross", "bgdkdcross", "bgdkfdiag", "bgdkbdiag", "bgdkhoriz", "bgdkvert",
    "bgdcross", "bgfdiag",   "bgbdiag",    "bghoriz",   "",          "bgvert"};

constexpr std::array<std::string_view, 23> BorderWords = {
    "brdrs",      "brdrsh",     "brdrdb",         "brdrdot",    "brdrdash",   "brdrdashsm",
    "brdrdashd",  "brdrdashdd", "brdrtriple",     "brdrtnthsg", "brdrthtnsg", "brdrtnthtnsg",
    "brdrtnthmg", "brdrthtnmg", "brdrtnthtnmg",   "brdrtnthlg", "brdrthtnlg", "brdrtnthtnlg",
    "brdrwavy",   "brdrwavydb", "brdrdashdotstr", "brdremboss", "brdrengrave"};

constexpr std::array<std::string_view, 6> SideWords = {"brdrt", "brdrl",   "brdrr",
                                                       "brdrb", "brdrbtw", "brdrbar"};

// The words of the right, centred and decimal stops, and of the leaders
// dots, hyphens and underline; a left stop and no leader have none.
constexpr std::array<std::string_view, 3> TabAlignWords = {"tqr", "tqc", "tqdec"};
constexpr std::array<std::string_view, 3> TabLeaderWords = {"tldot", "tlhyph", "tlul"};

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
    w.EmitControlWord("pard");
    if (paragraph.HasBorders())
        EmitParagraphBorders(document, paragraph.BordersPart());
    EmitParagraphShading(document, paragraph.HasBackground() ? paragraph.BackgroundPart()
                                                             : document.DefaultBackground());
    EmitFullCharFormat(document,
                       paragraph.HasFontFormat() ? paragraph.FontFormatPart()
                                                 : document.DefaultFontFormat(),
                       true);
    EmitParagraphFormat(document, paragraph.FormatPart());
    if (paragraph.HasTabStops())
        EmitTabStops(document, paragraph.TabStopsPart());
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
    w.EmitControlWord(SideWords[static_cast<std::size_t>(border.Side() - okPBorderTop)]);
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
        if (stop->Align() >= okTabRight && stop->Align() <= okTabDecimal)
            w.EmitControlWord(TabAlignWords[static_cast<std::size_t>(stop->Align() - okTabRight)]);
        if (stop->Leader() >= okTabLeaderDots && stop->Leader() <= okTabLeaderUnderline)
            w.EmitControlWord(
                TabLeaderWords[static_cast<std::size_t>(stop->Leader() - okTabLeaderDots)]);
        w.EmitControlWord("tx", stop->Twips());
    }
}

void EmitParagraphShading(Document &document, const Background &background) {
    RtfWriter &w = document.Writer();
    okTexture texture = background.Texture();
    if (texture == okTextureNone)
        return;
    if (texture == okTextureShaded) {
        w.EmitControlWord("shading", RoundDown(background.Shading() * 100));
        w.EmitControlWord("cfpat", document.ColorIndex(background.Color()));
        return;
    }
    if (texture == okTextureSolid) {
        // Readers differ in which pattern colour fills a solid paragraph, so
        // both carry the chosen colour.
        std::int32_t color = document.ColorIndex(background.Color());
        w.EmitControlWord("shading10000");
        w.EmitControlWord("cfpat", color);
        w.EmitControlWord("cbpat", color);
        return;
    }
    if (texture < okTextureCross || texture > okTextureVertical)
        return;
    w.EmitControlWord(PatternWords[static_cast<std::size_t>(texture - okTextureCross)]);
    w.EmitControlWord("cbpat", document.ColorIndex(background.BackColor()));
    w.EmitControlWord("cfpat", document.ColorIndex(background.Color()));
}

void EmitParagraphFormat(Document &document, const ParagraphFormat &format) {
    RtfWriter &w = document.Writer();
    if (format.SuppressHyphen())
        w.EmitControlWord("hyphpar0");
    if (format.KeepIntact())
        w.EmitControlWord("keep");
    if (format.WidowOrphanControl() != document.WidowOrphanControl()) {
        if (format.WidowOrphanControl())
            w.EmitControlWord("widctlpar", RtfWriter::RtfFlag(true));
        else
            w.EmitControlWord("nowidctlpar");
    }
    if (format.KeepWithNext())
        w.EmitControlWord("keepn");
    if (format.NoLineNumbering())
        w.EmitControlWord("noline");
    if (format.PageBreakBefore())
        w.EmitControlWord("pagebb");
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
        break;
    }
    if (std::int32_t first = document.ToTwips(format.IndentFirst()))
        w.EmitControlWord("fi", first);
    if (std::int32_t left = document.ToTwips(format.IndentLeft()))
        w.EmitControlWord("li", left);
    if (std::int32_t right = document.ToTwips(format.IndentRight()))
        w.EmitControlWord("ri", right);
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
    if (format.OutlineLevel() > 0)
        w.EmitControlWord("outlinelevel", format.OutlineLevel() - 1);
}

} // namespace OutputKelo::Impl
