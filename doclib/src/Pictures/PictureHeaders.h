#pragma once

#include <cstdint>
#include <string>

// The sizes the picture files carry in their headers, read without decoding
// the pictures. A file that is damaged or cut short raises the run-time error
// 481 "Invalid picture".
namespace OutputKelo::Impl {

// A picture's own size in hundredths of a millimetre.
struct PictureSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Where a bitmap file keeps its DIB: the header with its colour table, then
// the pixels. Width and Height are in pixels; a top-down bitmap has a
// negative height in its header, and a positive Height here.
struct BitmapLayout {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint64_t InfoOffset = 0;
    std::uint64_t InfoSize = 0;
    std::uint64_t BitsOffset = 0;
    std::uint64_t BitsSize = 0;
};

[[noreturn]] void RaiseInvalidPicture();

// Appends the low bytes of value, least significant first, as the picture
// formats store their numbers.
void PutLittleEndian(std::string &out, std::uint64_t value, int bytes);

// Pixels shown one to one on the screen, which has 96 pixels to the inch.
PictureSize PixelsToHimetric(std::int64_t width, std::int64_t height);

// The frame of the first SOF marker, at the density of the JFIF marker when
// it gives one in dots per inch or centimetre, else at 96 dpi.
PictureSize ReadJpegSize(const std::string &path);
// The frame rectangle of the header, which is in hundredths of a millimetre.
PictureSize ReadEmfSize(const std::string &path);
// The bounding box and units per inch of the 22-byte placeable header; a
// metafile without it is refused.
PictureSize ReadWmfSize(const std::string &path);
// The pixel size of the IHDR chunk, shown one to one on the screen.
PictureSize ReadPngSize(const std::string &path);
// The DIB of a bitmap file; its pixels must lie inside the file.
BitmapLayout ReadBmpLayout(const std::string &path);

} // namespace OutputKelo::Impl
