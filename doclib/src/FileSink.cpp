/*
 * Gathers lines in memory and writes them to an open descriptor in blocks of about 64 KB.
 * WriteLine records a refused write in mFailure without raising it; CatchUp and Flush try again
 * and raise if the file still refuses. mWritten counts the bytes the file took, and mBuffer holds
 * those after them, so ReadBack joins the two without a gap.
 */
#include "FileSink.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "LibraryErrors.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

} // namespace

FileSink::FileSink(std::string path, int fd) : mPath(std::move(path)), mFd(fd) {
    // The spare 256 bytes take the line that carries the buffer past its limit, so lines of
    // ordinary length cause no reallocation.
    mBuffer.reserve(BufferSize + 256);
}

FileSink::~FileSink() {
    if (mFd >= 0)
        ::close(mFd);
}

void FileSink::WriteLine(std::string_view line) {
    mBuffer.append(line);
    mBuffer.append("\r\n");
    // A refusal is not raised here, in the middle of an element's words: the
    // text waits in memory and the next call's CatchUp reports it.
    if (mBuffer.size() >= BufferSize)
        WriteBuffer();
}

bool FileSink::WriteBuffer() {
    std::size_t done = 0;
    while (done < mBuffer.size()) {
        ssize_t n = ::write(mFd, mBuffer.data() + done, mBuffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, so a full disk is recorded; a stored 0
            // would read as success.
            mFailure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
        mWritten += n;
    }
    // Only the bytes taken leave the buffer: if 65536 of 70000 went out, the other 4464 move to
    // the front and the next write goes on from there.
    mBuffer.erase(0, done);
    if (mBuffer.empty())
        mFailure = 0;
    return mFailure == 0;
}

void FileSink::CatchUp() {
    if (mFailure)
        Flush();
}

void FileSink::ReadBack(const std::function<void(std::string_view)> &each) const {
    std::string piece(BufferSize, '\0');
    for (off_t at = 0; at < mWritten;) {
        const auto wanted = static_cast<std::size_t>(
            std::min<off_t>(static_cast<off_t>(piece.size()), mWritten - at));
        // pread leaves the descriptor's own position at the end of the text, so later writes still
        // append.
        const ssize_t n = ::pread(mFd, piece.data(), wanted, at);
        if (n < 0 && errno == EINTR)
            continue;
        // Reaching the end before mWritten bytes means the file has become shorter, which is
        // raised as EIO.
        if (n <= 0)
            RaiseFileError(n < 0 ? errno : EIO, mPath);
        each(std::string_view(piece.data(), static_cast<std::size_t>(n)));
        at += n;
    }
    if (!mBuffer.empty())
        each(mBuffer);
}

void FileSink::Flush() {
    if (!WriteBuffer())
        RaiseFileError(mFailure, mPath);
}

} // namespace OutputKelo::Impl
