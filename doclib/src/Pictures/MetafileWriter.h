#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "Pictures/PictureHeaders.h"

namespace OutputKelo::Impl {

// An enhanced metafile that draws one bitmap at its own size: the header, one
// stretch-DIB record copying the bitmap (SRCCOPY) and the end record. The
// bitmap's header and pixels are handed in pieces, the pixels at any place
// in any order, so no picture is ever held whole.
class MetafileWriter {
public:
    // Writes the records' heads into the file, which is created or emptied.
    MetafileWriter(const std::string &path, std::int32_t width, std::int32_t height,
                   std::uint64_t infoSize, std::uint64_t bitsSize);
    MetafileWriter(const MetafileWriter &) = delete;
    MetafileWriter &operator=(const MetafileWriter &) = delete;

    // Bytes of the bitmap's header and colour table, from offset on.
    void WriteInfo(std::uint64_t offset, std::string_view bytes);
    // Bytes of the pixels, from offset on.
    void WriteBits(std::uint64_t offset, std::string_view bytes);
    // Writes the end record and closes the file; a failed write raises.
    void Close();

    // The frame the header gives, in hundredths of a millimetre.
    const PictureSize &Frame() const { return mFrame; }

private:
    void WriteAt(std::uint64_t position, std::string_view bytes);

    std::ofstream mOut;
    std::string mPath;
    PictureSize mFrame;
    std::uint64_t mInfoStart = 0;
    std::uint64_t mBitsStart = 0;
    std::uint64_t mEnd = 0;
};

} // namespace OutputKelo::Impl
