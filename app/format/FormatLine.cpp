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
    ClearWords();
    std::size_t word = 0;
    bool inWord = false;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        char c = Text[i];
        bool blank = c == ' ' || c == '\r' || c == '\n';
        if (blank) {
            if (inWord)
                ++word;
            inWord = false;
            if (word == mWords.size())
                return;
            continue;
        }
        inWord = true;
        mWords[word] += c;
    }
}

const std::string &FormatLine::Words(std::int32_t index) const {
    if (index < 1 || index > static_cast<std::int32_t>(mWords.size()))
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    return mWords[static_cast<std::size_t>(index - 1)];
}

} // namespace Sorvane
