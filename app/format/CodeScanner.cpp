#include "format/CodeScanner.h"

#include <array>
#include <vector>

#include "Conversions.h"
#include "Text.h"
#include "format/SourceText.h"

namespace Sorvane {

Literal LiteralAt(std::string_view text, std::size_t pos) {
    Literal literal;
    literal.End = pos;
    if (pos >= text.size())
        return literal;
    if (text[pos] == '"') {
        literal.Kind = Literal::String;
        for (std::size_t at = text.find('"', pos + 1); at != std::string_view::npos;
             at = text.find('"', at + 2)) {
            if (at + 1 < text.size() && text[at + 1] == '"')
                continue;
            literal.End = at + 1;
            literal.Closed = true;
            return literal;
        }
        literal.End = text.size();
        return literal;
    }
    if (text[pos] == '#' && !IsNameCharacterBefore(text, pos)) {
        std::size_t close = text.find('#', pos + 1);
        if (close != std::string_view::npos &&
            IsDateLiteral(text.substr(pos + 1, close - pos - 1))) {
            literal.Kind = Literal::Date;
            literal.End = close + 1;
            literal.Closed = true;
        }
    }
    return literal;
}

namespace {

// Characters after which a name may begin.
bool OpensName(char c) {
    constexpr std::string_view before = " \t\r\n+-*/\\^&=<>(,.!:;";
    return before.find(c) != std::string_view::npos;
}

bool NameMayBeginAt(std::string_view text, std::size_t pos) {
    if (pos == 0)
        return true;
    const std::size_t before = CharacterBefore(text, pos);
    return before + 1 == pos && OpensName(text[before]);
}

} // namespace

bool IsNameCharacterAt(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    if (static_cast<unsigned char>(c) >= 0x80 && Kelo::SystemCodePageBytes().DoubleByte())
        return true;
    return IsNameCharacter(c);
}

bool IsNameCharacterBefore(std::string_view text, std::size_t pos) {
    return pos > 0 && IsNameCharacterAt(text, CharacterBefore(text, pos));
}

std::size_t NameEnd(std::string_view text, std::size_t pos) {
    const Kelo::CodePageBytes &bytes = Kelo::SystemCodePageBytes();
    while (pos < text.size() && IsNameCharacterAt(text, pos))
        pos += bytes.CharacterLength(text, pos);
    return pos;
}

std::size_t NameStart(std::string_view text, std::size_t end) {
    while (end > 0 && IsNameCharacterBefore(text, end))
        end = CharacterBefore(text, end);
    return end;
}

Literal BracketedNameAt(std::string_view text, std::size_t pos) {
    Literal name;
    name.End = pos;
    if (pos >= text.size() || text[pos] != '[' || !NameMayBeginAt(text, pos))
        return name;
    name.Kind = Literal::Name;
    const Kelo::CodePageBytes &bytes = Kelo::SystemCodePageBytes();
    for (std::size_t at = pos + 1; at < text.size(); at += bytes.CharacterLength(text, at)) {
        if (text[at] == ']') {
            name.Closed = true;
            name.End = at + 1;
            return name;
        }
    }
    name.End = text.size();
    return name;
}

CodeCursor::CodeCursor(std::string_view text, std::size_t pos)
    : mText(text), mBytes(Kelo::SystemCodePageBytes()) {
    MoveTo(pos);
}

void CodeCursor::MoveTo(std::size_t pos) {
    mPos = pos;
    if (pos >= mText.size()) {
        mStep = Literal{Literal::None, pos, false};
        return;
    }
    char c = mText[pos];
    if (c == '"' || c == '#')
        mStep = LiteralAt(mText, pos);
    else if (c == '[')
        mStep = BracketedNameAt(mText, pos);
    else
        mStep = Literal{};
    if (mStep.Kind == Literal::None)
        mStep.End = pos + mBytes.CharacterLength(mText, pos);
}

bool IsRemAt(std::string_view text, std::size_t pos) {
    if (pos > text.size() || text.size() - pos < 3 ||
        !Kelo::EqualsNoCase(text.substr(pos, 3), "Rem"))
        return false;
    return pos + 3 == text.size() || text[pos + 3] == ' ' || text[pos + 3] == '\t';
}

std::size_t ContinuationMark(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    std::size_t trimmed = last == std::string_view::npos ? 0 : last + 1;
    // A "_" that begins its line goes on as one after blanks does: indenting
    // the line must not change what it means.
    if (trimmed == 1 && text[0] == '_')
        return 0;
    if (trimmed < 2 || text.substr(trimmed - 2, 2) != " _")
        return std::string_view::npos;
    return trimmed - 2;
}

bool IsDirective(std::string_view code) {
    std::size_t first = code.find_first_not_of(' ');
    return first != std::string_view::npos && code[first] == '#';
}

namespace {

// One token of a date literal: a run of digits, a run of letters, or one of the
// separators "/", "-", "," and ":".
struct DateToken {
    enum Type { Number, Word, Separator } type;
    std::string_view text;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsMonthName(std::string_view word) {
    static const std::array<std::string_view, 12> months = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    if (word.size() < 3)
        return false;
    for (auto month : months)
        if (Kelo::StartsWith(month, word))
            return true;
    return false;
}

bool Tokenize(std::string_view text, std::vector<DateToken> &tokens) {
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (IsDigit(c)) {
            std::size_t start = i;
            while (i < text.size() && IsDigit(text[i]))
                ++i;
            if (i - start > 4)
                return false;
            tokens.push_back({DateToken::Number, text.substr(start, i - start)});
        } else if (IsAsciiLetter(c)) {
            std::size_t start = i;
            while (i < text.size() && IsAsciiLetter(text[i]))
                ++i;
            tokens.push_back({DateToken::Word, text.substr(start, i - start)});
        } else if (c == '/' || c == '-' || c == ',' || c == ':') {
            tokens.push_back({DateToken::Separator, text.substr(i, 1)});
            ++i;
        } else {
            return false;
        }
    }
    return !tokens.empty();
}

// A recursive-descent reader of the date literal grammar over the tokens.
class DateParser {
public:
    explicit DateParser(const std::vector<DateToken> &tokens) : mTokens(tokens) {}

    bool Parse() {
        std::size_t start = mPos;
        bool date = ParseDate();
        if (!date)
            mPos = start;
        bool time = ParseTime();
        return (date || time) && mPos == mTokens.size();
    }

private:
    bool IsNumber() const {
        return mPos < mTokens.size() && mTokens[mPos].type == DateToken::Number;
    }
    bool IsSeparator(std::string_view which) const {
        return mPos < mTokens.size() && mTokens[mPos].type == DateToken::Separator &&
               which.find(mTokens[mPos].text[0]) != std::string_view::npos;
    }
    bool IsMonth() const {
        return mPos < mTokens.size() && mTokens[mPos].type == DateToken::Word &&
               IsMonthName(mTokens[mPos].text);
    }
    bool IsAmPm() const {
        if (mPos >= mTokens.size() || mTokens[mPos].type != DateToken::Word)
            return false;
        std::string_view w = mTokens[mPos].text;
        return Kelo::EqualsNoCase(w, "am") || Kelo::EqualsNoCase(w, "pm") ||
               Kelo::EqualsNoCase(w, "a") || Kelo::EqualsNoCase(w, "p");
    }

    // 1/2/2000, 2000-01-02, 1/2 ; Jan 2, 2000 ; 2 Jan 2000 ; 2-Jan-2000
    bool ParseDate() {
        std::size_t start = mPos;
        if (IsNumber()) {
            ++mPos;
            if (IsSeparator("/-") && mPos + 1 < mTokens.size() &&
                mTokens[mPos + 1].type == DateToken::Number) {
                ++mPos;
                ++mPos;
                if (IsSeparator("/-") && mPos + 1 < mTokens.size() &&
                    mTokens[mPos + 1].type == DateToken::Number)
                    mPos += 2;
                return true;
            }
            if (IsSeparator("-"))
                ++mPos;
            if (IsMonth()) {
                ++mPos;
                if (IsSeparator("-,"))
                    ++mPos;
                if (IsNumber() && !(mPos + 1 < mTokens.size() && IsSeparatorAt(mPos + 1, ":")))
                    ++mPos;
                return true;
            }
            mPos = start;
            return false;
        }
        if (IsMonth()) {
            ++mPos;
            if (IsSeparator("-"))
                ++mPos;
            if (!IsNumber())
                return false;
            ++mPos;
            if (IsSeparator(",-"))
                ++mPos;
            if (IsNumber() && !(mPos + 1 < mTokens.size() && IsSeparatorAt(mPos + 1, ":")))
                ++mPos;
            return true;
        }
        return false;
    }

    // 10:30, 10:30:00, 10:30:00 AM, 10 AM
    bool ParseTime() {
        if (!IsNumber())
            return false;
        ++mPos;
        if (IsSeparator(":")) {
            ++mPos;
            if (!IsNumber())
                return false;
            ++mPos;
            if (IsSeparator(":")) {
                ++mPos;
                if (!IsNumber())
                    return false;
                ++mPos;
            }
            if (IsAmPm())
                ++mPos;
            return true;
        }
        if (IsAmPm()) {
            ++mPos;
            return true;
        }
        return false;
    }

    bool IsSeparatorAt(std::size_t pos, std::string_view which) const {
        return mTokens[pos].type == DateToken::Separator &&
               which.find(mTokens[pos].text[0]) != std::string_view::npos;
    }

    const std::vector<DateToken> &mTokens;
    std::size_t mPos = 0;
};

} // namespace

bool IsDateLiteral(std::string_view text) {
    std::vector<DateToken> tokens;
    // The longest literal, "Jan 2, 2000 10:30:00 AM", has ten tokens.
    tokens.reserve(12);
    if (!Tokenize(text, tokens))
        return false;
    return DateParser(tokens).Parse();
}

} // namespace Sorvane
