/*
 * Embeds a bitmap or the first frame of a GIF in an enhanced metafile, or only decodes a GIF to
 * see that it can be. A bitmap's bytes are copied in blocks from the places ReadBmpLayout found; a
 * GIF is decoded a row at a time by giflib, each row going straight to its place in the metafile.
 * The GIF paths share OpenFirstImage, which leaves the decoder at the frame's first row, so rows
 * are read after it and in stored order. Headers are checked before the target is created.
 */
#include "Pictures/BitmapRedraw.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include <gif_lib.h>

#include "Pictures/MetafileWriter.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::size_t BlockSize = 64 * 1024;
// Applied to the screen and to the frame separately. A padded 24-bit row takes at most 4 bytes a
// pixel (at width 1), so the bits stay within 256 MiB and fit the 32-bit size fields.
constexpr std::int64_t MaxGifPixels = 64LL * 1024 * 1024;
constexpr std::uint32_t InfoHeaderSize = 40;

// Copies count bytes of in from offset on, in blocks, through write.
template <class Write>
void CopyBlocks(std::ifstream &in, std::uint64_t offset, std::uint64_t count, Write write) {
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<char> block(BlockSize);
    std::uint64_t done = 0;
    while (done < count) {
        // The last block may be shorter: 150000 bytes go as 65536, 65536 and 18928.
        auto n = static_cast<std::size_t>(std::min<std::uint64_t>(BlockSize, count - done));
        if (!in.read(block.data(), static_cast<std::streamsize>(n)))
            RaiseInvalidPicture();
        write(done, std::string_view(block.data(), n));
        done += n;
    }
}

// Closes the GIF on every way out, a raised error included; the close's own error is dropped.
struct GifCloser {
    void operator()(GifFileType *gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

void Check(int result) {
    if (result == GIF_ERROR)
        RaiseInvalidPicture();
}

// The header of a bottom-up 24-bit DIB without a colour table.
std::string InfoHeader(std::int32_t width, std::int32_t height, std::uint32_t bitsSize) {
    std::string info;
    auto put = [&info](std::uint32_t value, int bytes) { PutLittleEndian(info, value, bytes); };
    put(InfoHeaderSize, 4);
    put(static_cast<std::uint32_t>(width), 4);
    // A positive height declares the rows to run from the bottom up, the order writeRow in
    // DrawFirstImage places them in.
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);  // planes
    put(24, 2); // bits per pixel
    put(0, 4);  // uncompressed
    put(bitsSize, 4);
    put(3780, 4); // 96 dpi in pixels per metre
    put(3780, 4);
    put(0, 4);
    put(0, 4);
    return info;
}

// Reads the records up to the first picture of the file. Returns the
// transparent colour its graphics extension names, or -1.
int SeekFirstImage(GifFileType *file) {
    int transparent = -1;
    for (;;) {
        GifRecordType record;
        Check(DGifGetRecordType(file, &record));
        if (record == TERMINATE_RECORD_TYPE)
            RaiseInvalidPicture(); // no picture in the file
        if (record == IMAGE_DESC_RECORD_TYPE)
            return transparent;
        if (record != EXTENSION_RECORD_TYPE)
            continue;
        int code = 0;
        GifByteType *data = nullptr;
        Check(DGifGetExtension(file, &code, &data));
        // The first byte is the block's length, so at least 4 must be there before data[4], the
        // transparent index, is read; bit 0 of data[1] says whether that index counts.
        if (code == GRAPHICS_EXT_FUNC_CODE && data && data[0] >= 4 && (data[1] & 1))
            transparent = data[4];
        // The remaining sub-blocks have to be read to the end, where giflib sets data to null,
        // before the next record can be asked for.
        while (data)
            Check(DGifGetExtensionNext(file, &data));
    }
}

// Decodes the first picture's rows onto a white page of the screen's size and
// writes them to the metafile's bits, which run from the bottom row up.
void DrawFirstImage(GifFileType *file, int transparent, MetafileWriter &metafile, std::int32_t w,
                    std::int32_t h, std::uint64_t stride) {
    const GifImageDesc &frame = file->Image;
    const ColorMapObject *colors = frame.ColorMap ? frame.ColorMap : file->SColorMap;
    auto writeRow = [&](std::int32_t y, const std::string &row) {
        // With h = 3 and a stride of 8, row 0 goes to offset 16 and row 2 to offset 0.
        metafile.WriteBits(static_cast<std::uint64_t>(h - 1 - y) * stride, row);
    };
    const std::string white(stride, '\xFF');
    // The decoder yields no rows above or below the frame, so they are written here or their bits
    // would stay unwritten.
    for (std::int32_t y = 0; y < h; ++y)
        if (y < frame.Top || y >= frame.Top + frame.Height)
            writeRow(y, white);

    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    std::string row;
    auto decodeRow = [&](std::int32_t frameRow) {
        // The pixels are one continuous compressed stream, so a row that falls off the screen must
        // still be decoded to reach the next one.
        Check(DGifGetLine(file, line.data(), frame.Width));
        std::int32_t y = frame.Top + frameRow;
        if (y < 0 || y >= h)
            return;
        // Starting from white leaves the skipped pixels white: transparent ones, those off the
        // screen and those whose index the colour table lacks. A transparent of -1 matches no
        // pixel, as pixels are unsigned bytes.
        row = white;
        for (std::int32_t x = 0; x < frame.Width; ++x) {
            std::int32_t at = frame.Left + x;
            const GifPixelType pixel = line[static_cast<std::size_t>(x)];
            if (at < 0 || at >= w || pixel == transparent || pixel >= colors->ColorCount)
                continue;
            const GifColorType &c = colors->Colors[pixel];
            // A 24-bit DIB keeps blue, green, red: pixel 5 starts at byte 15.
            std::size_t p = static_cast<std::size_t>(at) * 3;
            row[p] = static_cast<char>(c.Blue);
            row[p + 1] = static_cast<char>(c.Green);
            row[p + 2] = static_cast<char>(c.Red);
        }
        writeRow(y, row);
    };
    if (frame.Interlace) {
        static constexpr int Start[] = {0, 4, 2, 1};
        static constexpr int Step[] = {8, 8, 4, 2};
        // Interlaced rows come in four passes; a frame 10 high arrives as 0, 8, then 4, then 2, 6,
        // then 1, 3, 5, 7, 9.
        for (int pass = 0; pass < 4; ++pass)
            for (std::int32_t r = Start[pass]; r < frame.Height; r += Step[pass])
                decodeRow(r);
    } else {
        for (std::int32_t r = 0; r < frame.Height; ++r)
            decodeRow(r);
    }
}

} // namespace

PictureSize RedrawBitmap(const std::string &bmp, const std::string &target) {
    BitmapLayout layout = ReadBmpLayout(bmp);
    std::ifstream in(bmp, std::ios::binary);
    MetafileWriter metafile(target, layout.Width, layout.Height, layout.InfoSize, layout.BitsSize);
    CopyBlocks(in, layout.InfoOffset, layout.InfoSize,
               [&](std::uint64_t at, std::string_view bytes) { metafile.WriteInfo(at, bytes); });
    CopyBlocks(in, layout.BitsOffset, layout.BitsSize,
               [&](std::uint64_t at, std::string_view bytes) { metafile.WriteBits(at, bytes); });
    metafile.Close();
    return metafile.Frame();
}

namespace {

// A GIF picture opened up to its first frame, with the frame's transparent
// colour (-1 for none); the screen, the frame and its colours checked.
GifFile OpenFirstImage(const std::string &gif, int &transparent) {
    int error = 0;
    GifFile file(DGifOpenFileName(gif.c_str(), &error));
    if (!file)
        RaiseInvalidPicture();
    std::int64_t width = file->SWidth, height = file->SHeight;
    if (width <= 0 || height <= 0 || width * height > MaxGifPixels)
        RaiseInvalidPicture();

    transparent = SeekFirstImage(file.get());
    // Reads the descriptor SeekFirstImage stopped at, which fills file->Image and any colour table
    // of the frame's own; rows cannot be decoded before it.
    Check(DGifGetImageDesc(file.get()));
    const GifImageDesc &frame = file->Image;
    const ColorMapObject *colors = frame.ColorMap ? frame.ColorMap : file->SColorMap;
    // The frame needs its own limit, as it may be larger than the screen and its width sizes the
    // row buffer.
    if (!colors || frame.Width <= 0 || frame.Height <= 0 ||
        static_cast<std::int64_t>(frame.Width) * frame.Height > MaxGifPixels)
        RaiseInvalidPicture();
    return file;
}

} // namespace

void CheckGif(const std::string &gif) {
    int transparent = -1;
    GifFile file = OpenFirstImage(gif, transparent);
    // Row by row, as the drawing decodes them, so the check takes no more
    // memory than one row.
    const GifImageDesc &frame = file->Image;
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    for (std::int32_t row = 0; row < frame.Height; ++row)
        Check(DGifGetLine(file.get(), line.data(), frame.Width));
}

PictureSize RedrawGif(const std::string &gif, const std::string &target) {
    int transparent = -1;
    GifFile file = OpenFirstImage(gif, transparent);
    std::int64_t width = file->SWidth, height = file->SHeight;
    auto w = static_cast<std::int32_t>(width), h = static_cast<std::int32_t>(height);
    // Rows are padded to whole 32-bit words: a width of 5 gives 15 bytes of colour and a stride of
    // 16.
    std::uint64_t stride = (static_cast<std::uint64_t>(w) * 3 + 3) / 4 * 4;
    std::uint64_t bitsSize = stride * static_cast<std::uint64_t>(h);
    MetafileWriter metafile(target, w, h, InfoHeaderSize, bitsSize);
    metafile.WriteInfo(0, InfoHeader(w, h, static_cast<std::uint32_t>(bitsSize)));
    DrawFirstImage(file.get(), transparent, metafile, w, h, stride);
    metafile.Close();
    return metafile.Frame();
}

} // namespace OutputKelo::Impl
