#include "writers/EmitParagraph.h"

#include <array>

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/Frame.h"
#include "content/List.h"
#include "content/Lists.h"
#include "content/Paragraph.h"
#include "content/ParagraphFormat.h"
#include "content/Table.h"
#include "writers/EmitCharFormat.h"
#include "writers/EmitFrame.h"
#include "writers/EmitShading.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::array<std::string_view, 23> BorderWords = {
    "brdrs",      "brdrsh",     "brdrdb",         "brdrdot",    "brdrdash",   "brdrdashsm",
    "brdrdashd",  "brdrdashdd", "brdrtriple",     "brdrtnthsg", "brdrthtnsg", "brdrtnthtnsg",
    "brdrtnthmg", "brdrthtnmg", "brdrtnthtnmg",   "brdrtnthlg", "brdrthtnlg", "brdrtnthtnlg",
    "brdrwavy",   "brdrwavydb", "brdrdashdotstr", "brdremboss", "brdrengrave"};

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
    // Paragraphs of a section, a header or a shape are separated by paragraph
    // marks; the first one of the container needs none.
    if (kind == ObjectKind::Section || kind == ObjectKind::Header || kind == ObjectKind::Shape) {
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
        w.EmitControlWord("pard");
        w.EmitControlWord("intbl");
        if (auto cell = paragraph.Owner())
            if (auto row = std::static_pointer_cast<Table>(cell->Owner()); row && row->HasFrame())
                frame = &row->FramePart();
    } else {
        w.EmitControlWord("pard");
        if (paragraph.HasFrame())
            frame = &paragraph.FramePart();
    }
    EmitFrame(document, *frame);
    EmitParagraphShading(document, paragraph.HasBackground() ? paragraph.BackgroundPart()
                                                             : document.DefaultBackground());
    EmitFullCharFormat(document,
                       paragraph.HasFontFormat() ? paragraph.FontFormatPart()
                                                 : document.DefaultFontFormat(),
                       true);
    EmitParagraphFormat(document, paragraph.FormatPart());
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
