#include "writers/EmitPicture.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "Document.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "Paths.h"
#include "Pictures/BitmapRedraw.h"
#include "Pictures/PictureHeaders.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::size_t BlockSize = 64 * 1024;
// Bytes per piece of hexadecimal text.
constexpr std::size_t PieceBytes = 64;
constexpr std::streamoff PlaceableHeader = 22;

bool EndsWith(const std::string &name, const std::string &end) {
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}

std::int32_t HimetricToTwips(std::int32_t himetric) {
    return RoundToLong(himetric / 2540.0 * 1440.0);
}

} // namespace

std::string PictureTypeFromName(const std::string &name) {
    if (EndsWith(name, ".jpg") || EndsWith(name, ".jpeg"))
        return "JPG";
    if (EndsWith(name, ".png"))
        return "PNG";
    if (EndsWith(name, ".bmp"))
        return "BMP";
    if (EndsWith(name, ".emf"))
        return "EMF";
    if (EndsWith(name, ".wmf"))
        return "WMF";
    if (EndsWith(name, ".gif"))
        return "GIF";
    return {};
}

namespace {

// The type of a picture file that exists and that the writer embeds.
std::string CheckedType(const std::string &file) {
    if (!Kelo::FileExists(file))
        RaiseLibraryError(okErrPictureFileNotFound, {file});
    std::string type = PictureTypeFromName(file);
    if (type.empty())
        RaiseLibraryError(okErrUnsupportedFileType, {file});
    return type;
}

// The size of a picture embedded as it is.
PictureSize OwnSize(const std::string &file, const std::string &type) {
    if (type == "JPG")
        return ReadJpegSize(file);
    if (type == "PNG")
        return ReadPngSize(file);
    if (type == "EMF")
        return ReadEmfSize(file);
    return ReadWmfSize(file);
}

PictureSize Redraw(const std::string &file, const std::string &type, const std::string &target) {
    return type == "BMP" ? RedrawBitmap(file, target) : RedrawGif(file, target);
}

bool Redrawn(const std::string &type) { return type == "BMP" || type == "GIF"; }

} // namespace

void CheckPictureFile(const std::string &file) {
    std::string type = CheckedType(file);
    if (type == "BMP")
        ReadBmpLayout(file);
    else if (type == "GIF")
        CheckGif(file);
    else
        OwnSize(file, type);
}

TemporaryMetafile::TemporaryMetafile()
    : mPath(FromSharedRoutines(
          [] { return Kelo::CreateTempFile(Kelo::GetTempFolder(), "~OKGC", ".tmp"); })) {}

TemporaryMetafile::~TemporaryMetafile() { std::remove(mPath.c_str()); }

PreparedPicture::PreparedPicture(const std::string &file) : mFile(file) {
    std::string type = CheckedType(file);
    std::string data = file;
    if (Redrawn(type)) {
        mMetafile = std::make_unique<TemporaryMetafile>();
        mSize = Redraw(file, type, mMetafile->Path());
        data = mMetafile->Path();
        type = "EMF";
    } else {
        mSize = OwnSize(file, type);
    }
    mType = type;
    mData.open(data, std::ios::binary);
    if (!mData)
        RaiseLibraryError(okErrPictureFileNotFound, {file});
}

std::unique_ptr<PreparedPicture> PreparePicture(const std::string &file) {
    try {
        return std::make_unique<PreparedPicture>(file);
    } catch (const Kelo::ErrorInfo &) {
        return nullptr;
    }
}

void PreparedPicture::Emit(Document &document, std::int32_t width, std::int32_t height) {
    RtfWriter &w = document.Writer();
    std::streamoff first = 0;
    if (mType == "WMF") {
        w.EmitControlWord("wmetafile8");
        first = PlaceableHeader;
    } else if (mType == "EMF") {
        w.EmitControlWord("emfblip");
    } else if (mType == "PNG") {
        w.EmitControlWord("pngblip");
    } else {
        w.EmitControlWord("jpegblip");
    }
    // Readers size a picture from these; without them some take the
    // picture's data for its size.
    w.EmitControlWord("picw", mSize.Width);
    w.EmitControlWord("pich", mSize.Height);
    w.EmitControlWord("picwgoal", HimetricToTwips(mSize.Width));
    w.EmitControlWord("pichgoal", HimetricToTwips(mSize.Height));
    // A picture without a size of its own cannot be scaled.
    if (width > 0 && height > 0 && mSize.Width > 0 && mSize.Height > 0) {
        w.EmitControlWord("picscalex", RoundDown(TwipsToHimetric(width) /
                                                 static_cast<double>(mSize.Width) * 100));
        w.EmitControlWord("picscaley", RoundDown(TwipsToHimetric(height) /
                                                 static_cast<double>(mSize.Height) * 100));
    }
    std::ifstream &in = mData;
    in.clear();
    in.seekg(first);
    static const char Digits[] = "0123456789ABCDEF";
    std::vector<char> block(BlockSize);
    std::string piece;
    piece.reserve(PieceBytes * 2);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        auto count = static_cast<std::size_t>(in.gcount());
        for (std::size_t i = 0; i < count; ++i) {
            auto byte = static_cast<unsigned char>(block[i]);
            piece += Digits[byte >> 4];
            piece += Digits[byte & 0x0F];
            if (piece.size() == PieceBytes * 2) {
                w.EmitFragment(piece);
                piece.clear();
            }
        }
    }
    if (!in.eof())
        RaiseFileError(EIO, mFile);
    if (!piece.empty())
        w.EmitFragment(piece);
}

} // namespace OutputKelo::Impl
