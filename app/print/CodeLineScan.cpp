#include "print/CodeLineScan.h"

#include <array>

#include "format/CodeScanner.h"
#include "format/SourceText.h"
#include "print/ListingBlocks.h"

namespace Sorvane {

namespace {

// What each byte is to the scanner, looked up once for a whole line.
enum ByteClass : unsigned char { OtherByte, WordByte, PlainByte };

constexpr std::array<ByteClass, 256> ByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (unsigned c = 0; c < 0x80; ++c) {
        bool word =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        // Neither part of a word nor the start of a literal, a bracketed
        // name or the comment: it prints as plain text.
        bool special = c == '#' || c == '&' || c == '\'' || c == '"' || c == '[';
        classes[c] = word ? WordByte : special ? OtherByte : PlainByte;
    }
    return classes;
}();

bool IsAsciiWordCharacter(char c) { return ByteClasses[static_cast<unsigned char>(c)] == WordByte; }

// An ASCII character of code that prints as plain text, a step of one byte.
bool IsPlainCodeCharacter(char c) {
    return ByteClasses[static_cast<unsigned char>(c)] == PlainByte;
}

// Where the stretch of characters that pass test, from pos on, ends.
std::size_t StretchEnd(std::string_view text, std::size_t pos, bool (*test)(char)) {
    while (pos < text.size() && test(text[pos]))
        ++pos;
    return pos;
}

bool AllOf(std::string_view text, bool (*test)(char)) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!test(c))
            return false;
    return true;
}

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsDecimalDigit(char c) { return IsDigit(c); }

// Builds the items of one line as the printer adds them: the blanks, then a
// plain item that collects text until a literal or the comment opens the next.
class LineScanner {
public:
    explicit LineScanner(CodeLineRuns &out) : mOut(out) {}

    void Scan(std::string_view text) {
        CodeCursor at(text);
        while (!at.AtEnd()) {
            const std::string_view step = text.substr(at.Pos(), at.End() - at.Pos());
            if (at.Step().Kind == Literal::Name) {
                // A name in brackets is plain text, whatever it holds: its
                // "'" starts no comment and its digits make no number.
                FlushWord();
                Current() += step;
                mAfterNameCharacter = false;
                at.Next();
                continue;
            }
            if (!at.InCode()) {
                // A string or date literal prints as one literal run.
                mWord += step;
                FlushLiteral();
                mAfterNameCharacter = false;
                at.Next();
                continue;
            }
            char c = at.Char();
            if (c == '\'') {
                FlushWord();
                mIsComment = true;
                mOut.Runs.push_back({CodeRun::Comment, std::string(text.substr(at.Pos()))});
                return;
            }
            // Most of a line is ASCII letters and digits of names, and blanks
            // and operators between them, each a step of one byte: a stretch
            // of either is taken at once, as the steps one by one would.
            if (IsAsciiWordCharacter(c)) {
                const std::size_t end = StretchEnd(text, at.Pos(), IsAsciiWordCharacter);
                mWord += text.substr(at.Pos(), end - at.Pos());
                mAfterNameCharacter = true;
                at.MoveTo(end);
                continue;
            }
            if (IsPlainCodeCharacter(c)) {
                const std::size_t end = StretchEnd(text, at.Pos(), IsPlainCodeCharacter);
                FlushWord();
                Current() += text.substr(at.Pos(), end - at.Pos());
                mAfterNameCharacter = false;
                at.MoveTo(end);
                continue;
            }
            // A national letter, one byte or a double-byte character of
            // two, is part of a name as an ASCII letter is.
            const bool nameCharacter = static_cast<unsigned char>(c) >= 0x80;
            if (c == '#' && mAfterNameCharacter) {
                // A type character ends the word; "#" starts the next.
                FlushWord();
                mWord = "#";
            } else if (c == '#' || c == '&' || nameCharacter) {
                mWord += step;
            } else {
                FlushWord();
                Current() += step;
            }
            mAfterNameCharacter = nameCharacter;
            at.Next();
        }
        if (!mWord.empty())
            FlushWord();
    }

    bool IsComment() const { return mIsComment; }

private:
    std::string &Current() { return mOut.Runs.back().Text; }

    void FlushWord() {
        if (IsNumberToken(mWord, mAtLineStart))
            FlushLiteral();
        else
            Current() += mWord;
        mWord.clear();
        mAtLineStart = false;
    }

    void FlushLiteral() {
        mOut.Runs.push_back({CodeRun::Literal, std::move(mWord)});
        mOut.Runs.push_back({CodeRun::Plain, {}});
        mWord.clear();
    }

    CodeLineRuns &mOut;
    std::string mWord;
    bool mIsComment = false;
    bool mAtLineStart = true;
    // The last step in code was a letter, digit or "_" of a name.
    bool mAfterNameCharacter = false;
};

} // namespace

bool IsNumberWord(std::string_view word) {
    if (!word.empty() && word.back() == '&' && word.size() > 1)
        word.remove_suffix(1);
    if (word.size() > 2 && word[0] == '&') {
        char base = static_cast<char>(word[1] & ~0x20);
        if (base == 'H')
            return AllOf(word.substr(2), IsHexDigit);
        if (base == 'O')
            return AllOf(word.substr(2), IsOctalDigit);
        return false;
    }
    std::size_t exponent = 0;
    while (exponent < word.size() && (word[exponent] & ~0x20) != 'E' &&
           (word[exponent] & ~0x20) != 'D')
        ++exponent;
    if (exponent == word.size())
        return AllOf(word, IsDecimalDigit);
    return AllOf(word.substr(0, exponent), IsDecimalDigit) &&
           AllOf(word.substr(exponent + 1), IsDecimalDigit);
}

bool IsNumberToken(std::string_view word, bool atLineStart) {
    if (IsNumberWord(word)) {
        if (!atLineStart)
            return true;
        return !AllOf(word, IsDecimalDigit);
    }
    return word.size() >= 2 && word.front() == '#' && IsNumberWord(word.substr(1));
}

CodeLineRuns ScanCodeLine(std::string_view line, bool commentContinues) {
    CodeLineRuns out;
    std::size_t first = line.find_first_not_of(' ');
    out.Blanks = first == std::string_view::npos ? line.size() : first;
    std::string_view text = line.substr(out.Blanks);
    // A line of code seldom has more runs than this.
    out.Runs.reserve(8);
    out.Runs.push_back({CodeRun::Plain, std::string(line.substr(0, out.Blanks))});
    if (commentContinues || ListingBlocks::IsCommentLine(text)) {
        out.Runs.push_back({CodeRun::Comment, std::string(text)});
        out.CommentContinues = ListingBlocks::EndsWithContinuation(text);
        return out;
    }
    out.Runs.push_back({CodeRun::Plain, {}});
    LineScanner scanner(out);
    scanner.Scan(text);
    out.CommentContinues = scanner.IsComment() && ListingBlocks::EndsWithContinuation(text);
    return out;
}

} // namespace Sorvane
