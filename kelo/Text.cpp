/*
 * Cuts text into lines and changes case or blanks byte by byte. Only the 26 plain Latin letters
 * change case, so the bytes of UTF-8 sequences stay as they are. SplitLines copies the views that
 * ForEachLine hands it, so its result outlives the text.
 */
#include "Text.h"

#include <cstddef>

namespace Kelo {

void ForEachLine(std::string_view text, const std::function<bool(std::string_view)> &take) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (!take(text.substr(start, end - start)))
            return;
        // In "a\r\nb" end is 1 and start becomes 3, so CR LF gives no empty line in between.
        // Without a line end, end is text.size() and start moves past it, which ends the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

std::vector<std::string> SplitLines(const std::string &text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

std::string ToUpper(const std::string &text) {
    std::string result = text;
    for (char &c : result)
        c = UpperChar(c);
    return result;
}

std::string ToLower(const std::string &text) {
    std::string result = text;
    for (char &c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string TextAfter(const std::string &text, const std::string &delimiter) {
    if (delimiter.empty())
        return {};
    std::string upperText = ToUpper(text);
    std::size_t at = upperText.find(ToUpper(delimiter));
    if (at == std::string::npos)
        return {};
    return text.substr(at + 1);
}

std::string Trim(const std::string &text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace Kelo
