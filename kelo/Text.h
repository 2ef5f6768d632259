#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Text: lines, case and blanks.
namespace Kelo {

// Splits text into lines at CR LF, LF or CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string &text);
// The one walk over lines: take gets each line of text in order, without its
// line end (CR LF, LF or CR), as a view into text, until it returns false. A
// final line end adds no empty line.
void ForEachLine(std::string_view text, const std::function<bool(std::string_view)> &take);
// Text.
std::string TextAfter(const std::string &text, const std::string &delimiter);
// The letters a to z as A to Z; every other byte as it is.
inline char UpperChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// True when both texts hold the same characters, the letters a to z matched
// without regard to case. Inline: the scans over code ask for every word.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UpperChar(a[i]) != UpperChar(b[i]))
            return false;
    return true;
}
// True when text begins with prefix, ignoring case.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}
std::string ToUpper(const std::string &text);
std::string ToLower(const std::string &text);
std::string Trim(const std::string &text); // spaces only

} // namespace Kelo
