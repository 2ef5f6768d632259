/*
 * Lays out a metafile of three records around one bitmap and fills it by seeking. The constructor
 * fixes all offsets from the two sizes and writes the heads at once; WriteInfo and WriteBits then
 * fill their own areas, and Close puts the end record behind them. As the heads already state the
 * sizes, the caller must hand over as many bytes as it announced and finish with Close.
 */
#include "Pictures/MetafileWriter.h"

#include <cerrno>
#include <limits>
#include <string>

#include "LibraryErrors.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::uint32_t HeaderRecord = 1;
constexpr std::uint32_t EndRecord = 14;
constexpr std::uint32_t StretchDibRecord = 81;
constexpr std::uint32_t HeaderSize = 88;
constexpr std::uint32_t StretchDibHead = 80;
constexpr std::uint32_t EndSize = 20;
constexpr std::uint32_t SrcCopy = 0x00CC0020;
// The reference device: a screen of 96 pixels to the inch, 254 mm square.
constexpr std::int32_t DevicePixels = 960;
constexpr std::int32_t DeviceMillimetres = 254;

// Rounds up to whole 32-bit words, as metafile records require: 5 becomes 8, and 8 stays 8.
std::uint64_t Padded(std::uint64_t size) { return (size + 3) / 4 * 4; }

void Put32(std::string &out, std::int64_t value) {
    PutLittleEndian(out, static_cast<std::uint32_t>(value), 4);
}

void PutRect(std::string &out, std::int32_t right, std::int32_t bottom) {
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, right);
    Put32(out, bottom);
}

} // namespace

MetafileWriter::MetafileWriter(const std::string &path, std::int32_t width, std::int32_t height,
                               std::uint64_t infoSize, std::uint64_t bitsSize)
    : mOut(path, std::ios::binary | std::ios::trunc), mPath(path),
      mFrame(PixelsToHimetric(width, height)) {
    if (!mOut)
        RaiseFileError(errno, path);
    std::uint64_t recordSize = StretchDibHead + Padded(infoSize) + Padded(bitsSize);
    mInfoStart = HeaderSize + StretchDibHead;
    mBitsStart = mInfoStart + Padded(infoSize);
    mEnd = HeaderSize + recordSize;
    // The header holds the file's size in 32 bits, so a larger total is refused; the sizes and
    // offsets written below then fit as well.
    if (mEnd + EndSize > std::numeric_limits<std::uint32_t>::max())
        RaiseInvalidPicture();

    std::string head;
    Put32(head, HeaderRecord);
    Put32(head, HeaderSize);
    // The bounds include their last pixel, so a width of 100 is written as 0 to 99; the frame
    // after them is in hundredths of a millimetre.
    PutRect(head, width - 1, height - 1);
    PutRect(head, mFrame.Width, mFrame.Height);
    Put32(head, 0x464D4520); // " EMF"
    Put32(head, 0x10000);
    // Counts the end record that Close writes later: 40 bytes of info and 48 of bits give 88 + 80
    // + 40 + 48 + 20 = 276.
    Put32(head, static_cast<std::int64_t>(mEnd + EndSize));
    Put32(head, 3); // records
    Put32(head, 1); // handles (16 bits) and a reserved 16 bits
    Put32(head, 0); // no description
    Put32(head, 0);
    Put32(head, 0);            // no palette
    Put32(head, DevicePixels); // the reference device in pixels
    Put32(head, DevicePixels);
    Put32(head, DeviceMillimetres); // and in millimetres
    Put32(head, DeviceMillimetres);

    Put32(head, StretchDibRecord);
    Put32(head, static_cast<std::int64_t>(recordSize));
    PutRect(head, width - 1, height - 1);
    Put32(head, 0); // destination and source at 0,0
    Put32(head, 0);
    Put32(head, 0);
    Put32(head, 0);
    Put32(head, width);
    Put32(head, height);
    Put32(head, StretchDibHead);
    Put32(head, static_cast<std::int64_t>(infoSize));
    // Offsets in a record count from the record's own start, not the file's, so the header's size
    // comes off: 120 for 40 bytes of info.
    Put32(head, static_cast<std::int64_t>(mBitsStart - HeaderSize));
    Put32(head, static_cast<std::int64_t>(bitsSize));
    Put32(head, 0); // the colour table holds colours
    Put32(head, SrcCopy);
    Put32(head, width);
    Put32(head, height);
    WriteAt(0, head);
}

void MetafileWriter::WriteInfo(std::uint64_t offset, std::string_view bytes) {
    WriteAt(mInfoStart + offset, bytes);
}

void MetafileWriter::WriteBits(std::uint64_t offset, std::string_view bytes) {
    WriteAt(mBitsStart + offset, bytes);
}

void MetafileWriter::Close() {
    std::string tail;
    Put32(tail, EndRecord);
    Put32(tail, EndSize);
    Put32(tail, 0);  // no palette entries
    Put32(tail, 16); // where they would be
    Put32(tail, EndSize);
    WriteAt(mEnd, tail);
    mOut.close();
    // Buffered bytes may reach the disk only on closing, so a full disk can show first here.
    if (mOut.fail())
        RaiseFileError(errno ? errno : EIO, mPath);
}

void MetafileWriter::WriteAt(std::uint64_t position, std::string_view bytes) {
    // Each write seeks first, because pieces may come in any order; RedrawGif's rows, for one,
    // mostly run backwards through the file. The one test below covers the seek and the write.
    mOut.seekp(static_cast<std::streamoff>(position));
    mOut.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!mOut)
        RaiseFileError(errno ? errno : EIO, mPath);
}

} // namespace OutputKelo::Impl
