#include <algorithm>

#include "CodePage.h"
#include "OutputKelo/Paragraph.h"
#include "OutputKelo/ParagraphFormat.h"
#include "OutputKelo/Section.h"
#include "OutputKelo/TextItem.h"
#include "UiHooks.h"
#include "print/CodeLineScan.h"
#include "print/DoPrint.h"
#include "print/FontOptions.h"
#include "print/PrintOptions.h"

// The code line printer: one paragraph per line of a block.
namespace Sorvane {

void DoPrint::MeasureSpaceWidth() {
    const FontOptions &font = mPrintOptions->NormalFont();
    mSpaceWidth = static_cast<double>(static_cast<float>(
        GetUiHooks().SpaceWidth(font.Name(), font.Size(), font.Bold(), font.Italic())));
}

void DoPrint::PrintBlock(const std::string &heading, const std::vector<std::string> &lines) {
    if (!heading.empty()) {
        std::shared_ptr<OutputKelo::Paragraph> paragraph = mSection->AddParagraph();
        paragraph->StyleName("Procedure");
        paragraph->AddTextItem(Kelo::AnsiToText(heading));
    }
    mCommentContinues = false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        PrintCodeLine(lines[i], i + 1 == lines.size());
}

void DoPrint::PrintCodeLine(const std::string &line, bool isLast) {
    CodeLineRuns scanned = ScanCodeLine(line, mCommentContinues);
    mCommentContinues = scanned.CommentContinues;

    std::shared_ptr<OutputKelo::Paragraph> paragraph = mSection->AddParagraph();
    paragraph->StyleName("Normal");
    // A wrapped line goes on under its code, not at the margin; a line with
    // hundreds of leading blanks still leaves half the width for its text.
    double indent = std::min(static_cast<double>(scanned.Blanks) * mSpaceWidth, mMaxIndent);
    std::shared_ptr<OutputKelo::ParagraphFormat> format = paragraph->Format();
    format->IndentLeft(indent);
    format->IndentFirst(-indent);
    if (isLast)
        format->KeepWithNext(false);
    for (const CodeRun &run : scanned.Runs) {
        // An empty plain run prints nothing; leaving it out spares the
        // library an item per literal.
        if (run.Kind == CodeRun::Plain && run.Text.empty())
            continue;
        std::shared_ptr<OutputKelo::TextItem> item =
            paragraph->AddTextItem(Kelo::AnsiToText(run.Text));
        if (run.Kind == CodeRun::Comment)
            item->StyleName("Comments");
        else if (run.Kind == CodeRun::Literal)
            item->StyleName("Literals");
    }
}

} // namespace Sorvane
