/*
 * Reads a picture's size from the headers of JPEG, EMF, WMF and PNG files and, for a bitmap, also
 * where its header and pixels lie. Each reader checks the signature first, then the fields it
 * uses, and gives up through RaiseInvalidPicture. Pixels and other units become hundredths of a
 * millimetre through ToHimetric, while the bitmap reader leaves its size in pixels for the
 * metafile writer to convert. The raise and PutLittleEndian also serve the metafile code.
 */
#include "Pictures/PictureHeaders.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "LibraryErrors.h"
#include "LibraryRoutines.h"

namespace OutputKelo::Impl {

namespace {

constexpr double ScreenDpi = 96.0;

std::uint32_t Le16(const unsigned char *p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const unsigned char *p) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t Le32Signed(const unsigned char *p) { return static_cast<std::int32_t>(Le32(p)); }
std::uint32_t Be16(const unsigned char *p) { return (p[0] << 8) | p[1]; }
std::uint32_t Be32(const unsigned char *p) { return (Be16(p) << 16) | Be16(p + 2); }

// The first bytes of a file; fewer than asked for means the file is cut short.
template <std::size_t N> std::array<unsigned char, N> ReadHead(const std::string &path) {
    std::array<unsigned char, N> head{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char *>(head.data()), N))
        RaiseInvalidPicture();
    return head;
}

std::int32_t ToHimetric(double units, double perInch) {
    // An inch is 2540 hundredths of a millimetre, so 100 pixels at 96 per inch give 2645.83,
    // rounded to 2646. A result beyond 32 bits raises the overflow error, not the invalid picture
    // one.
    return RoundToLong(units * 2540.0 / perInch);
}

} // namespace

void RaiseInvalidPicture() { RaiseLibraryRuntimeError(Kelo::errInvalidPicture); }

void PutLittleEndian(std::string &out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

PictureSize PixelsToHimetric(std::int64_t width, std::int64_t height) {
    return {ToHimetric(static_cast<double>(width), ScreenDpi),
            ToHimetric(static_cast<double>(height), ScreenDpi)};
}

PictureSize ReadJpegSize(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    // Raises at the end of the file, which also ends the marker loops below on a file cut short.
    auto byte = [&in]() {
        int c = in.get();
        if (c == std::char_traits<char>::eof())
            RaiseInvalidPicture();
        return static_cast<unsigned char>(c);
    };
    if (byte() != 0xFF || byte() != 0xD8)
        RaiseInvalidPicture();
    // Holds until a JFIF marker gives a density; only one ahead of the frame counts, since the
    // frame ends the search.
    double dpiX = ScreenDpi, dpiY = ScreenDpi;
    for (;;) {
        if (byte() != 0xFF)
            RaiseInvalidPicture();
        unsigned char marker = byte();
        // Any number of 0xFF fill bytes may stand before a marker's code.
        while (marker == 0xFF)
            marker = byte();
        // These markers stand alone, with no length or body to skip.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD9 || marker == 0xDA)
            RaiseInvalidPicture(); // the picture data starts before any frame
        // A braced list is evaluated from left to right, so the high byte is sure to be read
        // first.
        std::array<unsigned char, 2> length{byte(), byte()};
        std::uint32_t size = Be16(length.data());
        // The length counts its own two bytes; a smaller one would wrap round in size - 2 below.
        if (size < 2)
            RaiseInvalidPicture();
        std::string body(size - 2, '\0');
        if (!in.read(body.data(), static_cast<std::streamsize>(body.size())))
            RaiseInvalidPicture();
        auto *p = reinterpret_cast<const unsigned char *>(body.data());
        // Of the codes C0 to CF, three start no frame: C4 defines Huffman tables, C8 is reserved
        // and CC sets arithmetic coding conditions.
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (marker == 0xE0 && body.size() >= 12 &&
            body.compare(0, 5, std::string("JFIF\0", 5)) == 0) {
            // Unit 1 is dots per inch and 2 dots per centimetre, so 118 per centimetre become
            // 299.72 per inch. Unit 0 gives only the pixels' shape and leaves the 96 dpi.
            unsigned units = p[7];
            double x = Be16(p + 8), y = Be16(p + 10);
            if (x > 0 && y > 0 && (units == 1 || units == 2)) {
                dpiX = units == 1 ? x : x * 2.54;
                dpiY = units == 1 ? y : y * 2.54;
            }
        } else if (frame) {
            if (body.size() < 5)
                RaiseInvalidPicture();
            // The first byte is the sample precision; the height comes before the width.
            std::uint32_t height = Be16(p + 1), width = Be16(p + 3);
            if (width == 0 || height == 0)
                RaiseInvalidPicture();
            return {ToHimetric(width, dpiX), ToHimetric(height, dpiY)};
        }
    }
}

PictureSize ReadEmfSize(const std::string &path) {
    auto head = ReadHead<44>(path);
    if (Le32(head.data()) != 1 || Le32(head.data() + 40) != 0x464D4520)
        RaiseInvalidPicture();
    // The edges are subtracted in 64 bits, as two 32-bit edges of opposite sign can lie further
    // apart than 32 bits hold.
    std::int64_t width =
        static_cast<std::int64_t>(Le32Signed(head.data() + 32)) - Le32Signed(head.data() + 24);
    std::int64_t height =
        static_cast<std::int64_t>(Le32Signed(head.data() + 36)) - Le32Signed(head.data() + 28);
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        RaiseInvalidPicture();
    return {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

PictureSize ReadWmfSize(const std::string &path) {
    auto head = ReadHead<22>(path);
    if (Le32(head.data()) != 0x9AC6CDD7u)
        RaiseInvalidPicture();
    // Coordinates are signed, as the box may start below zero: -100 to 1340 at 1440 units per inch
    // is one inch, or 2540.
    auto coordinate = [&head](std::size_t at) {
        return static_cast<std::int16_t>(Le16(head.data() + at));
    };
    std::int32_t width = coordinate(10) - coordinate(6);
    std::int32_t height = coordinate(12) - coordinate(8);
    std::uint32_t perInch = Le16(head.data() + 14);
    if (width <= 0 || height <= 0 || perInch == 0)
        RaiseInvalidPicture();
    return {ToHimetric(width, perInch), ToHimetric(height, perInch)};
}

PictureSize ReadPngSize(const std::string &path) {
    // The signature, then the IHDR chunk: its length (13), its name, width and height.
    auto head = ReadHead<24>(path);
    static const unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!std::equal(std::begin(Signature), std::end(Signature), head.begin()))
        RaiseInvalidPicture();
    std::uint32_t width = Be32(head.data() + 16);
    std::uint32_t height = Be32(head.data() + 20);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
        RaiseInvalidPicture();
    return PixelsToHimetric(width, height);
}

BitmapLayout ReadBmpLayout(const std::string &path) {
    // The file header (14 bytes), the short header (12) and one row of at least 4 bytes make 30,
    // so no usable bitmap is smaller.
    auto head = ReadHead<30>(path);
    const unsigned char *p = head.data();
    if (p[0] != 'B' || p[1] != 'M')
        RaiseInvalidPicture();
    std::error_code error;
    // With an error code the call does not throw, so a failure becomes an invalid picture like the
    // others.
    std::uint64_t fileSize = std::filesystem::file_size(path, error);
    if (error)
        RaiseInvalidPicture();
    BitmapLayout layout;
    layout.InfoOffset = 14;
    layout.BitsOffset = Le32(p + 10);
    std::uint32_t headerSize = Le32(p + 14);
    std::int64_t width, height;
    std::uint32_t bitCount, compression = 0, sizeImage = 0;
    // The short header has unsigned 16-bit sizes and no compression field, so its pixels count as
    // uncompressed.
    if (headerSize == 12) {
        width = Le16(p + 18);
        height = Le16(p + 20);
        bitCount = Le16(p + 24);
    } else if (headerSize >= 40) {
        auto info = ReadHead<54>(path);
        width = Le32Signed(info.data() + 18);
        height = Le32Signed(info.data() + 22);
        bitCount = Le16(info.data() + 28);
        compression = Le32(info.data() + 30);
        sizeImage = Le32(info.data() + 34);
    } else {
        RaiseInvalidPicture();
    }
    // In 64 bits even the lowest 32-bit height can be negated; it then fails the INT32_MAX test
    // below.
    if (height < 0)
        height = -height;
    bool known = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                 bitCount == 24 || bitCount == 32;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX || !known ||
        layout.BitsOffset < layout.InfoOffset + headerSize)
        RaiseInvalidPicture();
    // Uncompressed rows are padded to whole 32-bit words; a compressed
    // bitmap states the size of its pixels.
    bool packed = compression == 0 || compression == 3 || compression == 6;
    // 10 pixels of 24 bits are 240 bits, which round up to 8 words or 32 bytes. Even the largest
    // width and height accepted above keep stride times height within 64 bits.
    std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    layout.BitsSize = packed ? stride * static_cast<std::uint64_t>(height) : sizeImage;
    // The offset is tested first, so the subtraction after it cannot wrap below zero.
    if (layout.BitsSize == 0 || layout.BitsOffset > fileSize ||
        layout.BitsSize > fileSize - layout.BitsOffset)
        RaiseInvalidPicture();
    layout.Width = static_cast<std::int32_t>(width);
    layout.Height = static_cast<std::int32_t>(height);
    // Everything between the file header and the pixels belongs to the info, colour table
    // included: pixels at 1078 give 1064 bytes.
    layout.InfoSize = layout.BitsOffset - layout.InfoOffset;
    return layout;
}

} // namespace OutputKelo::Impl
