#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NoRef.h"
#include "Variant.h"
#include "print/FooterDate.h"
#include "print/ListingBlocks.h"
#include "print/ListingRows.h"
#include "project/ProjectEngines.h"

namespace OutputKelo {
class Document;
class Paragraph;
class Section;
} // namespace OutputKelo

namespace Sorvane {

class Project;
class PrintOptions;
class Progress;

// The print engine: turns one source file into one section of the listing,
// with the file's name, path and current procedure in the header, the date
// and "Page N of M" in the footer, a heading per block and a paragraph per
// code line.
class DoPrint : public ProjectEngine {
public:
    DoPrint();

    // Keeps the owning project without owning it.
    void Init(const std::shared_ptr<Sorvane::Project> &project);
    // Appends the section of one file. fileToRead is read (it may be a
    // reformatted copy); fileName is the source file the header names.
    void Process(const std::string &fileToRead, const std::string &fileName,
                 const std::shared_ptr<OutputKelo::Document> &document, Progress &progress);
    std::shared_ptr<Sorvane::Project> Project() const;
    // The start of a listing: the numbers that run through it start again.
    // The progress panel names the run by caption ("Printing...").
    // The footers' date takes the user's language as it is now.
    void StartListing(std::string caption) {
        mLineNumber = 0;
        mCaption = std::move(caption);
        mFooterDate.emplace();
    }

    // The clock of the footer's date; the system's local time unless set.
    void Clock(std::function<Kelo::Date()> clock) { mClock = std::move(clock); }

private:
    void AddHeader(const std::string &fileName, double width);
    void AddFooter(double width);
    void ReportProgress(std::size_t length);
    void PrintBlock(const std::string &heading, const std::vector<std::string> &lines);
    void MeasureSpaceWidth();
    void PrintCodeLine(const std::string &line, bool keepWithNext);
    // The width of the line number's gutter; 0 where the listing does not
    // number its lines itself.
    double GutterWidth() const;
    // The gutter's width, with the tab stops that place the number.
    double LineNumberGutter(OutputKelo::Paragraph &paragraph) const;
    void Release();

    Kelo::NoRef<Sorvane::Project> mProject;
    std::shared_ptr<OutputKelo::Document> mDocument;
    std::shared_ptr<OutputKelo::Section> mSection;
    Sorvane::PrintOptions *mPrintOptions = nullptr;
    std::int64_t mCharsRead = 0;
    Progress *mProgress = nullptr;
    ListingBlocks mBlocks;
    // The room of a page and of a block, for keeping blocks together.
    std::optional<ListingRows> mRows;
    double mSpaceWidth = 0;
    // Half the width of the text: the most a hanging indent may take.
    double mMaxIndent = 0;
    bool mCommentContinues = false;
    // The number of the last code line printed, for the numbering the
    // listing does itself.
    std::int64_t mLineNumber = 0;
    std::string mCaption = "Printing...";
    std::function<Kelo::Date()> mClock;
    // Made at the start of a listing (or of the first section without one).
    std::optional<FooterDate> mFooterDate;
};

} // namespace Sorvane
