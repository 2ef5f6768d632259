#include "format/FormatLine.h"

#include <algorithm>
#include <string_view>

#include "ErrorInfo.h"
#include "Text.h"
#include "format/FormatLines.h"
#include "format/SourceText.h"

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

void FormatLine::ClearWords() { mWords.reset(); }

void FormatLine::Delete(bool value) {
    mDelete = value;
    if (value)
        NoFormat = true;
}

void FormatLine::RefreshContinued() { Continued = HasLineBreak(Text) || HasLineBreak(Comment); }

NumberPlacement FormatLine::PlaceNumber() const {
    NumberPlacement place;
    if (LineNumber.empty())
        return place;
    place.Number = LineNumber;
    std::size_t blanks = Text.find_first_not_of(' ');
    if (blanks == std::string::npos) {
        // A number with nothing after it stands alone; before a comment it
        // stands as before a statement.
        if (Comment.empty()) {
            place.TextFrom = ChainNext ? std::min(LineNumber.size(), Text.size()) : Text.size();
            return place;
        }
        blanks = Text.size();
    }
    if (blanks > LineNumber.size())
        place.TextFrom = LineNumber.size();
    else
        place = {LineNumber, true, blanks};
    return place;
}

std::string FormatLine::Indent() const {
    std::size_t first = Text.find_first_not_of(' ');
    return std::string(first == std::string::npos ? Text.size() : first, ' ');
}

void FormatLine::ParseWords() {
    if (!mWords)
        mWords = std::make_unique<std::array<std::string, 3>>();
    std::array<std::string_view, 3> words = FirstWords(Text);
    for (std::size_t i = 0; i < words.size(); ++i)
        (*mWords)[i].assign(words[i]);
}

const std::string &FormatLine::Words(std::int32_t index) const {
    if (index < 1 || index > 3)
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    static const std::string none;
    return mWords ? (*mWords)[static_cast<std::size_t>(index - 1)] : none;
}

} // namespace Sorvane
