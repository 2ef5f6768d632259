#pragma once

#include <cstdint>
#include <string>

// Small picture files built by the tests, byte for byte as the formats lay
// them out.
namespace TestSupport {

inline void PutLe(std::string &out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A bitmap file of width x height pixels at bitCount bits (1, 4, 8, 24, 32),
// bottom-up unless topDown; colour tables are grey ramps and the pixels a
// pattern of stripes.
inline std::string BitmapFile(std::int32_t width, std::int32_t height, int bitCount = 24,
                              bool topDown = false) {
    std::uint32_t colors = bitCount <= 8 ? (1u << bitCount) : 0;
    std::uint64_t stride =
        (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
    std::uint64_t bits = stride * static_cast<std::uint64_t>(height);
    std::uint64_t offset = 14 + 40 + colors * 4;
    std::string file = "BM";
    PutLe(file, offset + bits, 4);
    PutLe(file, 0, 4);
    PutLe(file, offset, 4);
    PutLe(file, 40, 4);
    PutLe(file, static_cast<std::uint32_t>(width), 4);
    PutLe(file, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    PutLe(file, 1, 2);
    PutLe(file, static_cast<std::uint64_t>(bitCount), 2);
    PutLe(file, 0, 4);
    PutLe(file, bits, 4);
    PutLe(file, 3780, 4);
    PutLe(file, 3780, 4);
    PutLe(file, colors, 4);
    PutLe(file, 0, 4);
    for (std::uint32_t i = 0; i < colors; ++i) {
        auto grey = static_cast<std::uint8_t>(colors > 1 ? i * 255 / (colors - 1) : 0);
        PutLe(file, std::uint64_t{grey} * 0x010101u, 4);
    }
    for (std::int32_t y = 0; y < height; ++y) {
        std::string row(stride, '\0');
        for (std::uint64_t b = 0; b < stride; ++b)
            row[b] = static_cast<char>(((y / 4) % 2) ? 0x33 + (b % 7) * 20 : 0xF0 - (b % 5) * 30);
        file += row;
    }
    return file;
}

// A placeable metafile whose box is width x height units at perInch units to
// the inch, padded to size bytes with empty records' words.
inline std::string PlaceableMetafile(std::int16_t width, std::int16_t height, std::uint16_t perInch,
                                     std::size_t size = 22 + 18 + 6) {
    std::string file;
    PutLe(file, 0x9AC6CDD7u, 4);
    PutLe(file, 0, 2);
    PutLe(file, 0, 2);
    PutLe(file, 0, 2);
    PutLe(file, static_cast<std::uint16_t>(width), 2);
    PutLe(file, static_cast<std::uint16_t>(height), 2);
    PutLe(file, perInch, 2);
    PutLe(file, 0, 4);
    PutLe(file, 0, 2); // checksum, not checked by readers of the size
    // The metafile's own header, then the end record.
    PutLe(file, 1, 2);
    PutLe(file, 9, 2);
    PutLe(file, 0x300, 2);
    PutLe(file, size / 2, 4);
    PutLe(file, 0, 2);
    PutLe(file, 3, 4);
    PutLe(file, 0, 2);
    while (file.size() + 6 < size)
        file += std::string(1, '\0');
    PutLe(file, 3, 4);
    PutLe(file, 0, 2);
    return file;
}

// An enhanced metafile of nothing but its header and end record, whose
// frame is width x height hundredths of a millimetre.
inline std::string EnhancedMetafile(std::int32_t width, std::int32_t height) {
    std::string file;
    PutLe(file, 1, 4);
    PutLe(file, 88, 4);
    for (std::int32_t v : {0, 0, 99, 99, 0, 0, width, height})
        PutLe(file, static_cast<std::uint32_t>(v), 4);
    PutLe(file, 0x464D4520, 4);
    PutLe(file, 0x10000, 4);
    PutLe(file, 88 + 20, 4);
    PutLe(file, 2, 4);
    PutLe(file, 1, 4);
    PutLe(file, 0, 4);
    PutLe(file, 0, 4);
    PutLe(file, 0, 4);
    for (std::int32_t v : {960, 960, 254, 254})
        PutLe(file, static_cast<std::uint32_t>(v), 4);
    for (std::uint32_t v : {14u, 20u, 0u, 16u, 20u})
        PutLe(file, v, 4);
    return file;
}

} // namespace TestSupport
