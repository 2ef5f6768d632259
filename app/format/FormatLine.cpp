#include "format/FormatLine.h"

#include "ErrorInfo.h"
#include "format/FormatLines.h"
#include "format/SourceText.h"
#include "mdlLibrary.h"

namespace Sorvane {

std::int32_t FormatLine::Index() const {
    return mAfterGap && mOwner ? mIndex + mOwner->mShift : mIndex;
}

void FormatLine::CheckForSimpleIf() {
    std::string code = Kelo::Trim(ReplaceLineBreaks(Text, "  "));
    const std::string then = " Then";
    bool endsWithThen = code.size() >= then.size() &&
                        Kelo::EqualsNoCase(code.substr(code.size() - then.size()), then);
    if (!endsWithThen)
        Kind = skSimpleIf;
}

void FormatLine::ClearWords() {
    for (auto &word : mWords)
        word.clear();
}

void FormatLine::Delete(bool value) {
    mDelete = value;
    if (value)
        NoFormat = true;
}

std::string FormatLine::Indent() const {
    std::size_t first = Text.find_first_not_of(' ');
    return std::string(first == std::string::npos ? Text.size() : first, ' ');
}

void FormatLine::ParseWords() {
    auto isBlank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    const std::size_t size = Text.size();
    std::size_t at = 0;
    for (std::string &word : mWords) {
        while (at < size && isBlank(Text[at]))
            ++at;
        std::size_t begin = at;
        while (at < size && !isBlank(Text[at]))
            ++at;
        word.assign(Text, begin, at - begin);
    }
}

const std::string &FormatLine::Words(std::int32_t index) const {
    if (index < 1 || index > static_cast<std::int32_t>(mWords.size()))
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    return mWords[static_cast<std::size_t>(index - 1)];
}

} // namespace Sorvane
