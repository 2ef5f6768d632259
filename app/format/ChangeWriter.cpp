#include "format/ChangeWriter.h"

#include <algorithm>
#include <utility>

namespace Sorvane {

ChangeWriter::ChangeWriter(std::string_view old, Begin begin, Write write)
    : mOld(old), mBegin(std::move(begin)), mWrite(std::move(write)) {}

void ChangeWriter::Add(std::string_view block) {
    if (!mDiffers && mOld.substr(std::min(mSize, mOld.size())).starts_with(block)) {
        mSize += block.size();
        return;
    }
    const std::size_t same = mSize;
    mSize += block.size();
    if (!mDiffers) {
        Differ();
        mWrite(mOld.substr(0, same));
    }
    mWrite(block);
}

bool ChangeWriter::Finish() {
    if (!mDiffers && mSize != mOld.size()) {
        Differ();
        mWrite(mOld.substr(0, mSize));
    }
    return mDiffers;
}

void ChangeWriter::Differ() {
    mDiffers = true;
    mBegin();
}

} // namespace Sorvane
