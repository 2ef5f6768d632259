#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "format/FormatLine.h"

namespace Sorvane {

// The ordered logical lines of one file. Every line's Index equals its 1-based
// position after each Add, Insert and Remove.
//
// Passes walk the list in order and insert near where they are, so the lines sit
// in a gap buffer whose gap follows the edits: an edit costs the distance from
// the previous one, and a whole walk with any number of inserts stays linear.
// The lines themselves are made in blocks of many, side by side in the order
// they are made, and stay where they are until the list goes.
class FormatLines {
public:
    FormatLines();
    ~FormatLines();
    // Lines point back at their list, so the list stays where it was made.
    FormatLines(const FormatLines &) = delete;
    FormatLines &operator=(const FormatLines &) = delete;

    // Appends a new line and returns it.
    FormatLine &Add();
    std::int32_t Count() const {
        return static_cast<std::int32_t>(mSlots.size() - (mGapEnd - mGapStart));
    }
    // A new line placed before (Before true) or after the line at Index.
    FormatLine &Insert(std::int32_t index, bool before);
    // The line at 1-based position Index; error 9 outside the list.
    FormatLine &Items(std::int32_t index) { return *mSlots[Slot(index)]; }
    const FormatLine &Items(std::int32_t index) const { return *mSlots[Slot(index)]; }
    // Takes the line at Index out of the list; the later lines move up by one.
    // The removed line keeps the Index it had, and lives as long as the list.
    FormatLine &Remove(std::int32_t index);

    // Enumerates the lines in order (do not add or remove while enumerating).
    template <class List, class Line> class Enumerator {
    public:
        Enumerator(List *list, std::int32_t index) : mList(list), mIndex(index) {}
        Line &operator*() const { return mList->Items(mIndex); }
        Enumerator &operator++() {
            ++mIndex;
            return *this;
        }
        bool operator!=(const Enumerator &other) const { return mIndex != other.mIndex; }

    private:
        List *mList;
        std::int32_t mIndex;
    };
    Enumerator<FormatLines, FormatLine> begin() { return {this, 1}; }
    Enumerator<FormatLines, FormatLine> end() { return {this, Count() + 1}; }
    Enumerator<const FormatLines, const FormatLine> begin() const { return {this, 1}; }
    Enumerator<const FormatLines, const FormatLine> end() const { return {this, Count() + 1}; }

private:
    friend class FormatLine;

    FormatLine &InsertAt(std::size_t position);
    // A line not yet in the list, from the current block.
    FormatLine &NewLine();
    void MoveGapTo(std::size_t position);
    // Every walk asks for its lines by index, so the lookup is inline.
    std::size_t Slot(std::int32_t index) const {
        if (index < 1 || index > Count())
            RaiseOutOfRange();
        std::size_t position = static_cast<std::size_t>(index - 1);
        return position < mGapStart ? position : position + (mGapEnd - mGapStart);
    }
    [[noreturn]] static void RaiseOutOfRange();

    // Lines before the gap store their true Index; lines after it store
    // Index - mShift, so an edit at the gap renumbers every later line at once.
    std::vector<FormatLine *> mSlots;
    std::size_t mGapStart = 0;
    std::size_t mGapEnd = 0;
    std::int32_t mShift = 0;
    // The blocks the lines are made in, each twice as large as the one
    // before it up to a limit, and how many lines of the last are used.
    std::vector<std::unique_ptr<FormatLine[]>> mBlocks;
    std::size_t mBlockSize = 0;
    std::size_t mBlockUsed = 0;
};

} // namespace Sorvane
