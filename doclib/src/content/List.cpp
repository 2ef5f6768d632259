/*
 * Builds a list's nine levels, hands out one override number per format name, and counts
 * paragraphs to give the numbers current at every level. Levels are 1-based outside and 0-based in
 * the arrays.
 */
#include "content/List.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/ListLevel.h"

namespace OutputKelo {

List::~List() = default;

namespace Impl {

void List::Attach(const std::string &name, std::int32_t position) {
    mName = name;
    mListID = position + 1;
    auto document = mDocument.Required();
    // The levels are bound to this list, so a shared_ptr must already own it.
    auto self = shared_from_this();
    for (std::size_t i = 0; i < mLevels.size(); ++i)
        mLevels[i] = CreateBound<Impl::ListLevel>(document, self, static_cast<std::uint8_t>(i + 1));
}

std::shared_ptr<OutputKelo::ListLevel> List::Levels(std::int32_t index) const {
    if (index < 1 || index > static_cast<std::int32_t>(mLevels.size()))
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    return mLevels[static_cast<std::size_t>(index - 1)];
}

const Impl::ListLevel &List::Level(std::int32_t index) const {
    return *mLevels.at(static_cast<std::size_t>(index - 1));
}

std::int32_t List::OverrideIndex(const std::string &formatName) {
    // Names are compared exactly, letter case included; a repeated name gets its earlier number.
    for (const auto &[name, number] : mOverrides)
        if (name == formatName)
            return number;
    std::int32_t number = Doc().NextListOverrideNumber();
    mOverrides.emplace_back(formatName, number);
    return number;
}

void List::NoteLevelUsed(std::uint8_t level) {
    if (level > mMaxLevelUsed)
        mMaxLevelUsed = level;
}

// Level must be 1 to 9. With every StartAt 1, paragraphs at levels 1, 2, 2, 1, 2 count 1, 1, 2, 2,
// 1: the second level 1 restarts level 2, unless that has NoLevelRestart, when it goes on to 3.
std::array<std::int32_t, 9> List::CountParagraph(std::uint8_t level) {
    std::size_t at = static_cast<std::size_t>(level) - 1;
    mNumbers[at] = mCounting[at] ? mNumbers[at] + 1 : Level(level).StartAt();
    mCounting[at] = true;
    for (std::size_t deeper = at + 1; deeper < mCounting.size(); ++deeper)
        if (!mLevels[deeper]->NoLevelRestart())
            mCounting[deeper] = false;
    std::array<std::int32_t, 9> numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = mCounting[k] ? mNumbers[k] : mLevels[k]->StartAt();
    return numbers;
}

} // namespace Impl
} // namespace OutputKelo
