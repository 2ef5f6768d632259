#include "format/FormatLines.h"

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

std::unique_ptr<FormatLine> FormatLines::Remove(std::int32_t index) {
    Slot(index); // checks the range
    MoveGapTo(static_cast<std::size_t>(index));
    --mGapStart;
    std::unique_ptr<FormatLine> line = std::move(mSlots[mGapStart]);
    line->mOwner = nullptr;
    --mShift;
    return line;
}

FormatLine &FormatLines::InsertAt(std::size_t position) {
    if (mGapStart == mGapEnd) {
        std::size_t oldSize = mSlots.size();
        std::size_t newSize = oldSize < 16 ? 32 : oldSize * 2;
        std::vector<std::unique_ptr<FormatLine>> slots(newSize);
        for (std::size_t i = 0; i < mGapStart; ++i)
            slots[i] = std::move(mSlots[i]);
        std::size_t tail = oldSize - mGapEnd;
        for (std::size_t i = 0; i < tail; ++i)
            slots[newSize - tail + i] = std::move(mSlots[mGapEnd + i]);
        mSlots = std::move(slots);
        mGapEnd = newSize - tail;
    }
    MoveGapTo(position);
    auto line = std::make_unique<FormatLine>();
    line->mIndex = static_cast<std::int32_t>(position) + 1;
    line->mOwner = this;
    FormatLine &result = *line;
    mSlots[mGapStart++] = std::move(line);
    ++mShift;
    return result;
}

void FormatLines::MoveGapTo(std::size_t position) {
    while (mGapStart > position) {
        --mGapStart;
        --mGapEnd;
        FormatLine &line = *mSlots[mGapStart];
        line.mIndex -= mShift;
        line.mAfterGap = true;
        mSlots[mGapEnd] = std::move(mSlots[mGapStart]);
    }
    while (mGapStart < position) {
        FormatLine &line = *mSlots[mGapEnd];
        line.mIndex += mShift;
        line.mAfterGap = false;
        mSlots[mGapStart] = std::move(mSlots[mGapEnd]);
        ++mGapStart;
        ++mGapEnd;
    }
}

void FormatLines::RaiseOutOfRange() { Kelo::RaiseRuntimeError(Kelo::errSubscript); }

} // namespace Sorvane
