#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "format/LineEnd.h"
#include "format/SparseText.h"
#include "format/StatementKind.h"

namespace Sorvane {

class FormatLines;

// How the writer puts a line number back before the line's Text: Number
// (empty when the line is written without one), a blank when Blank, then Text
// from TextFrom on. The number takes the place of leading blanks when there
// are more of them than it is long; otherwise one blank parts it from the
// statement or comment. A number with nothing after it is written alone.
struct NumberPlacement {
    std::string_view Number;
    bool Blank = false;
    std::size_t TextFrom = 0;
    // The characters the number adds to the physical line beyond Text.
    std::int32_t Room() const {
        return static_cast<std::int32_t>(Number.size() + (Blank ? 1 : 0) - TextFrom);
    }
};

// One logical line of a source file while it is being formatted: one statement
// (or a comment, or an empty line) with its comment, its line number, how it was
// joined to its neighbours, and its statement kind.
//
// A line joined from several physical lines keeps its parts separated by CR LF
// (continuations kept) or as one line (continuations combined).
class FormatLine {
    // The small fields come first, the texts after them: most walks over the
    // lines test only flags, the kind and the position, and so read just the
    // front of each line.
    // The fields are ordered so that no padding falls between them: there is
    // one line per statement, and their size is most of a run's memory.
    friend class FormatLines;
    // Position bookkeeping of the owning list (see FormatLines.cpp).
    const FormatLines *mOwner = nullptr;
    std::int32_t mIndex = 0;
    bool mAfterGap = false;
    bool mDelete = false;

public:
    FormatLine() = default;
    FormatLine(const FormatLine &) = delete;
    FormatLine &operator=(const FormatLine &) = delete;

    // The statement ended at a ":" and the next line goes on the same output line.
    bool ChainNext = false;
    // The statement followed a ":" of the previous line on the same physical line.
    bool ChainPrevious = false;
    // The ":" that ended the statement was the last non-blank of its physical line.
    bool TrailingColon = false;
    bool HasCode = false;
    bool HasComment = false;
    // Joined from physical lines that ended with " _".
    bool Continued = false;
    // Out of the formatter's reach: a header line or a deleted line.
    bool NoFormat = false;
    // How the physical line the statement ended on ended in the file; none for
    // a line the passes made, or a statement with more after its ":".
    LineEnd End = NoLineEnd;
    StatementKind Kind = skNone;
    // The code part: indentation, statement, and the blanks before a comment.
    std::string Text;
    // From the apostrophe (or the Rem keyword) to the end of the line.
    SparseText Comment;
    // A line number taken off the front of the statement; the writer puts it back.
    SparseText LineNumber;
    // The declaration keyword(s) of a declaration or constant, e.g. "Private Const".
    SparseText Decl;
    // How the physical lines before the line breaks of Text and then of
    // Comment ended in the file, one LineEnd each, in order; a break without
    // one (a pass made it) gets the file's usual end.
    SparseText BreakEnds;
    // The 1-based position of the line in its list; kept by FormatLines.
    std::int32_t Index() const;
    // Whether the line holds code, a comment or a line number: anything the
    // writer puts down besides blanks.
    bool HasContent() const { return HasCode || HasComment || !LineNumber.empty(); }

    // Marks a line as a single-line If unless its code ends with " Then".
    void CheckForSimpleIf();
    void ClearWords();
    // A deleted line stays in the list but is not written; deleting also puts it
    // out of the formatter's reach, and undeleting does not bring it back.
    void Delete(bool value);
    bool Delete() const { return mDelete; }
    // Outside procedures a declaration says Public or Private: "Global" becomes
    // "Public", "Dim" becomes "Private", "Const" becomes "Private Const". A
    // directive ("#Const") and keywords that cannot be found stay as they are.
    void FixDeclarationGlobal();
    // Keeps Continued true only while the line still holds a line break in its
    // code or comment, after a rewrite has joined or moved its parts.
    void RefreshContinued();
    // Where the line's number goes. Removing line numbers leaves only the
    // numbers that must stay.
    NumberPlacement PlaceNumber() const;
    // The leading blanks of Text.
    std::string Indent() const;
    // Collects the first three blank-separated words of Text (a CR LF counts as
    // blanks); read them back with Words.
    void ParseWords();
    // "Next i" becomes "Next". A Next that closes several loops ("Next i, j")
    // keeps its names.
    void RemoveNextVariable();
    // "Dim n%" becomes "Dim n As Integer", a parameter's character its As
    // clause; elsewhere a name's type character goes ("Left$(s, 1)" becomes
    // "Left(s, 1)"). A procedure's own name, numeric literals, the "!" of a
    // member access and directives keep their characters.
    void ReplaceTypeDeclareCharacter();
    // Word 1, 2 or 3 of the last ParseWords; any other index is error 9.
    const std::string &Words(std::int32_t index) const;

private:
    // Only between ParseWords and ClearWords; held apart so that lines stay small.
    std::unique_ptr<std::array<std::string, 3>> mWords;
};

} // namespace Sorvane
