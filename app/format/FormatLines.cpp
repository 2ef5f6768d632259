#include "format/FormatLines.h"

#include <algorithm>
#include <utility>

#include "ErrorInfo.h"

namespace Sorvane {

FormatLines::FormatLines() = default;
FormatLines::~FormatLines() = default;

FormatLine &FormatLines::Add() { return InsertAt(static_cast<std::size_t>(Count())); }

FormatLine &FormatLines::Insert(std::int32_t index, bool before) {
    std::int32_t position = before ? index - 1 : index;
    if (position < 0 || position > Count())
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    return InsertAt(static_cast<std::size_t>(position));
}

FormatLine &FormatLines::Remove(std::int32_t index) {
    Slot(index); // checks the range
    MoveGapTo(static_cast<std::size_t>(index));
    --mGapStart;
    FormatLine &line = *mSlots[mGapStart];
    line.mOwner = nullptr;
    --mShift;
    return line;
}

FormatLine &FormatLines::NewLine() {
    // Blocks grow from a few lines for a small file to this many for a large
    // one.
    constexpr std::size_t FirstBlock = 16;
    constexpr std::size_t LargestBlock = 1024;
    if (mBlocks.empty() || mBlockUsed == mBlockSize) {
        mBlockSize = mBlocks.empty() ? FirstBlock : std::min(mBlockSize * 2, LargestBlock);
        mBlocks.push_back(std::make_unique<FormatLine[]>(mBlockSize));
        mBlockUsed = 0;
    }
    return mBlocks.back()[mBlockUsed++];
}

FormatLine &FormatLines::InsertAt(std::size_t position) {
    if (mGapStart == mGapEnd) {
        std::size_t oldSize = mSlots.size();
        std::size_t newSize = oldSize < 16 ? 32 : oldSize * 2;
        std::vector<FormatLine *> slots(newSize);
        for (std::size_t i = 0; i < mGapStart; ++i)
            slots[i] = mSlots[i];
        std::size_t tail = oldSize - mGapEnd;
        for (std::size_t i = 0; i < tail; ++i)
            slots[newSize - tail + i] = mSlots[mGapEnd + i];
        mSlots = std::move(slots);
        mGapEnd = newSize - tail;
    }
    MoveGapTo(position);
    FormatLine &line = NewLine();
    line.mIndex = static_cast<std::int32_t>(position) + 1;
    line.mOwner = this;
    mSlots[mGapStart++] = &line;
    ++mShift;
    return line;
}

void FormatLines::MoveGapTo(std::size_t position) {
    while (mGapStart > position) {
        --mGapStart;
        --mGapEnd;
        FormatLine &line = *mSlots[mGapStart];
        line.mIndex -= mShift;
        line.mAfterGap = true;
        mSlots[mGapEnd] = mSlots[mGapStart];
    }
    while (mGapStart < position) {
        FormatLine &line = *mSlots[mGapEnd];
        line.mIndex += mShift;
        line.mAfterGap = false;
        mSlots[mGapStart] = mSlots[mGapEnd];
        ++mGapStart;
        ++mGapEnd;
    }
}

void FormatLines::RaiseOutOfRange() { Kelo::RaiseRuntimeError(Kelo::errSubscript); }

} // namespace Sorvane
