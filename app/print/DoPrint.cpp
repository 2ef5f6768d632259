#include "print/DoPrint.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "Conversions.h"
#include "ErrorInfo.h"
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
#include "print/PrintOptions.h"
#include "print/SourceLineReader.h"
#include "project/Progress.h"
#include "project/Project.h"
#include "project/mdlError.h"

namespace Sorvane {

DoPrint::DoPrint()
    : mBlocks([this](const std::string &heading, const std::vector<std::string> &lines) {
          PrintBlock(heading, lines);
      }) {}

void DoPrint::Init(const std::shared_ptr<Sorvane::Project> &project) { mProject.Object(project); }

std::shared_ptr<Sorvane::Project> DoPrint::Project() const { return mProject.Object(); }

void DoPrint::Process(const std::string &fileToRead, const std::string &fileName,
                      const std::shared_ptr<OutputKelo::Document> &document, Progress &progress) {
    try {
        std::shared_ptr<Sorvane::Project> project = mProject.Object();
        if (!project)
            Kelo::RaiseRuntimeError(Kelo::errObjectNotSet);
        mDocument = document;
        mPrintOptions = &project->PrintOptions();
        mProgress = &progress;
        mBlocks.Reset();
        MeasureSpaceWidth();
        mSection = mDocument->AddSection();

        // Only a restart on every page needs the pages the word processor
        // makes; the other numberings the listing writes itself, so that
        // neither the page header and footer nor the headings are counted.
        mSection->LineNumberingVisible(mPrintOptions->LineNumbering() == plnRestartEachPage);
        if (mPrintOptions->LineNumbering() == plnRestartEachPage) {
            mSection->LineNumberingRestart(OutputKelo::okLNRPage);
            mSection->LineNumberingX(0.1);
        }
        if (mPrintOptions->LineNumbering() == plnRestartEachSection)
            mLineNumber = 0;

        auto width = static_cast<double>(
            static_cast<float>(mPrintOptions->PaperWidth() -
                               (mPrintOptions->MarginLeft() + mPrintOptions->MarginRight())));
        mMaxIndent = width / 2;
        mRows.emplace(*mPrintOptions, fileName, mSpaceWidth, GutterWidth());
        AddHeader(fileName, width);
        AddFooter(width);

        std::error_code ec;
        std::uintmax_t size = std::filesystem::file_size(fileToRead, ec);
        SourceLineReader reader(fileToRead);
        mProgress->SubTotal(static_cast<std::int32_t>(
            ec ? 0 : std::min<std::uintmax_t>(size, std::numeric_limits<std::int32_t>::max())));
        mCharsRead = 0;
        std::string line;
        while (reader.ReadLine(line)) {
            ReportProgress(line.size());
            mBlocks.HandleLine(line);
        }
        mBlocks.Finish();
        mSection.reset();
    } catch (...) {
        SaveErrorState();
        Release();
        ReRaiseError();
    }
    Release();
}

void DoPrint::Release() {
    mBlocks.Reset();
    mRows.reset();
    mSection.reset();
    mDocument.reset();
    mPrintOptions = nullptr;
    mProgress = nullptr;
}

void DoPrint::AddHeader(const std::string &fileName, double width) {
    std::shared_ptr<OutputKelo::Header> header = mSection->AddHeader(OutputKelo::okHeader);
    {
        std::shared_ptr<OutputKelo::Paragraph> top = header->AddParagraph();
        top->StyleName("Headers Top");
        top->TabStops()->Add(width, OutputKelo::okTabRight);
        top->AddTextItem(Kelo::GetFileName(fileName) + "\t");
        std::shared_ptr<OutputKelo::Field> field = top->AddField();
        field->Code("STYLEREF Procedure");
        // A reader that cannot evaluate the field shows its stored result: a
        // blank reads better than a placeholder.
        field->Text(" ");
    }
    std::shared_ptr<OutputKelo::Paragraph> bottom = header->AddParagraph();
    bottom->StyleName("Headers Bottom");
    bottom->Borders()->Items(OutputKelo::okPBorderBottom)->Style(OutputKelo::okBSSingle);
    bottom->AddTextItem(fileName);
}

void DoPrint::AddFooter(double width) {
    std::shared_ptr<OutputKelo::Header> footer = mSection->AddHeader(OutputKelo::okFooter);
    std::shared_ptr<OutputKelo::Paragraph> paragraph = footer->AddParagraph();
    paragraph->StyleName("Footers");
    paragraph->TabStops()->Add(width, OutputKelo::okTabRight);
    paragraph->Borders()->Items(OutputKelo::okPBorderTop)->Style(OutputKelo::okBSSingle);
    if (!mFooterDate)
        mFooterDate.emplace();
    paragraph->AddTextItem((*mFooterDate)(mClock ? mClock() : Kelo::Now()) + "\tPage ");
    paragraph->AddField("PAGE");
    paragraph->AddTextItem(" of ");
    paragraph->AddField("NUMPAGES", "{PageCount}");
}

void DoPrint::ReportProgress(std::size_t length) {
    mCharsRead += static_cast<std::int64_t>(length);
    mProgress->Notify(mCaption,
                      static_cast<std::int32_t>(std::min<std::int64_t>(
                          mCharsRead, std::numeric_limits<std::int32_t>::max())),
                      "", -1);
}

} // namespace Sorvane
