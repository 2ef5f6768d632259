#include "format/SourceText.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace Sorvane {

std::string ReplaceLineBreaks(const std::string &text, const std::string &with) {
    std::string result;
    result.reserve(text.size());
    AppendReplacingLineBreaks(result, text, with);
    return result;
}

void AppendReplacingLineBreaks(std::string &out, std::string_view text, std::string_view with) {
    std::size_t from = 0;
    for (std::size_t at = text.find('\r'); at != std::string_view::npos;
         at = text.find('\r', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == '\n') {
            out.append(text, from, at - from);
            out.append(with);
            from = at + 2;
            ++at;
        }
    }
    out.append(text, from, std::string_view::npos);
}

std::string TrimLeft(const std::string &text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimRight(const std::string &text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

bool IsBlank(const std::string &text) { return text.find_first_not_of(' ') == std::string::npos; }

std::array<std::string_view, 3> FirstWords(std::string_view text) {
    auto isBreak = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    std::array<std::string_view, 3> words;
    std::size_t at = 0;
    for (std::string_view &word : words) {
        while (at < text.size() && isBreak(text[at]))
            ++at;
        std::size_t begin = at;
        while (at < text.size() && !isBreak(text[at]))
            ++at;
        word = text.substr(begin, at - begin);
    }
    return words;
}

namespace {

// One token of a date literal: a run of digits, a run of letters, or one of the
// separators "/", "-", "," and ":".
struct DateToken {
    enum Type { Number, Word, Separator } type;
    std::string_view text;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsWord(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(word[i]) != keyword[i])
            return false;
    return true;
}

bool IsMonthName(std::string_view word) {
    static const std::array<std::string_view, 12> months = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    if (word.size() < 3)
        return false;
    for (auto month : months) {
        if (word.size() > month.size())
            continue;
        bool prefix = true;
        for (std::size_t i = 0; i < word.size() && prefix; ++i)
            prefix = Lower(word[i]) == month[i];
        if (prefix)
            return true;
    }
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
        return EqualsWord(w, "am") || EqualsWord(w, "pm") || EqualsWord(w, "a") ||
               EqualsWord(w, "p");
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
