#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Text.h"

// Reading Visual Basic source files in tests without the formatter's help, so
// that what the formatter made of them can be judged independently.
namespace TestSupport {

inline bool IsVbSourceFile(const std::filesystem::path &path) {
    static const std::vector<std::string> extensions = {".frm", ".bas", ".cls", ".ctl",
                                                        ".dob", ".pag", ".dsr"};
    std::string extension = Kelo::ToLower(path.extension().string());
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// Every source file under a folder, in a fixed order.
inline std::vector<std::filesystem::path> VbSourceFiles(const std::filesystem::path &folder) {
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && IsVbSourceFile(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The header of a source file: the VERSION and Object lines, the designer
// description from its first Begin to the matching End, and the Attribute
// lines after them.
inline std::vector<std::string> VbHeader(const std::string &bytes) {
    auto trimmedLeft = [](const std::string &line) {
        std::size_t first = line.find_first_not_of(" \t");
        return first == std::string::npos ? std::string() : line.substr(first);
    };
    std::vector<std::string> header;
    int depth = 0;
    for (const std::string &line : Kelo::SplitLines(bytes)) {
        std::string code = trimmedLeft(line);
        bool begin = Kelo::StartsWith(code + " ", "BEGIN ");
        if (depth > 0) {
            if (Kelo::EqualsNoCase(Kelo::Trim(code), "END"))
                --depth;
            else if (begin)
                ++depth;
        } else if (begin) {
            ++depth;
        } else if (!Kelo::StartsWith(code, "VERSION ") && !Kelo::StartsWith(code, "Object = ") &&
                   !Kelo::StartsWith(code, "Attribute ")) {
            break;
        }
        header.push_back(line);
    }
    return header;
}

// Reading Visual Basic code into tokens, by this file's own rules and not the
// formatter's: a test that judges what the formatter wrote must not share its
// mistakes.

inline bool IsVbBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsVbDigit(char c) { return c >= '0' && c <= '9'; }
// Any byte above ASCII counts as a letter: names may hold accented letters,
// and elsewhere such bytes only stand in literals and comments.
inline bool IsVbNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsVbDigit(c) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
inline bool IsVbTypeCharacter(char c) {
    return c == '%' || c == '&' || c == '!' || c == '#' || c == '@' || c == '$';
}

// The text between two "#" marks is a date, a time or both, in the numeric
// forms the corpus writes ("1/2/2000", "2000-01-02", "10:30:00 AM", "1/2/2000
// 10:30"). A month written as a word is not taken: its "#" marks then read as
// code, alike before and after formatting.
inline bool IsVbDateText(const std::string &text) {
    static const std::regex dateOrTime = [] {
        const std::string day = R"(\d+[/-]\d+([/-]\d+)?)";
        const std::string time = R"(\d+(:\d+){1,2}(\s*[ap]m)?|\d+\s*[ap]m)";
        // A day, a day and a time, or a time, with blanks around.
        return std::regex("\\s*(" + day + "(\\s+(" + time + "))?|(" + time + "))\\s*",
                          std::regex::icase);
    }();
    return std::regex_match(text, dateOrTime);
}

// Just after the token that begins at pos, which is not a blank: a string
// literal ("" stands for a quote), a date literal, a bracketed name, a name or
// number with its type character, or any other character alone. An unclosed
// literal or name runs to the end of the text.
inline std::size_t VbTokenEnd(const std::string &text, std::size_t pos) {
    const std::size_t n = text.size();
    const char c = text[pos];
    std::size_t end = pos + 1;
    if (c == '"') {
        while (end < n && !(text[end] == '"' && !(end + 1 < n && text[end + 1] == '"')))
            end += text[end] == '"' ? 2u : 1u;
        return std::min(end + 1, n);
    }
    if (c == '#' && (pos == 0 || !IsVbNameCharacter(text[pos - 1]))) {
        std::size_t close = text.find('#', end);
        return close != std::string::npos && IsVbDateText(text.substr(end, close - end)) ? close + 1
                                                                                         : end;
    }
    if (c == '[') {
        std::size_t close = text.find(']', end);
        return close == std::string::npos ? n : close + 1;
    }
    if (c == '&' && end < n && std::string("HhOo").find(text[end]) != std::string::npos)
        ++end;
    else if (c == '&' || (c == '.' && !(end < n && IsVbDigit(text[end]))) ||
             !(IsVbNameCharacter(c) || c == '.'))
        return end;
    while (end < n && (IsVbNameCharacter(text[end]) || text[end] == '.' ||
                       (IsVbDigit(c) && (text[end] == '+' || text[end] == '-') &&
                        (text[end - 1] == 'E' || text[end - 1] == 'e'))))
        ++end;
    // A type character ends a name unless a name goes on after it.
    if (end < n && IsVbTypeCharacter(text[end]) &&
        !(end + 1 < n && (IsVbNameCharacter(text[end + 1]) || text[end + 1] == '[')))
        ++end;
    return end;
}

// One logical line: a physical line and those it runs on to through line
// continuations.
struct VbLine {
    // Its statements, ":" between them, each as its tokens; blanks,
    // continuations and separators are not tokens.
    std::vector<std::vector<std::string>> Statements;
    // Its comment from the apostrophe or Rem on; the parts of a continued
    // comment, each without its continuation mark and the blanks around it,
    // joined by a line feed.
    std::optional<std::string> Comment;
    // How many line continuations it holds.
    int Continuations = 0;
};

namespace Detail {

inline std::string TrimRightBlanks(const std::string &text) {
    std::size_t end = text.size();
    while (end > 0 && IsVbBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

// Whether text goes on on the next line; takes the mark off when it does.
inline bool TakeContinuation(std::string &text) {
    std::string trimmed = TrimRightBlanks(text);
    if (trimmed.size() < 2 || trimmed.compare(trimmed.size() - 2, 2, " _") != 0)
        return false;
    text = TrimRightBlanks(trimmed.substr(0, trimmed.size() - 2));
    return true;
}

inline bool IsRemAt(const std::string &text, std::size_t pos) {
    return text.size() - pos >= 3 && Kelo::EqualsNoCase(text.substr(pos, 3), "Rem") &&
           (pos + 3 == text.size() || IsVbBlank(text[pos + 3]));
}

class VbLineReader {
public:
    explicit VbLineReader(const std::string &bytes) {
        bool continued = false;
        for (std::string text : Kelo::SplitLines(bytes)) {
            if (mInComment) {
                continued = mInComment = TakeContinuation(text);
                *mLine.Comment += "\n" + text;
            } else {
                continued = ReadCode(text);
            }
            if (continued)
                ++mLine.Continuations;
            else
                EndLine();
        }
        if (continued)
            EndLine();
    }

    std::vector<VbLine> Lines;

private:
    // Reads the code of one physical line, and its comment when it has one.
    // Returns whether the line goes on on the next one.
    bool ReadCode(const std::string &text) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            const char c = text[pos];
            if (IsVbBlank(c)) {
                ++pos;
            } else if (c == '\'' || (mStatement.empty() && IsRemAt(text, pos))) {
                std::string comment = text.substr(pos);
                mInComment = TakeContinuation(comment);
                mLine.Comment = comment;
                return mInComment;
            } else if (c == '_' && pos > 0 && IsVbBlank(text[pos - 1]) &&
                       TrimRightBlanks(text.substr(pos + 1)).empty()) {
                return true;
            } else if (c == ':' && !(pos + 1 < text.size() && text[pos + 1] == '=')) {
                EndStatement();
                ++pos;
            } else {
                std::size_t end = VbTokenEnd(text, pos);
                mStatement.push_back(text.substr(pos, end - pos));
                pos = end;
            }
        }
        return false;
    }

    void EndStatement() {
        if (!mStatement.empty())
            mLine.Statements.push_back(std::move(mStatement));
        mStatement.clear();
    }

    void EndLine() {
        EndStatement();
        Lines.push_back(std::move(mLine));
        mLine = {};
    }

    VbLine mLine;
    std::vector<std::string> mStatement;
    bool mInComment = false;
};

} // namespace Detail

// Source text read as logical lines of statements and comments.
inline std::vector<VbLine> ReadVbLines(const std::string &bytes) {
    return Detail::VbLineReader(bytes).Lines;
}

} // namespace TestSupport
