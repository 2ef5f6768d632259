#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Variant.h"
#include "print/FooterDate.h"
#include "print/ListingRows.h"

namespace OutputKelo {
class Document;
class Paragraph;
class Section;
} // namespace OutputKelo

namespace Sorvane {

class PrintOptions;
class Progress;

// The print engine: turns one source file into one section of the listing,
// with the file's name, path and current procedure in the header, the date
// and "Page N of M" in the footer, a heading per block and a paragraph per
// code line.
class DoPrint {
public:
    // Appends the section of one file. fileToRead is read (it may be a
    // reformatted copy); fileName is the source file the header names. A
    // file that is no module text (errUtf16Source, errNulSource) or is over
    // the size limit is refused before anything of it is added.
    void Process(const std::string &fileToRead, const std::string &fileName,
                 const std::shared_ptr<OutputKelo::Document> &document, const PrintOptions &options,
                 Progress &progress);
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
    // What the section of one file needs while it is built; it lives for
    // one call of Process.
    struct FileRun {
        OutputKelo::Section &Section;
        const PrintOptions &Options;
        Sorvane::Progress &Progress;
        ListingRows Rows;
        double SpaceWidth = 0;
        // Half the width of the text: the most a hanging indent may take.
        double MaxIndent = 0;
        std::int64_t CharsRead = 0;
        bool CommentContinues = false;
    };

    void AddHeader(const FileRun &run, const std::string &fileName, double width);
    void AddFooter(const FileRun &run, double width);
    void ReportProgress(FileRun &run, std::size_t length);
    void PrintBlock(FileRun &run, const std::string &heading,
                    const std::vector<std::string> &lines);
    void PrintCodeLine(FileRun &run, const std::string &line, bool keepWithNext);
    // The width of a space in the listing's code.
    static double SpaceWidth(const PrintOptions &options);
    // The width of the line number's gutter; 0 where the listing does not
    // number its lines itself.
    static double GutterWidth(const PrintOptions &options, double spaceWidth);
    // The gutter's width, with the tab stops that place the number.
    static double LineNumberGutter(const FileRun &run, OutputKelo::Paragraph &paragraph);

    // The number of the last code line printed, for the numbering the
    // listing does itself.
    std::int64_t mLineNumber = 0;
    std::string mCaption = "Printing...";
    std::function<Kelo::Date()> mClock;
    // Made at the start of a listing (or of the first section without one).
    std::optional<FooterDate> mFooterDate;
};

} // namespace Sorvane
