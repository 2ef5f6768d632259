#include <algorithm>

#include "CodePage.h"
#include "OutputKelo/Paragraph.h"
#include "OutputKelo/ParagraphFormat.h"
#include "OutputKelo/Section.h"
#include "OutputKelo/TabStops.h"
#include "OutputKelo/TextItem.h"
#include "print/CodeLineScan.h"
#include "print/DoPrint.h"
#include "print/FontOptions.h"
#include "print/PrintOptions.h"
#include "services/UiHooks.h"

// The code line printer: one paragraph per line of a block.
namespace Sorvane {

double DoPrint::SpaceWidth(const PrintOptions &options) {
    const FontOptions &font = options.NormalFont();
    return static_cast<double>(static_cast<float>(
        GetUiHooks().SpaceWidth(font.Name(), font.Size(), font.Bold(), font.Italic())));
}

void DoPrint::PrintBlock(FileRun &run, const std::string &heading,
                         const std::vector<std::string> &lines) {
    // A block that surely fits on a page is kept together by chaining each
    // line to the next; its last line ends the chain, or a whole file would
    // be one chain. A word processor gives up on a chain longer than a page
    // and then leaves the heading alone at the foot of a page, so a block
    // that may not fit starts a page of its own instead, its lines unchained.
    bool keep = run.Options.KeepProceduresTogether();
    bool chain = keep && run.Rows.BlockRows(heading, lines) <= run.Rows.PageRows();
    if (!heading.empty()) {
        std::shared_ptr<OutputKelo::Paragraph> paragraph = run.Section.AddParagraph();
        paragraph->StyleName(PrintOptions::StyleName(ListingStyleId::Procedure));
        if (keep && !chain)
            paragraph->Format()->PageBreakBefore(true);
        paragraph->AddTextItem(Kelo::AnsiToText(heading));
    }
    run.CommentContinues = false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        PrintCodeLine(run, lines[i], chain && i + 1 < lines.size());
}

void DoPrint::PrintCodeLine(FileRun &run, const std::string &line, bool keepWithNext) {
    CodeLineRuns scanned = ScanCodeLine(line, run.CommentContinues);
    run.CommentContinues = scanned.CommentContinues;

    std::shared_ptr<OutputKelo::Paragraph> paragraph = run.Section.AddParagraph();
    paragraph->StyleName(PrintOptions::StyleName(ListingStyleId::Normal));
    // A wrapped line goes on under its code, not at the margin; a line with
    // hundreds of leading blanks still leaves half the width for its text.
    double indent = std::min(static_cast<double>(scanned.Blanks) * run.SpaceWidth, run.MaxIndent);
    std::shared_ptr<OutputKelo::ParagraphFormat> format = paragraph->Format();
    double gutter = LineNumberGutter(run, *paragraph);
    format->IndentLeft(gutter + indent);
    format->IndentFirst(-(gutter + indent));
    if (keepWithNext)
        format->KeepWithNext(true);
    if (gutter > 0)
        paragraph->AddTextItem("\t" + std::to_string(++mLineNumber) + "\t");
    for (const CodeRun &code : scanned.Runs) {
        // An empty plain run prints nothing; leaving it out spares the
        // library an item per literal.
        if (code.Kind == CodeRun::Plain && code.Text.empty())
            continue;
        std::shared_ptr<OutputKelo::TextItem> item =
            paragraph->AddTextItem(Kelo::AnsiToText(code.Text));
        if (code.Kind == CodeRun::Comment)
            item->StyleName(PrintOptions::StyleName(ListingStyleId::Comments));
        else if (code.Kind == CodeRun::Literal)
            item->StyleName(PrintOptions::StyleName(ListingStyleId::Literals));
    }
}

double DoPrint::GutterWidth(const PrintOptions &options, double spaceWidth) {
    std::int32_t numbering = options.LineNumbering();
    if (numbering != plnRestartEachSection && numbering != plnContinuous)
        return 0;
    // The number stands right-aligned in a gutter of its own that holds six
    // digits, a tenth of an inch before the code; the code and its wrapped
    // rest move right by the gutter, so they still line up.
    return 6 * spaceWidth + 0.1;
}

double DoPrint::LineNumberGutter(const FileRun &run, OutputKelo::Paragraph &paragraph) {
    double gutter = GutterWidth(run.Options, run.SpaceWidth);
    if (gutter == 0)
        return 0;
    paragraph.TabStops()->Add(gutter - 0.1, OutputKelo::okTabRight);
    paragraph.TabStops()->Add(gutter, OutputKelo::okTabLeft);
    return gutter;
}

} // namespace Sorvane
