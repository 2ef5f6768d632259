#include "format/passes/ContinueLongLines.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "Text.h"
#include "format/CodeScanner.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "format/PhysicalLine.h"
#include "format/SourceText.h"

namespace Sorvane::Passes {

namespace {

// What a character of code is part of, as far as breaking goes.
enum class Zone : unsigned char {
    Code,
    // Inside a bracketed name or a date literal: no break.
    Closed,
    // Inside a string literal that may be closed and reopened.
    String,
    // Inside a string literal that must stay whole.
    FixedString,
};

// The breaking map of one code text. The marks are bytes rather than bits:
// the walk reads them for every character.
struct CodeMap {
    std::vector<Zone> Zones;
    // Positions where no break may fall or happen: the join «" & "» between
    // two literals, from the last character of the first literal to the "&".
    // A literal broken by an earlier run reads back this way, and its break
    // is after the "&" again.
    std::vector<unsigned char> Quiet;
    // Positions of the closing quotes of literals.
    std::vector<unsigned char> Closes;
};

bool IsArithmetic(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '\\' || c == '^';
}

// The word that ends just before position end (exclusive), skipping blanks.
std::string WordBefore(const std::string &text, std::size_t end) {
    std::size_t wordEnd = end;
    while (wordEnd > 0 && text[wordEnd - 1] == ' ')
        --wordEnd;
    std::size_t at = NameStart(text, wordEnd);
    return text.substr(at, wordEnd - at);
}

std::string WordAfter(const std::string &text, std::size_t begin) {
    std::size_t at = begin;
    while (at < text.size() && text[at] == ' ')
        ++at;
    return text.substr(at, NameEnd(text, at) - at);
}

// The last character before end that is no blank, or NUL; a double-byte
// character is no operator, and reads as its lead byte.
char CharBefore(const std::string &text, std::size_t end) {
    std::size_t at = text.find_last_not_of(' ', end == 0 ? 0 : end - 1);
    return end == 0 || at == std::string::npos ? '\0' : text[CharacterBefore(text, at + 1)];
}

char CharAfter(const std::string &text, std::size_t begin) {
    std::size_t at = text.find_first_not_of(' ', begin);
    return at == std::string::npos ? '\0' : text[at];
}

// The library or alias name of a declared procedure: a literal the language
// wants whole, right after its keyword.
bool NamesLibrary(const std::string &text, std::size_t open) {
    std::string before = WordBefore(text, open);
    return Kelo::EqualsNoCase(before, "Lib") || Kelo::EqualsNoCase(before, "Alias");
}

// A literal may become «"a" & "b"» unless the language wants a literal there
// or an operator that binds tighter than "&" stands beside it and would take
// only one half.
bool MaySplit(const std::string &text, std::size_t open, std::size_t close) {
    if (NamesLibrary(text, open) || Kelo::EqualsNoCase(WordBefore(text, open), "Mod") ||
        IsArithmetic(CharBefore(text, open)))
        return false;
    return !Kelo::EqualsNoCase(WordAfter(text, close + 1), "Mod") &&
           !IsArithmetic(CharAfter(text, close + 1));
}

CodeMap MapCode(const std::string &text) {
    std::size_t size = text.size();
    CodeMap map{std::vector<Zone>(size, Zone::Code), std::vector<unsigned char>(size, 0),
                std::vector<unsigned char>(size, 0)};
    auto mark = [&](std::size_t from, std::size_t to, Zone zone) {
        for (std::size_t at = from; at <= to && at < size; ++at)
            map.Zones[at] = zone;
    };
    for (CodeCursor cursor(text); !cursor.AtEnd(); cursor.Next()) {
        if (cursor.InCode())
            continue;
        const std::size_t at = cursor.Pos();
        const Literal &literal = cursor.Step();
        std::size_t last = literal.End - 1;
        if (literal.Kind == Literal::String) {
            mark(at, last, MaySplit(text, at, last) ? Zone::String : Zone::FixedString);
            // The keyword stays with the name it introduces.
            if (NamesLibrary(text, at))
                for (std::size_t blank = at; blank > 0 && text[blank - 1] == ' '; --blank)
                    map.Zones[blank - 1] = Zone::Closed;
            if (literal.Closed)
                map.Closes[last] = true;
        } else {
            mark(at, last, Zone::Closed);
        }
    }
    for (std::size_t close = 1; close + 4 < size; ++close) {
        bool join = map.Closes[close] && (text[close - 1] == ' ' || text[close - 1] == '=') &&
                    text.compare(close + 1, 3, " & ") == 0 && text[close + 4] == '"';
        if (join)
            for (std::size_t quiet = close - 1; quiet <= close + 2; ++quiet)
                map.Quiet[quiet] = true;
    }
    return map;
}

bool IsString(Zone zone) { return zone == Zone::String || zone == Zone::FixedString; }

// Code whose last piece is empty: what follows it starts a line of its own.
bool EndsInBreak(const std::string &text) {
    std::string trimmed = TrimRight(text);
    return trimmed.size() >= 2 && trimmed.compare(trimmed.size() - 2, 2, "\r\n") == 0;
}

bool EndsInBlanks(const std::string &text, std::size_t count) {
    return text.size() >= count &&
           text.find_first_not_of(' ', text.size() - count) == std::string::npos;
}

// A comment's length as a break writes it: the blanks at its end go, and so
// they neither make a line too long nor decide where the comment breaks.
// Counted, they would break a comment that fits without them, which the next
// run reads back without them and leaves whole.
std::size_t WrittenSize(const std::string &comment) {
    std::size_t last = comment.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

// How often a line is broken again as it reads back combined; once is
// enough but for lines that change again on being broken anew.
constexpr int MaxReadBacks = 3;

// Broken code as a combining read gives it back: each line break, with the
// blanks after it, becomes one blank, or none after a ".".
std::string CombinedPieces(const std::string &text) {
    std::string joined;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos;) {
        joined.append(text, start, at - start);
        if (joined.empty() || joined.back() != '.')
            joined += ' ';
        start = text.find_first_not_of(' ', at + 2);
        if (start == std::string::npos)
            return joined;
    }
    return joined.append(text, start);
}

// One text on its way into pieces: where the current piece starts, the best
// place found so far to end it, and what the pieces made so far hold.
class PieceWalk {
public:
    PieceWalk(const std::string &source, bool isComment, bool trailingBreak, std::int32_t limit,
              std::int32_t countedTwice)
        : mSource(source), mMap(isComment ? CodeMap{std::vector<Zone>(source.size(), Zone::Code),
                                                    std::vector<unsigned char>(source.size(), 0),
                                                    std::vector<unsigned char>(source.size(), 0)}
                                          : MapCode(source)),
          mIsComment(isComment), mTrailingBreak(trailingBreak), mLimit(limit),
          mCountedTwice(countedTwice), mLastNonBlank(source.find_last_not_of(' ')) {}

    bool HasCandidate() const { return mCandidate >= 0; }
    bool IsQuiet(std::size_t at) const { return mMap.Quiet[at] != 0; }
    std::size_t Start() const { return mStart; }

    // Notes the character at "at" as the place to end the piece, where it may be one.
    void Look(std::size_t at, std::int32_t column) {
        char c = mSource[at];
        if ((c == ' ' || c == '=') && MayBreakAt(at)) {
            // A piece keeps an "=" and, inside a literal, a blank too, which then
            // needs the room for «" &» after it. Where that no longer fits, an
            // earlier place in the piece is the break, so that no line runs past
            // the size; only a piece without one runs on.
            bool inString = IsString(mMap.Zones[at]);
            std::int64_t here = static_cast<std::int64_t>(at - mStart) + column + 1;
            if (mStart == 0)
                here -= mCountedTwice;
            // A blank past the size is no better a place either: where the
            // join of two literals lets the walk run on past the size, the
            // place before it stays the break, as it was when the literal
            // was one.
            bool overruns = inString ? here > mLimit - 3 : here - (c == ' ' ? 1 : 0) > mLimit;
            if (mCandidate < 0 || !overruns) {
                mCandidate = static_cast<std::ptrdiff_t>(at);
                mCandidateInString = inString;
            }
        }
        if (c != ' ')
            mLastSolid = static_cast<std::ptrdiff_t>(at);
    }

    // Ends the piece at the candidate when the text has reached "at" past the
    // limit; false when the piece still fits.
    bool Cut(std::size_t at, std::int32_t &column, const std::string &prefix) {
        std::int64_t reach = static_cast<std::int64_t>(at - mStart) + column + 1;
        auto end = static_cast<std::size_t>(mCandidate);
        if (mCandidateInString && reach > mLimit - 3) {
            std::string piece = mSource.substr(mStart, end - mStart + 1);
            mResult += mReopened ? "\"" + piece : TrimLeft(piece);
            mResult += "\" &\r\n" + prefix;
            mReopened = true;
            mStart = end + 1;
            // The reopening quote stands before the piece.
            column = static_cast<std::int32_t>(prefix.size()) + 1;
        } else if (!mCandidateInString && reach > mLimit) {
            mResult += PieceText(end) + "\r\n" + prefix;
            mReopened = false;
            mStart = end + 1;
            while (mStart < mSource.size() && mSource[mStart] == ' ')
                ++mStart;
            column = static_cast<std::int32_t>(prefix.size());
        } else {
            return false;
        }
        mCandidate = -1;
        mLastSolid = -1;
        return true;
    }

    // The pieces with the rest of the text; Column becomes the column after it.
    std::string Finish(std::int32_t &column) {
        // Before a comment the blanks that part it from the code stay.
        std::string rest = mSource.substr(mStart);
        if (!mTrailingBreak)
            rest = TrimRight(rest);
        mResult += mReopened ? "\"" + rest : TrimLeft(rest);
        column += static_cast<std::int32_t>(mSource.size() - mStart) + (mReopened ? 2 : 1);
        return std::move(mResult);
    }

private:
    std::string PieceText(std::size_t end) const {
        std::string piece = mSource.substr(mStart, end - mStart + 1);
        return mReopened ? "\"" + TrimRight(piece) : TrimLeft(TrimRight(piece));
    }

    bool MayBreakAt(std::size_t at) const {
        Zone zone = mMap.Zones[at];
        if (zone == Zone::Closed || zone == Zone::FixedString || mMap.Quiet[at])
            return false;
        bool restBlank = mLastNonBlank == std::string::npos || at >= mLastNonBlank;
        if (restBlank && !mTrailingBreak)
            return false;
        if (IsString(zone))
            // Reopening right before the closing quote would add an empty literal.
            return !(at + 1 < mSource.size() && mMap.Closes[at + 1]);
        if (mIsComment)
            return IsLoneBlank(at);
        if (mSource[at] != ' ')
            return true;
        // No piece may be empty, and combining the lines again would glue a
        // piece ending in "." to the next.
        if (mLastSolid < 0)
            return mReopened;
        return mSource[static_cast<std::size_t>(mLastSolid)] != '.';
    }

    // A comment is read back with one blank where it was broken, so it is
    // broken only at a blank between two other characters: its text stays
    // what it was.
    bool IsLoneBlank(std::size_t at) const {
        return mSource[at] == ' ' && at > mStart && mSource[at - 1] != ' ' &&
               at + 1 < mSource.size() && mSource[at + 1] != ' ';
    }

    const std::string &mSource;
    const CodeMap mMap;
    const bool mIsComment;
    // The code may end with a break only where its comment goes on the last
    // line; anything else would leave a continuation line empty.
    const bool mTrailingBreak;
    const std::int32_t mLimit;
    const std::int32_t mCountedTwice;
    const std::size_t mLastNonBlank;
    std::string mResult;
    std::size_t mStart = 0;
    std::ptrdiff_t mCandidate = -1;
    bool mCandidateInString = false;
    // The current piece begins inside a literal that an earlier break closed.
    bool mReopened = false;
    // The last character of the current piece that is not a blank, or none.
    std::ptrdiff_t mLastSolid = -1;
};

} // namespace

// A size below 0 stands for the cleared "Add if longer than" box.
bool ContinueLongLines::HasWork(const FormatOptions &options) {
    return options.ContinuationAdd() && options.ContinuationSize() >= 0;
}

std::int32_t ContinueLongLines::Sweeps(const FormatOptions &options) {
    return HasWork(options) ? 1 : 0;
}

void ContinueLongLines::Run(FormatLines &lines, const FormatOptions &options,
                            PassProgress &progress) {
    progress.UpdateProgressTotal(lines);
    mSize = options.ContinuationSize();
    mLimit = mSize > 2 ? mSize - 2 : 0;
    mUnit = Blanks(std::clamp(options.IndentSize(), 0, FormatOptions::MaxIndentSize));
    mCombine = options.Continuation() == cmCombine;

    // The physical line being walked: the characters before the next
    // statement's Text, its first line, and the continuations it holds in
    // the lines before unCounted. The lines are counted only when one of
    // them is to be broken, which few are.
    std::int32_t column = 0;
    std::int32_t breaks = 0;
    std::int32_t lineStart = 0;
    std::int32_t unCounted = 0;
    for (std::int32_t index = 1; index <= lines.Count(); ++index) {
        FormatLine &line = lines.Items(index);
        if (!line.Delete()) {
            bool continues = ContinuesPhysicalLine(lines, index);
            if (!continues) {
                // The line begins its physical line: only its number stands
                // before its Text.
                column = NumberRoom(line);
                breaks = 0;
                lineStart = index;
                unCounted = index;
            }
            auto length = static_cast<std::int64_t>(line.Text.size() + WrittenSize(line.Comment));
            if (column + length > mSize && Handles(line)) {
                breaks += CountBreaks(lines, unCounted, index);
                unCounted = index + 1;
                mBreaksLeft = std::max(MaxContinuations - breaks, 0);
                std::string chainIndent = continues ? lines.Items(lineStart).Indent() : "";
                BreakLine(line, column, continues ? &chainIndent : nullptr);
                breaks = MaxContinuations - mBreaksLeft;
            }
            // Where the next statement of a ":" chain follows on.
            column = ColumnAfter(line, column);
        }
        progress.TickProgress();
    }
}

std::int32_t ContinueLongLines::CountBreaks(const FormatLines &lines, std::int32_t from,
                                            std::int32_t to) {
    std::int32_t breaks = 0;
    for (std::int32_t index = from; index <= to; ++index) {
        const FormatLine &line = lines.Items(index);
        if (!line.Delete())
            breaks += CountLineBreaks(line.Text) + CountLineBreaks(line.Comment);
    }
    return breaks;
}

bool ContinueLongLines::Handles(const FormatLine &line) const {
    // Compiler directives stay on one line each.
    return !line.NoFormat && !line.Continued && (line.HasCode || line.HasComment) &&
           !HasLineBreak(line.Text) && !HasLineBreak(line.Comment) && !IsDirective(line.Text);
}

void ContinueLongLines::BreakLine(FormatLine &line, std::int32_t column,
                                  const std::string *chainIndent) {
    std::string prefix = (chainIndent ? *chainIndent : line.Indent()) + mUnit;
    bool commentFollows = !line.Comment.empty();
    const std::int32_t breaksLeft = mBreaksLeft;
    std::int32_t count = 0;
    std::string text = BreakCode(line.Text, column, chainIndent, prefix, commentFollows, count);
    // A comment put on a line of its own is read back one blank after the
    // code, whatever blanks stood there; broken as it will be read back, the
    // line comes out the same on the next run.
    if (commentFollows && line.HasCode && EndsInBreak(text) && EndsInBlanks(line.Text, 2)) {
        const std::string oneBlank = TrimRight(line.Text) + " ";
        // Combined when read back, code and comment may then fit on the
        // line: the next run would leave them whole, and so they are left.
        if (mCombine &&
            column + static_cast<std::int64_t>(oneBlank.size() + WrittenSize(line.Comment)) <=
                mSize) {
            line.Text = oneBlank;
            return;
        }
        mBreaksLeft = breaksLeft;
        text = BreakCode(oneBlank, column, chainIndent, prefix, true, count);
    }
    // Combined when read back, the pieces are joined by one blank where a
    // run of blanks may have stood, and the code may then fit or break
    // elsewhere: it is broken as it will be read back.
    std::string code = line.Text;
    for (int tries = 0; mCombine && tries < MaxReadBacks && HasLineBreak(text); ++tries) {
        std::string readBack = CombinedPieces(text);
        if (readBack == code)
            break;
        code = readBack;
        mBreaksLeft = breaksLeft;
        text = BreakCode(code, column, chainIndent, prefix, commentFollows, count);
    }
    line.Text = text;
    line.Comment =
        BreakLongLine(line.Comment.substr(0, WrittenSize(line.Comment)), count, prefix, true);
    line.Continued = true;
}

std::string ContinueLongLines::BreakCode(const std::string &code, std::int32_t column,
                                         const std::string *chainIndent, const std::string &prefix,
                                         bool commentFollows, std::int32_t &count) {
    count = column + static_cast<std::int32_t>(code.size());
    if (count <= mSize)
        return code;
    // The first statement of a physical line is measured from its
    // indentation, which its Text holds as well.
    std::size_t indent = std::min(code.find_first_not_of(' '), code.size());
    count = chainIndent ? column : static_cast<std::int32_t>(indent) + column;
    mCommentFollows = commentFollows;
    mCountedTwice = chainIndent ? 0 : static_cast<std::int32_t>(indent);
    std::string text = std::string(indent, ' ') + BreakLongLine(code, count, prefix, false);
    mCountedTwice = 0;
    mCommentFollows = false;
    return text;
}

std::string ContinueLongLines::BreakLongLine(const std::string &source, std::int32_t &column,
                                             const std::string &prefix, bool isComment) {
    PieceWalk walk(source, isComment, !isComment && mCommentFollows, mLimit, mCountedTwice);
    for (std::size_t at = 0; at < source.size() && mBreaksLeft > 0; ++at) {
        walk.Look(at, column);
        if (!walk.HasCandidate() || walk.IsQuiet(at) || !walk.Cut(at, column, prefix))
            continue;
        --mBreaksLeft;
        at = walk.Start() - 1;
    }
    return walk.Finish(column);
}

} // namespace Sorvane::Passes
