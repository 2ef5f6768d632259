#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OutputKelo/List.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class ListLevel;

// One list and its nine levels. While the body is written it records the
// deepest level its paragraphs used and the override numbers it handed out
// for the lists whose formatting its paragraphs borrow.
class List final : public Content<OutputKelo::List> {
public:
    ObjectKind Kind() const override { return ObjectKind::List; }

    // Keeps the name, takes the identifier after the lists before it
    // (position 0 gives 1) and creates the nine levels.
    void Attach(const std::string &name, std::int32_t position);

    std::shared_ptr<OutputKelo::ListLevel> Levels(std::int32_t index) const override;
    std::string Name() const override { return mName; }

    // The list's identifier, which is also its own override number.
    std::int32_t ListID() const { return mListID; }
    std::uint8_t MaxLevelUsed() const { return mMaxLevelUsed; }
    const Impl::ListLevel &Level(std::int32_t index) const;
    // The format-list names and their override numbers, in the order of first
    // use; no longer than the document has lists.
    const std::vector<std::pair<std::string, std::int32_t>> &Overrides() const {
        return mOverrides;
    }
    // The override number that pairs this list's numbering with the level
    // formatting of the list formatName names; handed out on first use.
    std::int32_t OverrideIndex(const std::string &formatName);
    // A paragraph of the list was written at this level.
    void NoteLevelUsed(std::uint8_t level);
    // Counts a paragraph written at this level as readers of the list tables
    // count it, and returns the current number of each level: the level
    // takes its start value at its first paragraph and advances after that,
    // the deeper levels start again unless they are set not to, and a level
    // not counted yet stands at its start value.
    std::array<std::int32_t, 9> CountParagraph(std::uint8_t level);

private:
    void CheckNotEmitted() const override {}

    std::array<std::shared_ptr<Impl::ListLevel>, 9> mLevels;
    std::int32_t mListID = 0;
    std::string mName;
    std::uint8_t mMaxLevelUsed = 0;
    std::vector<std::pair<std::string, std::int32_t>> mOverrides;
    std::array<std::int32_t, 9> mNumbers{};
    std::array<bool, 9> mCounting{};
};

} // namespace OutputKelo::Impl
