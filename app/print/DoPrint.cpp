#include "print/DoPrint.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "Conversions.h"
#include "OutputKelo/Document.h"
#include "OutputKelo/Field.h"
#include "OutputKelo/Header.h"
#include "OutputKelo/Paragraph.h"
#include "OutputKelo/ParagraphBorder.h"
#include "OutputKelo/ParagraphBorders.h"
#include "OutputKelo/Section.h"
#include "OutputKelo/TabStops.h"
#include "OutputKelo/TextItem.h"
#include "Paths.h"
#include "print/ListingBlocks.h"
#include "print/PrintOptions.h"
#include "print/SourceLineReader.h"
#include "services/Progress.h"
#include "services/mdlError.h"

namespace Sorvane {

void DoPrint::Process(const std::string &fileToRead, const std::string &fileName,
                      const std::shared_ptr<OutputKelo::Document> &document,
                      const PrintOptions &options, Progress &progress) {
    // Whatever stops the section reaches the caller as the program's error.
    try {
        // A file the reader refuses (no module text, over the size limit)
        // adds nothing to the document.
        SourceLineReader reader(fileToRead);
        const double spaceWidth = SpaceWidth(options);
        std::shared_ptr<OutputKelo::Section> section = document->AddSection();

        // Only a restart on every page needs the pages the word processor
        // makes; the other numberings the listing writes itself, so that
        // neither the page header and footer nor the headings are counted.
        section->LineNumberingVisible(options.LineNumbering() == plnRestartEachPage);
        if (options.LineNumbering() == plnRestartEachPage) {
            section->LineNumberingRestart(OutputKelo::okLNRPage);
            section->LineNumberingX(0.1);
        }
        if (options.LineNumbering() == plnRestartEachSection)
            mLineNumber = 0;

        auto width = static_cast<double>(static_cast<float>(
            options.PaperWidth() - (options.MarginLeft() + options.MarginRight())));
        FileRun run{*section,
                    options,
                    progress,
                    ListingRows(options, fileName, spaceWidth, GutterWidth(options, spaceWidth)),
                    spaceWidth,
                    width / 2};
        AddHeader(run, fileName, width);
        AddFooter(run, width);

        std::error_code ec;
        std::uintmax_t size = std::filesystem::file_size(fileToRead, ec);
        progress.SubTotal(static_cast<std::int32_t>(
            ec ? 0 : std::min<std::uintmax_t>(size, std::numeric_limits<std::int32_t>::max())));
        ListingBlocks blocks(
            [this, &run](const std::string &heading, const std::vector<std::string> &lines) {
                PrintBlock(run, heading, lines);
            });
        std::string line;
        while (reader.ReadLine(line)) {
            ReportProgress(run, line.size());
            blocks.HandleLine(line);
        }
        blocks.Finish();
    } catch (...) {
        SaveErrorState();
        ReRaiseError();
    }
}

void DoPrint::AddHeader(const FileRun &run, const std::string &fileName, double width) {
    std::shared_ptr<OutputKelo::Header> header = run.Section.AddHeader(OutputKelo::okHeader);
    {
        std::shared_ptr<OutputKelo::Paragraph> top = header->AddParagraph();
        top->StyleName(PrintOptions::StyleName(ListingStyleId::HeadersTop));
        top->TabStops()->Add(width, OutputKelo::okTabRight);
        top->AddTextItem(Kelo::GetFileName(fileName) + "\t");
        std::shared_ptr<OutputKelo::Field> field = top->AddField();
        field->Code(std::string("STYLEREF ") + PrintOptions::StyleName(ListingStyleId::Procedure));
        // A reader that cannot evaluate the field shows its stored result: a
        // blank reads better than a placeholder.
        field->Text(" ");
    }
    std::shared_ptr<OutputKelo::Paragraph> bottom = header->AddParagraph();
    bottom->StyleName(PrintOptions::StyleName(ListingStyleId::HeadersBottom));
    bottom->Borders()->Items(OutputKelo::okPBorderBottom)->Style(OutputKelo::okBSSingle);
    bottom->AddTextItem(fileName);
}

void DoPrint::AddFooter(const FileRun &run, double width) {
    std::shared_ptr<OutputKelo::Header> footer = run.Section.AddHeader(OutputKelo::okFooter);
    std::shared_ptr<OutputKelo::Paragraph> paragraph = footer->AddParagraph();
    paragraph->StyleName(PrintOptions::StyleName(ListingStyleId::Footers));
    paragraph->TabStops()->Add(width, OutputKelo::okTabRight);
    paragraph->Borders()->Items(OutputKelo::okPBorderTop)->Style(OutputKelo::okBSSingle);
    if (!mFooterDate)
        mFooterDate.emplace();
    paragraph->AddTextItem((*mFooterDate)(mClock ? mClock() : Kelo::Now()) + "\tPage ");
    paragraph->AddField("PAGE");
    paragraph->AddTextItem(" of ");
    paragraph->AddField("NUMPAGES", "{PageCount}");
}

void DoPrint::ReportProgress(FileRun &run, std::size_t length) {
    run.CharsRead += static_cast<std::int64_t>(length);
    run.Progress.Notify(mCaption,
                        static_cast<std::int32_t>(std::min<std::int64_t>(
                            run.CharsRead, std::numeric_limits<std::int32_t>::max())),
                        "", -1);
}

} // namespace Sorvane
