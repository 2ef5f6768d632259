#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Sorvane {

// The kinds the classifier gives a line; 7 and 10 exist only while a line is
// being classified.
enum PrintLineKind : std::int32_t {
    plkSubStart = 0,
    plkEndSub = 1,
    plkFunctionStart = 2,
    plkEndFunction = 3,
    plkPropertyGetStart = 4,
    plkPropertySetStart = 5,
    plkPropertyLetStart = 6,
    plkPropertySeen = 7,
    plkEndProperty = 8,
    plkOther = 9,
    plkEndSeen = 10,
    plkComment = 11,
};

// Which block is being collected.
enum PrintBlockState : std::int32_t {
    pbsDeclarations = 0,
    pbsSub = 1,
    pbsFunction = 2,
    pbsPropertyGet = 3,
    pbsPropertySet = 4,
    pbsPropertyLet = 5,
    pbsBetween = 6,
};

// Cuts the lines of one source file into the blocks of its listing: the
// declarations and one block per procedure, each with the comments that stand
// above it. Leaves out only the lines the language keeps for itself (the
// module header, the designer block, Attribute lines); every other line ends
// up in some block, so a listing never silently drops code. Text only: the
// blocks go to the sink, which prints them.
class ListingBlocks {
public:
    // Heading is "(Declarations)", "Name [Sub]" and so on, or empty for code
    // between procedures, which prints without a heading. Lines is never
    // empty and never starts with a blank line.
    using BlockSink =
        std::function<void(const std::string &heading, const std::vector<std::string> &lines)>;

    explicit ListingBlocks(BlockSink sink) : mSink(std::move(sink)) {}

    // The state at the start of a file.
    void Reset();
    // One line of the file, without its line end.
    void HandleLine(const std::string &line);
    // The end of the file: what is pending prints, except the comments and
    // blanks after the last procedure.
    void Finish();

    // The small tests on one line.
    static bool IsCommentLine(std::string_view line);
    static bool IsBlankLine(const std::string &line);
    static bool EndsWithContinuation(std::string_view line);
    // The leading run of letters, digits and "_"; the whole text when none.
    static std::string LeadingIdentifier(const std::string &text);

    // The kind of a line, and for a procedure start its name (else empty).
    // Reads and sets the continuation flags as the file goes on.
    PrintLineKind ClassifyPrintLine(const std::string &line, std::string &procedureName);

private:
    void BlockBoundary(PrintLineKind kind);
    void SplitLeadingComments();
    void PrintBlock(std::vector<std::string> &lines, const std::string &heading);
    std::string Heading() const;

    BlockSink mSink;
    bool mInDesignerBlock = false;
    std::int32_t mDesignerDepth = 0;
    bool mHeaderPassed = false;
    bool mPrevLineContinues = false;
    bool mPrevLineIsComment = false;
    PrintBlockState mBlockState = pbsDeclarations;
    std::vector<std::string> mPendingLines;
    std::string mProcedureName;
};

} // namespace Sorvane
