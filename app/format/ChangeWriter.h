#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace Sorvane {

// Takes a new text in blocks as it is made, compares it with the old one,
// and hands it on only from the first block that differs: a text that turns
// out the same as the old is never written anywhere. At that first
// difference Begin is called once, then Write gets the old bytes before the
// block, and from there every block in turn.
class ChangeWriter {
public:
    using Begin = std::function<void()>;
    using Write = std::function<void(std::string_view)>;

    ChangeWriter(std::string_view old, Begin begin, Write write);

    // The next block of the new text.
    void Add(std::string_view block);
    // The new text is complete: one that is the old cut short differs at its
    // end. Returns whether the text differed from the old.
    bool Finish();
    // The bytes of the new text so far.
    std::size_t Size() const { return mSize; }

private:
    void Differ();

    std::string_view mOld;
    Begin mBegin;
    Write mWrite;
    std::size_t mSize = 0;
    bool mDiffers = false;
};

} // namespace Sorvane
