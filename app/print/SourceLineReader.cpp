#include "print/SourceLineReader.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "CodePage.h"
#include "ErrorInfo.h"
#include "Paths.h"
#include "format/LineEnd.h"
#include "services/SizeLimit.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {

// The bytes at the start of a file that tell its kind of text.
constexpr std::streamsize SampleSize = 128;
// The bytes looked through at a time for a NUL.
constexpr std::streamsize ScanPieceSize = 64 * 1024;

} // namespace

SourceLineReader::SourceLineReader(const std::string &path) : mPath(path) {
    if (!Kelo::FileExists(path))
        Kelo::RaiseRuntimeError(Kelo::errFileNotFound);
    // A file over the limit is no module the project would open; the user
    // is told that its size is why it is not listed.
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > MaxFileSize)
        RaiseTooLarge(path, "it is left out of the listing");
    mIn.open(path, std::ios::binary);
    if (!mIn)
        Kelo::RaiseRuntimeError(Kelo::errPermissionDenied);
    std::string sample(SampleSize, '\0');
    mIn.read(sample.data(), SampleSize);
    sample.resize(static_cast<std::size_t>(mIn.gcount()));
    if (Kelo::IsUtf16Text(sample))
        RaiseError(errUtf16Source, path);
    // Data, not module text: refused as the reformatter refuses it, before
    // its first line, so that the listing can leave the file out whole.
    if (HoldsNul())
        RaiseError(errNulSource, path);
    mIn.clear();
    mIn.seekg(Kelo::HasUtf8Mark(sample) ? static_cast<std::streamoff>(Kelo::Utf8Mark.size()) : 0);
}

bool SourceLineReader::HoldsNul() {
    mIn.clear();
    mIn.seekg(0);
    // A piece at a time: the file is read once more, the memory stays that
    // of one piece.
    std::string piece(ScanPieceSize, '\0');
    for (;;) {
        mIn.read(piece.data(), ScanPieceSize);
        const auto read = static_cast<std::size_t>(mIn.gcount());
        if (read == 0)
            break;
        if (std::memchr(piece.data(), '\0', read) != nullptr)
            return true;
    }
    if (mIn.bad())
        Kelo::RaiseRuntimeError(Kelo::errPathAccess);
    return false;
}

bool SourceLineReader::ReadLine(std::string &line) {
    line.clear();
    if (mEmptyLines > 0) {
        --mEmptyLines;
        return true;
    }
    std::streambuf *buffer = mIn.rdbuf();
    using Traits = std::char_traits<char>;
    int c = buffer->sbumpc();
    if (c == Traits::eof())
        return false;
    while (c != Traits::eof()) {
        if (c == '\n')
            return true;
        if (c == '\r') {
            std::size_t crs = 1;
            while (buffer->sgetc() == '\r') {
                buffer->sbumpc();
                ++crs;
            }
            const bool lf = buffer->sgetc() == '\n';
            if (lf)
                buffer->sbumpc();
            // The run ends a line at each lone CR and, with an LF, one more
            // there: this line first, then empty ones.
            mEmptyLines = LoneCrs(crs, lf) + (lf ? 1 : 0) - 1;
            return true;
        }
        // A NUL written since the file was opened.
        if (c == '\0')
            RaiseError(errNulSource, mPath);
        line += static_cast<char>(c);
        c = buffer->sbumpc();
    }
    if (mIn.bad())
        Kelo::RaiseRuntimeError(Kelo::errPathAccess);
    return true;
}

} // namespace Sorvane
