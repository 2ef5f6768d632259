/*
 * Turns a stream of source lines into headed blocks by means of a small state machine. HandleLine
 * drops header and designer lines, has the rest classified, and gathers them in mPendingLines
 * until a procedure starts or ends; BlockBoundary then passes the finished block on through
 * PrintBlock. The block state decides both which end line is accepted and which heading is
 * printed, so it changes only after the old block is out. Call Reset before each file, HandleLine
 * for its lines in order, then Finish.
 */
#include "print/ListingBlocks.h"

#include <algorithm>
#include <string_view>

#include "CodePage.h"
#include "Text.h"
#include "format/CodeScanner.h"
#include "format/SourceText.h"

namespace Sorvane {

namespace {

// The line without its leading blanks.
std::string_view WithoutLeadingBlanks(std::string_view line) {
    std::size_t at = line.find_first_not_of(' ');
    return at == std::string_view::npos ? std::string_view{} : line.substr(at);
}

// "T followed by one blank starts with prefix": a bare word counts as well.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (!Kelo::StartsWith(text, word))
        return false;
    return text.size() == word.size() || text[word.size()] == ' ';
}

bool IsProcedureStart(PrintLineKind kind) {
    return kind == plkSubStart || kind == plkFunctionStart || kind == plkPropertyGetStart ||
           kind == plkPropertySetStart || kind == plkPropertyLetStart;
}

PrintBlockState StateOfStart(PrintLineKind kind) {
    switch (kind) {
    case plkSubStart:
        return pbsSub;
    case plkFunctionStart:
        return pbsFunction;
    case plkPropertyGetStart:
        return pbsPropertyGet;
    case plkPropertySetStart:
        return pbsPropertySet;
    // Callers pass only procedure starts, so what is left here is Property Let.
    default:
        return pbsPropertyLet;
    }
}

// The end line that closes a block of the state.
PrintLineKind EndOfState(PrintBlockState state) {
    switch (state) {
    case pbsSub:
        return plkEndSub;
    case pbsFunction:
        return plkEndFunction;
    // The three property states share one end line, End Property.
    default:
        return plkEndProperty;
    }
}

} // namespace

// Finish empties only the pending lines, so without this call the header, continuation and block
// states of one file would carry over into the next. The sink stays.
void ListingBlocks::Reset() {
    mInDesignerBlock = false;
    mDesignerDepth = 0;
    mHeaderPassed = false;
    mPrevLineContinues = false;
    mPrevLineIsComment = false;
    mBlockState = pbsDeclarations;
    mPendingLines.clear();
    mProcedureName.clear();
}

bool ListingBlocks::IsCommentLine(std::string_view line) {
    std::string_view text = WithoutLeadingBlanks(line);
    return (!text.empty() && text.front() == '\'') || IsRemAt(text, 0);
}

bool ListingBlocks::IsBlankLine(const std::string &line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

bool ListingBlocks::EndsWithContinuation(std::string_view line) {
    return ContinuationMark(line) != std::string_view::npos;
}

// Cuts a name off its parameter list: "Total(ByVal n)" gives "Total".
std::string ListingBlocks::LeadingIdentifier(const std::string &text) {
    const Kelo::CodePageBytes &bytes = Kelo::SystemCodePageBytes();
    std::size_t end = 0;
    while (end < text.size()) {
        char c = text[end];
        // A byte above 127 begins a national letter of the code page, which
        // names may hold; a double-byte one is taken whole, whatever its
        // second byte.
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_' ||
                      static_cast<unsigned char>(c) >= 0x80;
        if (!letter)
            break;
        end += bytes.CharacterLength(text, end);
    }
    return end == 0 ? text : text.substr(0, end);
}

// Reads word by word, with kind serving as the memory between words. In "Private Property Get
// Size()", Private changes nothing, Property gives plkPropertySeen, Get turns that into
// plkPropertyGetStart, and the rest yields the name "Size".
PrintLineKind ListingBlocks::ClassifyPrintLine(const std::string &line,
                                               std::string &procedureName) {
    procedureName.clear();
    PrintLineKind kind = plkOther;
    // A continuation line is not scanned, so its words can neither open nor close a block. It is a
    // comment if the line before was one, and the flag is passed on for comments that run over
    // several lines.
    if (mPrevLineContinues) {
        kind = mPrevLineIsComment ? plkComment : plkOther;
        mPrevLineIsComment = kind == plkComment;
        return kind;
    }
    std::string work = line;
    // Words are split at blanks only, so tabs are replaced first. This is a copy; the line that
    // prints keeps its tabs.
    std::replace(work.begin(), work.end(), '\t', ' ');
    std::string_view rest = work;
    bool done = false;
    while (!done) {
        std::size_t first = rest.find_first_not_of(' ');
        if (first == std::string_view::npos)
            break;
        rest = rest.substr(first);
        std::size_t blank = rest.find(' ');
        std::string_view word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        PrintLineKind before = kind;
        if (Kelo::EqualsNoCase(word, "Sub")) {
            kind = before == plkEndSeen ? plkEndSub : plkSubStart;
            done = true;
        } else if (Kelo::EqualsNoCase(word, "Function")) {
            kind = before == plkEndSeen ? plkEndFunction : plkFunctionStart;
            done = true;
        } else if (Kelo::EqualsNoCase(word, "Property")) {
            // After End the line is settled; otherwise the next words must tell Get, Let or Set.
            kind = before == plkEndSeen ? plkEndProperty : plkPropertySeen;
            done = before == plkEndSeen;
        } else if (Kelo::EqualsNoCase(word, "Public") || Kelo::EqualsNoCase(word, "Private") ||
                   Kelo::EqualsNoCase(word, "Friend") || Kelo::EqualsNoCase(word, "Static")) {
            // Static goes on like the others: "Private Static Sub" is a Sub.
        } else if (Kelo::EqualsNoCase(word, "Get") && before == plkPropertySeen) {
            kind = plkPropertyGetStart;
            done = true;
        } else if (Kelo::EqualsNoCase(word, "Let") && before == plkPropertySeen) {
            kind = plkPropertyLetStart;
            done = true;
        } else if (Kelo::EqualsNoCase(word, "Set") && before == plkPropertySeen) {
            kind = plkPropertySetStart;
            done = true;
        } else if (Kelo::EqualsNoCase(word, "Get") || Kelo::EqualsNoCase(word, "Let") ||
                   Kelo::EqualsNoCase(word, "Set")) {
        } else if (Kelo::EqualsNoCase(word, "End")) {
            kind = plkEndSeen;
        } else {
            // Any other word stops the scan and leaves kind as it was. That keeps "Public Declare
            // Function Foo" and "Exit Sub" from counting as procedure lines.
            done = true;
        }
    }
    if (IsProcedureStart(kind))
        procedureName = LeadingIdentifier(Kelo::Trim(std::string(rest)));
    // The two interim kinds must not leave this method: "End If" stops with plkEndSeen and becomes
    // an ordinary line.
    if (kind == plkPropertySeen || kind == plkEndSeen)
        kind = plkOther;
    if (kind == plkOther && IsCommentLine(line))
        kind = plkComment;
    mPrevLineIsComment = kind == plkComment;
    return kind;
}

void ListingBlocks::HandleLine(const std::string &line) {
    std::string_view text = WithoutLeadingBlanks(line);
    if (mInDesignerBlock) {
        // Designer blocks nest, so BEGIN and END are counted, and the outermost END brings the
        // depth back to 0. BeginProperty and EndProperty match neither test and leave the count
        // alone.
        if (Kelo::EqualsNoCase(Kelo::Trim(line), "END"))
            --mDesignerDepth;
        else if (StartsWithWord(text, "BEGIN"))
            ++mDesignerDepth;
        if (mDesignerDepth == 0)
            mInDesignerBlock = false;
        return;
    }
    if (!mHeaderPassed) {
        if (Kelo::StartsWith(text, "VERSION ") || Kelo::StartsWith(text, "Object = "))
            return;
        if (StartsWithWord(text, "BEGIN")) {
            ++mDesignerDepth;
            mInDesignerBlock = true;
            return;
        }
        if (Kelo::StartsWith(text, "ATTRIBUTE "))
            return;
        // The first line that is no header line, even a blank one, ends the header for good and is
        // itself handled as code below. From then on only Attribute lines are dropped.
        mHeaderPassed = true;
    } else if (Kelo::StartsWith(text, "ATTRIBUTE ")) {
        return;
    }

    std::string name;
    PrintLineKind kind = ClassifyPrintLine(line, name);
    bool between = mBlockState == pbsDeclarations || mBlockState == pbsBetween;
    if (between && IsProcedureStart(kind)) {
        mProcedureName = name;
        // The boundary comes before the push, so that the earlier code prints first and this line
        // opens the new block.
        BlockBoundary(kind);
        mPendingLines.push_back(line);
    } else if (!between && kind == EndOfState(mBlockState)) {
        // Here the push comes first, so that the end line prints inside the block it closes.
        mPendingLines.push_back(line);
        BlockBoundary(kind);
    } else {
        // Ordinary lines, and the ones that fit no block (a stray End, a
        // procedure start inside a procedure): printed where they stand.
        mPendingLines.push_back(line);
    }
    // Set last, because ClassifyPrintLine needs the flag of the previous line.
    mPrevLineContinues = EndsWithContinuation(line);
}

// Outside a procedure, kind is a start: the earlier code prints and its trailing comments stay
// pending for the new procedure. Inside one, the whole block prints. Either way the state changes
// afterwards, since the heading depends on it.
void ListingBlocks::BlockBoundary(PrintLineKind kind) {
    if (mBlockState == pbsDeclarations || mBlockState == pbsBetween) {
        SplitLeadingComments();
        mBlockState = StateOfStart(kind);
        return;
    }
    PrintBlock(mPendingLines, Heading());
    mBlockState = pbsBetween;
    mPendingLines.clear();
}

// Walks back from the end over blanks and comments to find the cut. With "Dim a", a blank and "'
// Adds" pending, keepFrom is 1: "Dim a" prints, the other two stay. If all are comments, nothing
// prints.
void ListingBlocks::SplitLeadingComments() {
    // A line after a comment that goes on to the next line belongs to that
    // comment, whatever it holds: everything after the first such comment
    // counts as comment.
    std::size_t continuedComment = mPendingLines.size();
    for (std::size_t k = 0; k < mPendingLines.size(); ++k)
        if (IsCommentLine(mPendingLines[k]) && EndsWithContinuation(mPendingLines[k])) {
            continuedComment = k;
            break;
        }
    const auto isComment = [&](std::size_t i) {
        return IsBlankLine(mPendingLines[i]) || IsCommentLine(mPendingLines[i]) ||
               i > continuedComment;
    };
    std::size_t keepFrom = mPendingLines.size();
    while (keepFrom > 0 && isComment(keepFrom - 1))
        --keepFrom;
    // The moved-from strings are still in mPendingLines, so the erase below must follow.
    std::vector<std::string> taken(
        std::make_move_iterator(mPendingLines.begin()),
        std::make_move_iterator(mPendingLines.begin() + static_cast<std::ptrdiff_t>(keepFrom)));
    mPendingLines.erase(mPendingLines.begin(),
                        mPendingLines.begin() + static_cast<std::ptrdiff_t>(keepFrom));
    // Code between two procedures prints after the first, without a heading.
    PrintBlock(taken, mBlockState == pbsDeclarations ? Heading() : std::string());
}

void ListingBlocks::Finish() {
    // In the other states everything pending prints under its heading, so a procedure without its
    // end line is still listed.
    if (mBlockState == pbsBetween) {
        // Code after the last procedure prints; the comments after it do not.
        SplitLeadingComments();
    } else {
        PrintBlock(mPendingLines, Heading());
    }
    // Drops the trailing comments and blanks that SplitLeadingComments left behind.
    mPendingLines.clear();
}

// Strips leading blank lines from the caller's own vector. A block of nothing but blanks becomes
// empty and never reaches the sink.
void ListingBlocks::PrintBlock(std::vector<std::string> &lines, const std::string &heading) {
    auto first = std::find_if(lines.begin(), lines.end(),
                              [](const std::string &line) { return !IsBlankLine(line); });
    lines.erase(lines.begin(), first);
    if (!lines.empty())
        mSink(heading, lines);
}

std::string ListingBlocks::Heading() const {
    switch (mBlockState) {
    case pbsDeclarations:
        return "(Declarations)";
    case pbsSub:
        return mProcedureName + " [Sub]";
    case pbsFunction:
        return mProcedureName + " [Function]";
    case pbsPropertyGet:
        return mProcedureName + " [Property Get]";
    case pbsPropertySet:
        return mProcedureName + " [Property Set]";
    case pbsPropertyLet:
        return mProcedureName + " [Property Let]";
    // Between procedures there is no heading.
    default:
        return {};
    }
}

} // namespace Sorvane
