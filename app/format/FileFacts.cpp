#include "format/FileFacts.h"

#include "Text.h"
#include "format/CodeScanner.h"
#include "format/FormatLines.h"
#include "format/SourceText.h"

namespace Sorvane {

namespace {

// A line number as the language compares it: its value, written without
// leading zeros.
std::string NumberValue(std::string_view digits) {
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string("0") : std::string(digits.substr(first));
}

// Takes the line numbers listed from pos ("10, 20") as jump targets; returns
// where the list ends. A number taken for a target that is none only keeps
// its line number.
std::size_t ReadJumpTargets(const std::string &text, std::size_t pos,
                            std::unordered_set<std::string> &targets) {
    for (;;) {
        std::size_t digits = SkipBlanks(text, pos);
        std::size_t stop = digits;
        while (stop < text.size() && IsDigit(text[stop]))
            ++stop;
        if (stop == digits || (stop < text.size() && IsNameCharacterAt(text, stop)))
            return pos;
        targets.insert(NumberValue(std::string_view(text).substr(digits, stop - digits)));
        pos = SkipBlanks(text, stop);
        if (pos >= text.size() || text[pos] != ',')
            return pos;
        ++pos;
    }
}

} // namespace

void FileFacts::GatherJumps(const FormatLines &lines) {
    for (const FormatLine &line : lines) {
        const std::string &text = line.Text;
        CodeCursor at(text);
        while (!at.AtEnd()) {
            const std::size_t begin = at.Pos();
            if (!at.InCode() || !IsNameCharacterAt(text, begin) ||
                IsNameCharacterBefore(text, begin)) {
                at.Next();
                continue;
            }
            std::size_t end = NameEnd(text, begin);
            std::string_view word = std::string_view(text).substr(begin, end - begin);
            if (Kelo::EqualsNoCase(word, "Erl"))
                ErlUsed = true;
            bool jumps = Kelo::EqualsNoCase(word, "GoTo") || Kelo::EqualsNoCase(word, "GoSub") ||
                         Kelo::EqualsNoCase(word, "Resume") || Kelo::EqualsNoCase(word, "Then") ||
                         Kelo::EqualsNoCase(word, "Else");
            at.MoveTo(jumps ? ReadJumpTargets(text, end, JumpTargets) : end);
        }
    }
}

bool FileFacts::KeepsNumber(std::string_view number) const {
    return ErlUsed || JumpTargets.count(NumberValue(number)) != 0;
}

} // namespace Sorvane
