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
// How much of the file is read at a time, by the search for a NUL and by the
// lines.
constexpr std::size_t BlockSize = 64 * 1024;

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
    // A block at a time: the file is read once more, the memory stays that
    // of the one block the lines are read through.
    mBlock.resize(BlockSize);
    for (;;) {
        mIn.read(mBlock.data(), static_cast<std::streamsize>(BlockSize));
        const auto read = static_cast<std::size_t>(mIn.gcount());
        if (read == 0)
            break;
        if (std::memchr(mBlock.data(), '\0', read) != nullptr)
            return true;
    }
    if (mIn.bad())
        Kelo::RaiseRuntimeError(Kelo::errPathAccess);
    mBlock.clear();
    return false;
}

bool SourceLineReader::Fill() {
    if (mAt < mBlock.size())
        return true;
    mBlock.resize(BlockSize);
    mIn.read(mBlock.data(), static_cast<std::streamsize>(BlockSize));
    mBlock.resize(static_cast<std::size_t>(mIn.gcount()));
    mAt = 0;
    return !mBlock.empty();
}

bool SourceLineReader::ReadLine(std::string &line) {
    line.clear();
    if (mEmptyLines > 0) {
        --mEmptyLines;
        return true;
    }
    if (!Fill())
        return false;
    while (Fill()) {
        // The bytes up to the line's end go on at once.
        const char *from = mBlock.data() + mAt;
        const char *end = mBlock.data() + mBlock.size();
        const char *stop = from;
        while (stop != end && *stop != '\n' && *stop != '\r' && *stop != '\0')
            ++stop;
        line.append(from, stop);
        mAt += static_cast<std::size_t>(stop - from);
        if (stop == end)
            continue;
        const int c = Bump();
        if (c == '\n')
            return true;
        if (c == '\r') {
            std::size_t crs = 1;
            while (Peek() == '\r') {
                Bump();
                ++crs;
            }
            const bool lf = Peek() == '\n';
            if (lf)
                Bump();
            // The run ends a line at each lone CR and, with an LF, one more
            // there: this line first, then empty ones.
            mEmptyLines = LoneCrs(crs, lf) + (lf ? 1 : 0) - 1;
            return true;
        }
        // A NUL written since the file was opened.
        RaiseError(errNulSource, mPath);
    }
    if (mIn.bad())
        Kelo::RaiseRuntimeError(Kelo::errPathAccess);
    return true;
}

} // namespace Sorvane
